/*
 * Runs what follows a finished duel. OpenEndWindowWithDelay starts a routine that waits, opens the
 * window, picks the panel and refreshes the quest slots. It then compares the stored enemy level
 * with the levels marked in the preferences to decide on reward and dialogue, and may end with an
 * advert. The preferences have to hold the battle's outcome before the delay runs out, because
 * they are read after it.
 */
#include "GameSceneEndWindowManager.h"

#include "ads/AdsManager.h"
#include "battle/EnemyController.h"
#include "quests/DailyQuestsSlotManager.h"
#include "shell/DialogeWindowManager.h"
#include "state/PrefKeys.h"

namespace pd {

void GameSceneEndWindowManager::Describe(TypeBuilder<GameSceneEndWindowManager>& t) {
    t.Field("endWindow", &GameSceneEndWindowManager::endWindow)
        .Field("winWindow", &GameSceneEndWindowManager::winWindow)
        .Field("loseWindow", &GameSceneEndWindowManager::loseWindow)
        .Field("rewardWindow", &GameSceneEndWindowManager::rewardWindow)
        .Field("coinsRewardText", &GameSceneEndWindowManager::coinsRewardText)
        .Method("OpenEndWindowWithDelay", &GameSceneEndWindowManager::OpenEndWindowWithDelay);
}

void GameSceneEndWindowManager::Start() {
    if (endWindow) endWindow->SetActive(false);
}

void GameSceneEndWindowManager::OpenEndWindowWithDelay(const std::string& gameResult, float delay) {
    StartRoutine(OpenEndWindowDelay(gameResult, delay));
}

namespace {
void Show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

// The result is taken by value so that the routine keeps its own copy across the wait, when the
// caller's string may be gone.
Routine GameSceneEndWindowManager::OpenEndWindowDelay(std::string gameResult, float delay) {
    co_await WaitSeconds(delay);
    Show(endWindow, true);
    if (gameResult == "lose") {
        Show(winWindow, false);
        Show(loseWindow, true);
        SetUpLoseWindow();
    } else if (gameResult == "win") {
        Show(winWindow, true);
        Show(loseWindow, false);
        SetUpWinWindow();
    }
    // Slots inside the end window are active now and show what the battle just changed.
    for (DailyQuestsSlotManager* slot : FindObjectsOfType<DailyQuestsSlotManager>()) slot->SetUpQuestSlot();

    Prefs& prefs = PlayerPrefs();
    const int32_t level = prefs.GetInt(keys::enemyLevel);
    // Both marks hold a level, not a flag: at level 20 a mark of 20 blocks a repeat, while one of
    // 10 lets the step run. The reward mark is just read here; the dialogue mark is also written.
    if (level % 10 == 0) {
        if (prefs.GetInt(keys::interactiveRewardValue) != level) OpenRewardWindow();
        if (prefs.GetInt(keys::dialogeValue) != level) {
            // The dialogue is marked as seen only where a dialogue window can show it.
            if (auto* dialogue = FindObjectOfType<DialogeWindowManager>()) {
                dialogue->OpenDialogeWindow();
                prefs.SetInt(keys::dialogeValue, level);
            }
        }
    }
    if (prefs.GetInt(keys::totalBattles) % 2 == 0)
        if (auto* ads = FindObjectOfType<AdsManager>()) ads->ShowInterstitial();
}

void GameSceneEndWindowManager::SetUpWinWindow() {
    // With no enemy left in the scene the panel shows +0.
    auto* enemy = FindObjectOfType<EnemyController>();
    if (coinsRewardText) coinsRewardText->text = "+" + std::to_string(enemy ? enemy->enemyReward : 0);
}

void GameSceneEndWindowManager::SetUpLoseWindow() {
    if (coinsRewardText) coinsRewardText->text = "+" + std::to_string(kLossCoins);
}

void GameSceneEndWindowManager::OpenRewardWindow() { Show(rewardWindow, true); }

}  // namespace pd
