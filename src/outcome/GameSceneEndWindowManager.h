// The window after a duel: the win or lose panel with the coins just earned. The same moment is
// the checkpoint of the meta-game: quest slots refresh, every tenth enemy level offers the reward
// game and the next story dialogue, every second battle shows an interstitial advert.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class GameSceneEndWindowManager : public Script {
public:
    Ref<SceneObject> endWindow;
    Ref<SceneObject> winWindow;
    Ref<SceneObject> loseWindow;
    Ref<SceneObject> rewardWindow;
    Ref<UIText> coinsRewardText;
    static void Describe(TypeBuilder<GameSceneEndWindowManager>& t);

    static constexpr int32_t kLossCoins = 3;

    void Start() override;
    void OpenEndWindowWithDelay(const std::string& gameResult, float delay);

private:
    Routine OpenEndWindowDelay(std::string gameResult, float delay);
    void SetUpWinWindow();
    void SetUpLoseWindow();
    void OpenRewardWindow();
};

}  // namespace pd
