/*
 * Answers questions about the opponents' catalogue. Lookup by key code goes through the shared
 * FindTemplateByKeyCode, and the three type lists share one filter.
 */
#include "EnemyCharactersManager.h"

#include "CharacterIdentification.h"
#include "battle/EnemyController.h"

namespace pd {

void EnemyCharactersManager::Describe(TypeBuilder<EnemyCharactersManager>& t) {
    t.Field("charactersTemplates", &EnemyCharactersManager::charactersTemplates);
}

Template EnemyCharactersManager::GetEnemyTemplateByKeyCode(const std::string& keyCode) const {
    return FindTemplateByKeyCode(charactersTemplates, keyCode);
}

std::vector<Template> EnemyCharactersManager::TemplatesOfType(const std::string& enemyType) const {
    std::vector<Template> list;
    for (const Template& t : charactersTemplates) {
        // The type is read from the controller on the template itself, so nothing is instantiated.
        // A template without a controller lands in no list.
        const auto* enemy = t.GetComponent<EnemyController>();
        if (enemy && enemy->enemyType == enemyType) list.push_back(t);
    }
    return list;
}

// These texts must match enemyType exactly, including case; an enemy with another spelling is
// found by key code only.
std::vector<Template> EnemyCharactersManager::GetAllBossEnemyTemplates() const { return TemplatesOfType("boss"); }
std::vector<Template> EnemyCharactersManager::GetAllSecretBossEnemyTemplates() const { return TemplatesOfType("secret_boss"); }
std::vector<Template> EnemyCharactersManager::GetAllDefaultEnemyTemplates() const { return TemplatesOfType("default"); }

}  // namespace pd
