/*
 * Splits the stored enemy level by tens once, at start, and shows the parts as stage number, bar
 * and coloured dots, skipping a widget whose reference is unset.
 */
#include "EnemyLevelsSystem.h"

#include "battle/GUIProgressBar.h"
#include "state/PrefKeys.h"

namespace pd {

void EnemyLevelsSystem::Describe(TypeBuilder<EnemyLevelsSystem>& t) {
    t.Field("enemyLevelsProgressBar", &EnemyLevelsSystem::enemyLevelsProgressBar)
        .Field("enemyLevelProgressDots", &EnemyLevelsSystem::enemyLevelProgressDots)
        .Field("enemyLevelText", &EnemyLevelsSystem::enemyLevelText);
}

void EnemyLevelsSystem::Start() { SetUpEnemyLevels(); }

void EnemyLevelsSystem::SetUpEnemyLevels() {
    const int32_t level = PlayerPrefs().GetInt(keys::enemyLevel);
    if (enemyLevelText) enemyLevelText->text = std::to_string(Stage(level));
    const int32_t position = level % 10;
    if (enemyLevelsProgressBar) {
        enemyLevelsProgressBar->SetDefaultValue(10);
        enemyLevelsProgressBar->ChangeProgressBar(position);
    }
    SceneObject* dots = enemyLevelProgressDots.get();
    if (!dots) return;
    for (int i = 0; i < dots->childCount(); ++i) {
        // Later tests override earlier ones, so the current dot wins even over the boss dot. With
        // ten dots, level 23 gives position 3: dots 0 to 2 passed, 3 current, 4 to 8 ahead, 9
        // boss.
        Color c = kAhead;
        if (i < position) c = kPassed;
        if (i == dots->childCount() - 1) c = kBoss;
        if (i == position) c = kCurrent;
        if (auto* image = dots->GetChild(i)->GetComponent<UIImage>()) image->color = c;
    }
}

}  // namespace pd
