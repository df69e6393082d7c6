// The opponents' templates, looked up by key code or listed by enemy type ("default", "boss",
// "secret_boss") in catalogue order.
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class EnemyCharactersManager : public Script {
public:
    std::vector<Template> charactersTemplates;
    static void Describe(TypeBuilder<EnemyCharactersManager>& t);

    Template GetEnemyTemplateByKeyCode(const std::string& keyCode) const;
    std::vector<Template> GetAllBossEnemyTemplates() const;
    std::vector<Template> GetAllSecretBossEnemyTemplates() const;
    std::vector<Template> GetAllDefaultEnemyTemplates() const;

private:
    std::vector<Template> TemplatesOfType(const std::string& enemyType) const;
};

}  // namespace pd
