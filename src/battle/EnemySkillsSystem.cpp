/*
 * Finds its two partners once at Start; a cast goes out under the side name "enemy" with the
 * caller's damage unchanged, and is dropped silently when either partner is missing.
 */
#include "EnemySkillsSystem.h"

#include "MyCharacterController.h"
#include "SkillsManager.h"

namespace pd {

void EnemySkillsSystem::Describe(TypeBuilder<EnemySkillsSystem>& t) { t.Field("skillKeyCode", &EnemySkillsSystem::skillKeyCode); }

void EnemySkillsSystem::Start() {
    myCharacterController = FindObjectOfType<MyCharacterController>();
    skillsManager = FindObjectOfType<SkillsManager>();
}

void EnemySkillsSystem::AttackWithSkill(int32_t damage) {
    if (myCharacterController && myCharacterController->health > 0 && skillsManager)
        skillsManager->PlaySkill(skillKeyCode, "enemy", damage);
}

}  // namespace pd
