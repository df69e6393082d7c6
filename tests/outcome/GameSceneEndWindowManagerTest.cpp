// The window after a duel and the checkpoints it reaches: reward offer and story dialogue at every
// tenth enemy level, the interstitial after every second battle.
#include "ads/AdsManager.h"
#include "outcome/GameSceneEndWindowManager.h"
#include "shell/DialogeWindowManager.h"
#include "support/BattleFixture.h"

namespace pd::test {
namespace {

class EndWindowTest : public BattleFixture {
protected:
    void EnterWithCheckpoints(const std::string& enemyKey = "enemy_04") {
        Enter(enemyKey);
        Calm();
        // The story and advert screens come later; stand-ins mark when they would open.
        world.Add<DialogeWindowManager>(world.Create("Dialogue"));
        world.Add<AdsManager>(world.Create("Ads"));
        Start();
    }
    bool Shown(const std::string& path) {
        SceneObject* o = world.engine().FindByPath(path);
        return o && o->activeInHierarchy();
    }
    std::string Coins() { return world.engine().FindByPath("Canvas/EndWindow/Panel/CoinsEarned")->GetComponent<UIText>()->text; }
    void Win() { enemy->EnemyGetHit(enemy->health); }
    void Lose() { player->GetHit(player->health, false); }
    int Logged(const std::string& line) {
        int n = 0;
        for (auto& l : world.device().logLines) n += l == line;
        return n;
    }
};

TEST_F(EndWindowTest, ALossShowsThreeCoinsTwoSecondsAfterTheDeath) {
    EnterWithCheckpoints();
    EXPECT_FALSE(Shown("Canvas/EndWindow"));
    Lose();
    world.Frames(119);
    EXPECT_FALSE(Shown("Canvas/EndWindow"));
    world.Frames(1);
    EXPECT_TRUE(Shown("Canvas/EndWindow/Panel/LosePanel"));
    EXPECT_FALSE(Shown("Canvas/EndWindow/Panel/WinPanel"));
    EXPECT_EQ(Coins(), "+3");
    // A new player's first loss at level 0 opens nothing else, and one battle is odd: no advert.
    EXPECT_FALSE(Shown("Canvas/RewardWindow"));
    EXPECT_EQ(Logged("Story dialogue due"), 0);
    EXPECT_EQ(Logged("Interstitial advert due"), 0);
}

TEST_F(EndWindowTest, AWinShowsTheDefeatedEnemysRewardAndEverySecondBattleAnAdvert) {
    world.prefs().SetInt("_totalBattles", 1);
    EnterWithCheckpoints();
    enemy->enemyReward = 42;
    Win();
    world.Run(2.01);
    EXPECT_TRUE(Shown("Canvas/EndWindow/Panel/WinPanel"));
    EXPECT_FALSE(Shown("Canvas/EndWindow/Panel/LosePanel"));
    EXPECT_EQ(Coins(), "+42");
    EXPECT_EQ(Logged("Interstitial advert due"), 1);
}

TEST_F(EndWindowTest, BeatingTheBossOffersTheRewardAndTheDialogueOnceThenOnlyTheReward) {
    world.prefs().SetInt("_enemyLevel", 9);
    world.prefs().SetInt("_totalDamage", 1);
    EnterWithCheckpoints("boss_01");
    Win();
    world.Run(2.01);
    EXPECT_EQ(Int("_enemyLevel"), 10);
    EXPECT_TRUE(Shown("Canvas/RewardWindow"));
    EXPECT_EQ(Logged("Story dialogue due"), 1);
    EXPECT_EQ(Int("_dialogeValue"), 10);

    // The next battle, lost at level 10 without having played the reward game.
    EnterWithCheckpoints();
    EXPECT_FALSE(Shown("Canvas/RewardWindow"));
    Lose();
    world.Run(2.01);
    EXPECT_TRUE(Shown("Canvas/RewardWindow"));
    EXPECT_EQ(Logged("Story dialogue due"), 1);

    // Once the reward game has been started at this level, the offer stops.
    world.prefs().SetInt("_interactiveRewardValue", 10);
    EnterWithCheckpoints();
    Lose();
    world.Run(2.01);
    EXPECT_FALSE(Shown("Canvas/RewardWindow"));
}

TEST_F(EndWindowTest, WithoutADialogueWindowTheStoryCheckpointWaitsForOne) {
    world.prefs().SetInt("_enemyLevel", 10);
    Enter();
    Calm();
    Start();
    Lose();
    world.Run(2.01);
    EXPECT_EQ(Int("_dialogeValue"), 0);  // not marked as seen: no scene could show it
}

TEST_F(EndWindowTest, TheRewardWindowClosesWithItsButton) {
    world.prefs().SetInt("_enemyLevel", 10);
    EnterWithCheckpoints();
    Lose();
    world.Run(2.01);
    ASSERT_TRUE(Shown("Canvas/RewardWindow"));
    world.engine().FindByPath("Canvas/RewardWindow/Panel/CloseButton")->GetComponent<UIButton>()->Click();
    EXPECT_FALSE(Shown("Canvas/RewardWindow"));
}

}  // namespace
}  // namespace pd::test
