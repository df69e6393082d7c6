// The opponent: growth with the enemy level, the scene dressing, the attack routine's pauses and
// strikes, and the one booked win per defeat.
#include "battle/EnemySkillsSystem.h"
#include "characters/CharacterIdentification.h"
#include "support/BattleFixture.h"

namespace pd::test {
namespace {

class EnemyControllerTest : public BattleFixture {};

TEST_F(EnemyControllerTest, TheEnemyGrowsFromLevelThreeOn) {
    struct Case {
        int32_t level, health, damage;
    };
    // Levels 0 to 2 change nothing. From level 3 on, these cases gain 10 health and 4 damage for
    // each level above 2: level 10 is 8 steps, so 100 + 80 = 180 and 10 + 32 = 42.
    for (const Case c : {Case{0, 100, 10}, Case{1, 100, 10}, Case{2, 100, 10}, Case{3, 110, 14}, Case{10, 180, 42}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(EnemyController::ScaledHealth(100, c.level), c.health);
        EXPECT_EQ(EnemyController::ScaledDamage(10, c.level), c.damage);
    }
    world.prefs().SetInt("_enemyLevel", 3);
    Enter("enemy_04");
    Calm();
    // Values that are not round show that growth is a fixed amount and not a percentage: at level
    // 3, 75 becomes 85 and 11 becomes 15. They are set before Start, because the growth is applied
    // to whatever the fighter holds when the battle starts.
    enemy->health = 75;
    enemy->attackDamage = 11;
    Start();
    EXPECT_EQ(enemy->health, 85);
    EXPECT_EQ(enemy->attackDamage, 15);
    EXPECT_EQ(BarText("EnemyHealthBar"), "85 / 85");
}

TEST_F(EnemyControllerTest, TheOpponentDressesTheBattleWithItsOwnPictures) {
    Enter("boss_02");
    Start();
    // The expected pictures are read from the opponent's own identification, so new artwork does
    // not break the checks. Only the player's icon is tied to a fixed path.
    const auto* id = enemy->GetComponent<CharacterIdentification>();
    EXPECT_EQ(world.engine().FindWithTag("GameSceneBG")->GetComponent<SpriteDisplay>()->sprite, id->characterBG);
    EXPECT_EQ(world.engine().FindWithTag("GameSceneGround")->GetComponent<SpriteDisplay>()->sprite, id->characterGround);
    EXPECT_EQ(world.engine().FindWithTag("EnemyIcon")->GetComponent<UIImage>()->sprite, id->characterIcon);
    EXPECT_EQ(world.engine().FindWithTag("PlayerIcon")->GetComponent<UIImage>()->sprite.path, "sprites/characters/player_02_icon.svg");
}

// Watches the enemy's triggers frame by frame and measures each pause between strikes.
struct StrikeLog {
    std::vector<double> times;
    std::vector<std::string> kinds;
};

// Runs the world frame by frame and notes the time of each new "attack" or "skill" trigger, so a
// time is exact to one frame. Triggers fired before the call are skipped, and other kinds, such as
// "death", are passed over.
StrikeLog Watch(TestWorld& world, Animator* animator, double seconds) {
    StrikeLog log;
    size_t seen = animator->triggerHistory().size();
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        world.Frames(1);
        const auto& h = animator->triggerHistory();
        // seen moves on over every new entry, wanted or not, so none is counted twice. Several
        // triggers in one frame get the same time.
        for (; seen < h.size(); ++seen)
            if (h[seen] == "attack" || h[seen] == "skill") {
                log.times.push_back(world.engine().time());
                log.kinds.push_back(h[seen]);
            }
    }
    return log;
}

TEST_F(EnemyControllerTest, EveryPauseLiesBetweenPointSevenAndOnePointThreeReloadTimes) {
    Enter("enemy_01");  // has a skill
    // With a reload time of 2 the pause must lie between 0.7 * 2 = 1.4 and 1.3 * 2 = 2.6 seconds.
    enemy->attackReloadTime = 2;
    enemy->attackAnimationDelay = 0.6f;
    // The enemy stops striking once the player is dead, so the player needs enough health to
    // outlast 600 seconds of blows.
    player->health = 1000000;
    Start();
    const double started = world.engine().time() - 1.0 / 60;
    const StrikeLog log = Watch(world, enemy->animator.get(), 600);
    // The longest cycle is a 2.6 second pause plus 0.6 for the strike. 600 / 3.2 gives about 187
    // strikes, so more than 150 is a bound that even unlucky draws meet.
    ASSERT_GT(log.times.size(), 150u);
    // A strike is noticed only at the end of a frame, so each measured pause may be off by up to
    // one frame; the tiny extra absorbs rounding.
    const double frame = 1.0 / 60 + 1e-6;
    EXPECT_GE(log.times[0] - started, 1.4 - frame);
    int skills = 0;
    for (size_t i = 1; i < log.times.size(); ++i) {
        // The next pause begins once the strike is made: 0.5 s after a skill, the animation delay after an attack.
        const double strike = log.kinds[i - 1] == "skill" ? 0.5 : 0.6;
        const double pause = log.times[i] - log.times[i - 1] - strike;
        ASSERT_GE(pause, 1.4 - frame) << i;
        ASSERT_LE(pause, 2.6 + frame) << i;
        skills += log.kinds[i] == "skill";
    }
    EXPECT_GT(skills, 30);  // both strikes are drawn
    EXPECT_LT(skills, static_cast<int>(log.times.size()) - 30);
}

TEST_F(EnemyControllerTest, AnEnemyWithoutASkillOnlyAttacksAndTheBlowLandsAfterItsDelay) {
    Enter("enemy_04");
    ASSERT_EQ(enemy->GetComponent<EnemySkillsSystem>(), nullptr);
    player->health = 1000000;
    Start();
    const int32_t before = player->health;
    const StrikeLog log = Watch(world, enemy->animator.get(), 60);
    for (auto& k : log.kinds) EXPECT_EQ(k, "attack");
    EXPECT_LT(player->health, before);
    // The three sounds are added up because a blow may play any of them. One fewer than the number
    // of attacks is accepted, since the last attack may still be waiting for its delay when the
    // watch ends.
    EXPECT_GE(world.audio().CountPlayed("enemy_attack_1.wav") + world.audio().CountPlayed("enemy_attack_2.wav") +
                  world.audio().CountPlayed("enemy_attack_3.wav"),
              static_cast<int>(log.times.size()) - 1);
}

TEST_F(EnemyControllerTest, AfterThePlayersDeathTheEnemyNeverStrikesAgain) {
    Enter("enemy_04");
    Start();
    player->GetHit(player->health, false);
    // The count is taken after the deadly hit, so strikes made before it do not matter. Twenty
    // seconds leave room for several pauses.
    const size_t strikes = enemy->animator->triggerHistory().size();
    world.Run(20);
    EXPECT_EQ(enemy->animator->triggerHistory().size(), strikes);
}

TEST_F(EnemyControllerTest, ADefeatBooksOneWinWithEveryCounter) {
    world.prefs().SetInt("_coins", 5);
    world.prefs().SetInt("_enemyLevel", 2);
    world.prefs().SetInt("_totalDamage", 1);  // no back-fill of the lifetime wins
    Enter("enemy_04");
    Calm();
    enemy->enemyReward = 25;
    Start();
    // 45 damage against 30 health must stop at 0 and not go to -15. The win is booked inside this
    // one call, without any frame in between.
    enemy->health = 30;
    enemy->EnemyGetHit(45);
    EXPECT_EQ(enemy->health, 0);
    EXPECT_EQ(Bar("EnemyHealthBar")->progressBar->fillAmount, 0.0f);
    enemy->EnemyGetHit(10);  // a hit on a defeated enemy books nothing
    // Level 2 becomes 3, and the reward of 25 on top of 5 coins gives 30. The checks come after
    // the second hit, so a win booked twice would show up here as level 4 and 55 coins.
    EXPECT_EQ(Int("_enemyLevel"), 3);
    EXPECT_EQ(Int("_totalWins"), 1);
    EXPECT_EQ(Int("_today_player_win"), 1);
    EXPECT_EQ(Int("_totalBattles"), 1);
    EXPECT_EQ(Int("_coins"), 30);
    EXPECT_EQ(world.prefs().GetString("_last_killed_enemy"), "enemy_04");
    EXPECT_EQ(Count("death", enemy->animator.get()), 1);
    EXPECT_EQ(world.engine().FindByPath("Canvas/Coins")->GetComponent<UIText>()->text, "30");
    const size_t strikes = enemy->animator->triggerHistory().size();
    world.Run(10);
    EXPECT_EQ(enemy->animator->triggerHistory().size(), strikes);  // its routine has ended
}

}  // namespace
}  // namespace pd::test
