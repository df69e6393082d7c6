// One whole round of the game, played by timed input: main menu, Fight, the reel, a duel won by
// key presses, the end window, and back to the menu with the stage track moved on.
#include "outcome/EnemyLevelsSystem.h"
#include "platform/ScriptPlayer.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

TEST(GameLoopTest, FromTheMenuThroughTheReelAndADuelBackToTheMenu) {
    TestWorld world;
    Random::Seed(11);
    std::string script = "0.5 click Canvas/FightButton\n";
    for (int i = 0; i < 50; ++i) script += std::to_string(6.0 + i * 0.55) + " key A\n";
    script += "36 click Canvas/EndWindow/Panel/MenuButton\n";
    ScriptPlayer player;
    ASSERT_EQ(player.Parse(script, "round.txt"), "");
    bool fed = true;
    world.engine().beforeInput = [&] { fed = fed && player.Feed(world.engine()); };
    world.Load("MainMenu");

    std::vector<std::string> scenes{world.engine().activeSceneName()};
    bool endWindowSeen = false;
    while (world.engine().time() < 38) {
        world.Frames(1);
        ASSERT_TRUE(fed) << player.error();
        if (scenes.back() != world.engine().activeSceneName()) scenes.push_back(world.engine().activeSceneName());
        if (SceneObject* w = world.engine().FindByPath("Canvas/EndWindow/Panel/WinPanel"))
            endWindowSeen = endWindowSeen || w->activeInHierarchy();
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "PreGameScene", "GameScene", "MainMenu"}));
    EXPECT_TRUE(endWindowSeen);
    EXPECT_EQ(world.prefs().GetInt("_enemyLevel"), 1);
    EXPECT_EQ(world.prefs().GetInt("_totalBattles"), 1);
    EXPECT_GT(world.prefs().GetInt("_coins"), 0);

    // The menu shows the new position in the stage.
    EXPECT_EQ(world.engine().FindByPath("Canvas/StageCard/StageNumber")->GetComponent<UIText>()->text, "1");
    EXPECT_EQ(world.engine().FindByPath("Canvas/StageCard/LevelBar/Text")->GetComponent<UIText>()->text, "1 / 10");
    SceneObject* dots = world.engine().FindByPath("Canvas/StageCard/Dots");
    EXPECT_EQ(dots->GetChild(0)->GetComponent<UIImage>()->color, EnemyLevelsSystem::kPassed);
    EXPECT_EQ(dots->GetChild(1)->GetComponent<UIImage>()->color, EnemyLevelsSystem::kCurrent);
    EXPECT_EQ(world.engine().FindByPath("Canvas/Coins")->GetComponent<UIText>()->text, std::to_string(world.prefs().GetInt("_coins")));
}

}  // namespace
}  // namespace pd::test
