/*
 * Enters the battle scripts in the type registry, each under a text name equal to its class name.
 */
#include "EnemyCharacterEffects.h"
#include "EnemyController.h"
#include "EnemySkillsSystem.h"
#include "GUIProgressBar.h"
#include "MyCharacterAttackButton.h"
#include "MyCharacterController.h"
#include "MyCharacterEffects.h"
#include "ProgressBarSystem.h"
#include "SkillsManager.h"
#include "ThatSkill.h"

namespace pd {

// The names are plain strings, so renaming a class does not change its registered name. A new
// battle script needs its own Add call here and its header included above.
void RegisterBattleScripts(TypeRegistry& registry) {
    registry.Add<GUIProgressBar>("GUIProgressBar");
    registry.Add<ProgressBarSystem>("ProgressBarSystem");
    registry.Add<MyCharacterEffects>("MyCharacterEffects");
    registry.Add<EnemyCharacterEffects>("EnemyCharacterEffects");
    registry.Add<MyCharacterController>("MyCharacterController");
    registry.Add<EnemyController>("EnemyController");
    registry.Add<MyCharacterAttackButton>("MyCharacterAttackButton");
    registry.Add<SkillsManager>("SkillsManager");
    registry.Add<ThatSkill>("ThatSkill");
    registry.Add<EnemySkillsSystem>("EnemySkillsSystem");
}

}  // namespace pd
