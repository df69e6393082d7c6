// The player's roster of character templates, in the order the browser and the shops show it.
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class PlayerCharactersManager : public Script {
public:
    std::vector<Template> charactersTemplates;
    static void Describe(TypeBuilder<PlayerCharactersManager>& t);

    Template GetPlayerTemplateByKeyCode(const std::string& keyCode) const;
};

}  // namespace pd
