// Starts a skill by key code: copies the skill's template under itself and lets it play for the
// side that cast it. The battle scene holds one with every skill of the game.
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class SkillsManager : public Script {
public:
    std::vector<Template> skillsTemplates;
    static void Describe(TypeBuilder<SkillsManager>& t);

    void PlaySkill(const std::string& keyCode, const std::string& whoCall, int32_t damage);
};

}  // namespace pd
