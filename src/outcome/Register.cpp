/*
 * Adds the scripts of this folder to the given type registry, each under a name spelled exactly
 * like its class.
 */
#include "EnemyLevelsSystem.h"
#include "GameSceneEndWindowManager.h"
#include "PreGameSceneSlotsManager.h"
#include "ReelSpinner.h"

namespace pd {

void RegisterOutcomeScripts(TypeRegistry& registry) {
    registry.Add<GameSceneEndWindowManager>("GameSceneEndWindowManager");
    registry.Add<PreGameSceneSlotsManager>("PreGameSceneSlotsManager");
    registry.Add<EnemyLevelsSystem>("EnemyLevelsSystem");
    registry.Add<ReelSpinner>("ReelSpinner");
}

}  // namespace pd
