// Where the player stands in the current stage of ten: the stage number, a bar out of 10 and ten
// dots (passed green, current yellow, the boss red, the rest white).
#pragma once
#include "platform/Scripting.h"

namespace pd {

class GUIProgressBar;

class EnemyLevelsSystem : public Script {
public:
    Ref<GUIProgressBar> enemyLevelsProgressBar;
    Ref<SceneObject> enemyLevelProgressDots;
    Ref<UIText> enemyLevelText;
    static void Describe(TypeBuilder<EnemyLevelsSystem>& t);

    static constexpr Color kAhead{1, 1, 1, 1};
    static constexpr Color kPassed{0, 1, 0, 1};
    static constexpr Color kBoss{1, 0, 0, 1};
    static constexpr Color kCurrent{1, 1, 0, 1};
    // The stage shown to the player: enemy level / 10 + 1.
    static int32_t Stage(int32_t enemyLevel) { return enemyLevel / 10 + 1; }

    void Start() override;

private:
    void SetUpEnemyLevels();
};

}  // namespace pd
