// The stage of ten on the main menu: the stage number, the bar out of ten and the coloured dots.
#include "battle/GUIProgressBar.h"
#include "outcome/EnemyLevelsSystem.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

TEST(EnemyLevelsSystemTest, TheTrackShowsPassedCurrentAheadAndTheBoss) {
    struct Case {
        int32_t level;
        const char* stage;
        const char* bar;
        const char* dots;  // g passed, y current, w ahead, r boss
    };
    const Case cases[] = {
        {0, "1", "0 / 10", "ywwwwwwwwr"},
        {9, "1", "9 / 10", "gggggggggy"},
        {10, "2", "0 / 10", "ywwwwwwwwr"},
        {37, "4", "7 / 10", "gggggggywr"},
    };
    const std::map<char, Color> colours = {{'g', EnemyLevelsSystem::kPassed}, {'y', EnemyLevelsSystem::kCurrent},
                                           {'w', EnemyLevelsSystem::kAhead}, {'r', EnemyLevelsSystem::kBoss}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TestWorld world;
        world.prefs().SetInt("_enemyLevel", c.level);
        world.Load("MainMenu");
        world.Frames(1);
        EXPECT_EQ(world.engine().FindByPath("Canvas/StageCard/StageNumber")->GetComponent<UIText>()->text, c.stage);
        EXPECT_EQ(world.engine().FindByPath("Canvas/StageCard/LevelBar/Text")->GetComponent<UIText>()->text, c.bar);
        SceneObject* dots = world.engine().FindByPath("Canvas/StageCard/Dots");
        ASSERT_EQ(dots->childCount(), 10);
        for (int i = 0; i < 10; ++i) EXPECT_EQ(dots->GetChild(i)->GetComponent<UIImage>()->color, colours.at(c.dots[i])) << i;
    }
}

}  // namespace
}  // namespace pd::test
