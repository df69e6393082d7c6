// The opponent reel before a battle: fills the reel's slots at random from the opponents of the
// current enemy level, takes the one drawn for slot index 49 as the opponent (or, at a boss
// level, now and then a secret boss), announces a boss, hands the key code over to the battle
// and loads it after the reel's delay.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class EnemyCharactersManager;

class PreGameSceneSlotsManager : public Script {
public:
    Ref<SceneObject> slotsObjects;
    Ref<UIImage> playerIconImage;
    Ref<SceneObject> bossWindow;
    Ref<UIImage> bossBGImage;
    Ref<UIImage> bossIconImage;
    Ref<UIText> bossRewardText;
    Ref<UIText> topSecretText;
    Ref<Animator> bossWindowAnimator;
    std::string enemyToLoadKeyCode;
    float delayToLoadGameScene = 0;
    float addonBossImageDelay = 0;
    static void Describe(TypeBuilder<PreGameSceneSlotsManager>& t);

    static constexpr int kDecidingSlot = 49;
    static constexpr double kMagicHitTime = 3.15;

    void Start() override;

private:
    void FillSlots();
    Routine DelayToLoadGameScene();
    Ref<EnemyCharactersManager> enemyCharactersManager;
};

// A boss level is one that leaves 9 when divided by 10: 9, 19, 29, ...
bool IsBossLevel(int32_t enemyLevel);
bool IsBossType(const std::string& enemyType);

}  // namespace pd
