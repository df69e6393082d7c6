/*
 * Finds the skill template with the wanted key code and hands the cast to a fresh copy of it.
 */
#include "SkillsManager.h"

#include "ThatSkill.h"

namespace pd {

void SkillsManager::Describe(TypeBuilder<SkillsManager>& t) { t.Field("skillsTemplates", &SkillsManager::skillsTemplates); }

void SkillsManager::PlaySkill(const std::string& keyCode, const std::string& whoCall, int32_t damage) {
    for (const Template& t : skillsTemplates) {
        const auto* skill = t.GetComponent<ThatSkill>();
        // The template itself is only read. The first match wins, and an unknown key code casts
        // nothing.
        if (!skill || skill->skillKeyCode != keyCode) continue;
        SceneObject* copy = Instantiate(t, sceneObject());
        if (auto* cast = copy->GetComponent<ThatSkill>()) cast->PlaySkill(whoCall, damage);
        return;
    }
}

}  // namespace pd
