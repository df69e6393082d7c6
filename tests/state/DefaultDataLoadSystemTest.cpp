// First-run defaults and the back-fill of lifetime counters for older saves.
#include <gtest/gtest.h>

#include "state/DefaultDataLoadSystem.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

// Prepares a store of preferences, adds the defaults component to a world and reads the store
// back. The component does its work while it is being added, as no frame is run before the checks,
// so a test must write its starting values before calling RunDefaults.
void RunDefaults(TestWorld& world) { world.Add<DefaultDataLoadSystem>(world.Create("Defaults")); }

TEST(DefaultDataLoadSystemTest, AFreshDeviceGetsTheStartingCharacterAndNothingElse) {
    TestWorld world;
    RunDefaults(world);
    Prefs& p = world.prefs();
    EXPECT_EQ(p.GetInt("player_02"), 1);
    EXPECT_EQ(p.GetString("_currentCharacter"), "player_02");
    EXPECT_EQ(p.GetInt("_loadDefaultData"), 1);
    EXPECT_EQ(p.GetInt("_totalWins"), 0);
    EXPECT_EQ(p.GetInt("_totalDamage"), 0);
    EXPECT_EQ(p.GetInt("_coins"), 0);
    EXPECT_EQ(p.GetInt("_localeKey", 0), 0);
    EXPECT_EQ(p.All().size(), 5u);  // the three defaults and the two back-filled counters
}

TEST(DefaultDataLoadSystemTest, LifetimeCountersAreBackFilledUntilDamageIsCounted) {
    struct Case {
        const char* what;
        int32_t enemyLevel, totalWins, totalDamage;
        int32_t expectWins, expectDamage;
    };
    const Case cases[] = {
        {"old save with level 7", 7, 0, 0, 7, 1050},
        {"wins overwritten by the level", 5, 3, 0, 5, 750},
        {"negative damage is back-filled too", 2, 9, -4, 2, 300},
        {"any damage stops it", 5, 3, 1, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        Prefs& p = world.prefs();
        // Marks the first run as done, so the starting character is not handed out again:
        // player_02 stays 0 and player_17 stays current.
        p.SetInt("_loadDefaultData", 1);
        p.SetString("_currentCharacter", "player_17");
        p.SetInt("_enemyLevel", c.enemyLevel);
        p.SetInt("_totalWins", c.totalWins);
        p.SetInt("_totalDamage", c.totalDamage);
        RunDefaults(world);
        // While the stored damage is zero or less, wins become the level and damage the level
        // times 150, as in 7 * 150 = 1050. A damage of 1 already keeps both values.
        EXPECT_EQ(p.GetInt("_totalWins"), c.expectWins);
        EXPECT_EQ(p.GetInt("_totalDamage"), c.expectDamage);
        EXPECT_EQ(p.GetString("_currentCharacter"), "player_17");
        EXPECT_EQ(p.GetInt("player_02"), 0);
    }
}

TEST(DefaultDataLoadSystemTest, AHugeLevelWrapsInsteadOfOverflowing) {
    TestWorld world;
    world.prefs().SetInt("_enemyLevel", 20000000);
    RunDefaults(world);
    // 20000000 * 150 is 3000000000, above the 32-bit limit of 2147483647, so the stored value
    // wraps round to -1294967296.
    EXPECT_EQ(world.prefs().GetInt("_totalDamage"), WrapMul(20000000, 150));
}

}  // namespace
}  // namespace pd::test
