// Menu music across menu scenes, its removal before the battle, and battle or boss music.
#include "shell/SFXMusicManagerMainMenu.h"
#include "support/BattleFixture.h"

namespace pd::test {
namespace {

// Follows the music by counting the clips the test audio has started and by watching the objects
// that play them. One test moves between menu scenes and the pre-battle scene to see when the menu
// track survives, ends and begins anew; the other enters battles with different enemy types and
// compares the clips started.
class MusicTest : public BattleFixture {
protected:
    // Adds up both menu clips, so a test holds whichever of them is picked.
    int MenuTracksStarted() { return world.audio().CountPlayed("music_menu_1.wav") + world.audio().CountPlayed("music_menu_2.wav"); }
};

TEST_F(MusicTest, TheMenuTrackPlaysOnAcrossMenuScenesUntilThePreBattleScene) {
    world.Load("MainMenu");
    ASSERT_EQ(MenuTracksStarted(), 1);
    auto* music = world.engine().FindObjectOfType<SFXMusicManagerMainMenu>();
    SoundSource* source = music->GetComponent<SoundSource>();
    EXPECT_TRUE(source->isPlaying());
    world.Load("MainMenu");  // a second menu scene with its own music object
    EXPECT_EQ(MenuTracksStarted(), 1);
    EXPECT_EQ(world.engine().FindObjectsOfType<SFXMusicManagerMainMenu>().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
    // A Ref turns false when its object is destroyed, which the raw pointer could not show after
    // the next load.
    Ref<SoundSource> kept(source);
    world.Load("PreGameScene");
    EXPECT_FALSE(kept);
    EXPECT_EQ(world.engine().FindObjectOfType<SFXMusicManagerMainMenu>(), nullptr);
    world.Load("MainMenu");  // back in the menu: a new track begins
    EXPECT_EQ(MenuTracksStarted(), 2);
}

TEST_F(MusicTest, TheBattlePlaysBossMusicOnlyAgainstBosses) {
    struct Case {
        const char* enemy;
        const char* type;
        bool boss;
    };
    for (const Case c : {Case{"enemy_03", "default", false}, Case{"boss_01", "boss", true}, Case{"secret_boss_02", "secret_boss", true}}) {
        SCOPED_TRACE(c.enemy);
        // The world and its play counts last through all three cases, so each case compares with
        // the counts from before its own battle.
        const int bossBefore = world.audio().CountPlayed("music_boss_1.wav");
        const int battleBefore = world.audio().CountPlayed("music_battle_1.wav") + world.audio().CountPlayed("music_battle_2.wav");
        Enter(c.enemy);
        Start();
        EXPECT_TRUE(world.device().Logged(std::string("Enemy type: ") + c.type));
        EXPECT_EQ(world.audio().CountPlayed("music_boss_1.wav") - bossBefore, c.boss ? 1 : 0);
        EXPECT_EQ(world.audio().CountPlayed("music_battle_1.wav") + world.audio().CountPlayed("music_battle_2.wav") - battleBefore,
                  c.boss ? 0 : 1);
    }
}

}  // namespace
}  // namespace pd::test
