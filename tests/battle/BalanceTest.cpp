// The duel's balance with the game's own content: a new player with the starting character wins
// against every ordinary opponent at enemy level 0 when playing attentively, starts to lose some by
// level 5, and cannot beat the first boss without upgrades just by pressing attack.
#include <cstdio>

#include "characters/GameSceneDataBox.h"
#include "support/DuelBot.h"

namespace pd::test {
namespace {

// Running count for one opponent, level and style. Losses are not stored; callers take them as
// games minus wins.
struct Tally {
    int wins = 0, games = 0;
};

// Plays one battle per seed, from 1 to seeds, and counts the wins. Each battle gets its own
// TestWorld, so preferences and progress from one duel cannot leak into the next. Calls with the
// same seeds value use the same seeds, which makes their win counts comparable.
Tally Fight(const std::string& enemyKey, int32_t level, DuelBot::Style style, int seeds, int32_t upgrades = 0) {
    Tally t;
    for (int seed = 1; seed <= seeds; ++seed) {
        TestWorld world;
        // The game's random source and the bot are seeded apart: for seed 2 the game gets 15838
        // and the bot gets 2. Both depend on the loop counter alone, so a battle can be replayed.
        Random::Seed(static_cast<uint64_t>(seed) * 7919);
        world.prefs().SetInt("_loadDefaultData", 1);
        world.prefs().SetString("_currentCharacter", "player_02");
        world.prefs().SetInt("_enemyLevel", level);
        world.prefs().SetInt("player_02_healthLvl", upgrades);
        world.prefs().SetInt("player_02_damageLvl", upgrades);
        world.Load("GameScene");
        // The first load is only there to bring a data box into being. The opponent's key is
        // written into that box, and the second load builds the battle from it.
        world.engine().FindObjectOfType<GameSceneDataBox>()->enemyToLoadKeyCode = enemyKey;
        world.Load("GameScene");
        const DuelResult r = DuelBot(style, static_cast<uint32_t>(seed)).Play(world);
        t.games++;
        // won counts as 1 or 0, so wins can never exceed games.
        t.wins += r.won;
    }
    return t;
}

TEST(BalanceTest, TheFirstStageIsWinnableAndTheBossIsNot) {
    const char* defaults[] = {"enemy_01", "enemy_02", "enemy_03", "enemy_04", "enemy_05", "enemy_06"};
    const int seeds = 6;
    int level5Losses = 0;
    std::printf("%-10s %12s %12s %12s\n", "opponent", "L0 attentive", "L5 attentive", "L5 mash");
    for (const char* e : defaults) {
        const Tally l0 = Fight(e, 0, DuelBot::Style::Attentive, seeds);
        const Tally l5 = Fight(e, 5, DuelBot::Style::Attentive, seeds);
        const Tally l5m = Fight(e, 5, DuelBot::Style::Mash, seeds);
        std::printf("%-10s %9d/%-2d %9d/%-2d %9d/%-2d\n", e, l0.wins, l0.games, l5.wins, l5.games, l5m.wins, l5m.games);
        EXPECT_EQ(l0.wins, l0.games) << e << " at level 0";
        // Losses add up over all six opponents, 36 battles in total, so a single opponent may stay
        // unbeaten at level 5 as long as another one wins at least once.
        level5Losses += l5.games - l5.wins;
    }
    EXPECT_GT(level5Losses, 0) << "level 5 should cost a battle now and then";
    for (const char* boss : {"boss_01", "boss_02"}) {
        const Tally mash = Fight(boss, 9, DuelBot::Style::Mash, seeds);
        const Tally careful = Fight(boss, 9, DuelBot::Style::Attentive, seeds);
        const Tally upgraded = Fight(boss, 9, DuelBot::Style::Attentive, seeds, 6);
        std::printf("%-10s L9 mash %d/%d, attentive %d/%d, attentive with 6 health and damage levels %d/%d\n", boss,
                    mash.wins, mash.games, careful.wins, careful.games, upgraded.wins, upgraded.games);
        EXPECT_EQ(mash.wins, 0) << boss;
        EXPECT_LT(careful.wins, careful.games) << boss;
        // The comparison is strict: if careful play wins 2 of 6, the upgraded fighter has to win
        // at least 3.
        EXPECT_GT(upgraded.wins, careful.wins) << boss << ": upgrades should help";
    }
}

}  // namespace
}  // namespace pd::test
