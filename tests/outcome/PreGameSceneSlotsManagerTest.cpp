// The opponent reel: candidates by enemy level, the deciding slot 49, the secret-boss draw, the
// boss announcement and the hand-over to the battle.
#include "battle/EnemyController.h"
#include "characters/CharacterIdentification.h"
#include "characters/EnemyCharactersManager.h"
#include "characters/GameSceneDataBox.h"
#include "outcome/PreGameSceneSlotsManager.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

// The reel scene runs here with its random draws replaced by fixed ones, so each test knows which
// candidate lands in which slot. A test calls Draws, then EnterReel to store the enemy level and
// load the scene, then runs frames until the reel has filled its slots and put the opponent's key
// code in the data box. Helpers read the result back from the scene and look up the matching enemy
// template. The later tests let time run on to check sounds, the boss window and the change to the
// battle scene.
class ReelTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.prefs().SetInt("_loadDefaultData", 1);
        // This character's icon is the one the timeline test expects beside the reel.
        world.prefs().SetString("_currentCharacter", "player_05");
    }
    // Every slot draw takes `pick(slot)`; the secret-boss draw returns `r`.
    void Draws(std::function<int(int)> pick, int r) {
        // The counter is shared because the lambda captures by value and may be copied; all copies
        // must go on counting the same slots. It restarts at 0 with each Draws call, so call Draws
        // before each scene load.
        auto slot = std::make_shared<int>(0);
        Random::OverrideInts([=](int, int maxExclusive) {
            // The upper bound tells the draws apart: 100 marks the secret-boss draw, which must
            // not advance the slot counter. Other draws are wrapped into range, so a pick of 17
            // from 6 candidates becomes 5.
            if (maxExclusive == 100) return r;
            return pick((*slot)++) % maxExclusive;
        });
    }
    void EnterReel(int32_t level) {
        world.prefs().SetInt("_enemyLevel", level);
        world.Load("PreGameScene");
    }
    SceneObject* Slots() { return world.engine().FindByPath("Canvas/ReelWindow/Viewport/Slots"); }
    std::string Opponent() { return world.engine().FindObjectOfType<GameSceneDataBox>()->enemyToLoadKeyCode; }
    std::string TypeOf(const std::string& key) {
        auto* enemies = world.engine().FindObjectOfType<EnemyCharactersManager>();
        return enemies->GetEnemyTemplateByKeyCode(key).GetComponent<EnemyController>()->enemyType;
    }
    // Works backwards from the pictures: each slot's icon is matched against the whole catalogue
    // and the types of the matching templates are collected. The set drops repeats, so a reel with
    // one kind of enemy gives one entry.
    std::set<std::string> PortraitTypes() {
        std::set<std::string> types;
        auto* enemies = world.engine().FindObjectOfType<EnemyCharactersManager>();
        for (int i = 0; i < Slots()->childCount(); ++i) {
            const Sprite& icon = Slots()->GetChild(i)->GetChild(0)->GetComponent<UIImage>()->sprite;
            for (const Template& t : enemies->charactersTemplates)
                if (t.GetComponent<CharacterIdentification>()->characterIcon == icon) types.insert(t.GetComponent<EnemyController>()->enemyType);
        }
        return types;
    }
    bool Shown(const std::string& path) { return world.engine().FindByPath(path)->activeInHierarchy(); }
    TestWorld world;
};

TEST_F(ReelTest, TheEnemyLevelDecidesTheCandidates) {
    struct Case {
        int32_t level;
        const char* type;
    };
    // Levels count from 0, so 9 and 19 are the tenth fights of their stages and bring bosses; 10
    // starts the next stage with ordinary enemies.
    for (const Case c : {Case{0, "default"}, Case{4, "default"}, Case{8, "default"}, Case{9, "boss"}, Case{10, "default"},
                         Case{19, "boss"}}) {
        SCOPED_TRACE(c.level);
        // Slots 0, 1 and 2 pick 3, 10 and 17 before wrapping, which spreads the portraits over the
        // candidates. The 50 keeps the secret-boss draw above its limit of 10.
        Draws([](int slot) { return slot * 7 + 3; }, 50);
        EnterReel(c.level);
        world.Frames(1);
        EXPECT_EQ(PortraitTypes(), (std::set<std::string>{c.type}));
        EXPECT_EQ(TypeOf(Opponent()), c.type);
    }
}

TEST_F(ReelTest, SlotFortyNineDecidesNotTheLastSlot) {
    // Only slot 49, the fiftieth, picks index 4, so the fifth candidate can win only if that slot
    // decides.
    Draws([](int slot) { return slot == 49 ? 4 : 0; }, 99);
    EnterReel(0);
    // The copies are added before the first frame, while the reel has yet to fill its slots, and
    // they push slot 49 away from the end.
    for (int i = 0; i < 3; ++i) world.engine().Instantiate(Slots()->GetChild(0), Slots());
    ASSERT_GT(Slots()->childCount(), 50);
    world.Frames(1);
    auto* enemies = world.engine().FindObjectOfType<EnemyCharactersManager>();
    const std::string fifth = enemies->GetAllDefaultEnemyTemplates()[4].GetComponent<CharacterIdentification>()->characterKeyCode;
    EXPECT_EQ(Opponent(), fifth);
    // If the first and fifth candidates shared a key code, the check above would prove nothing.
    EXPECT_NE(fifth, enemies->GetAllDefaultEnemyTemplates()[0].GetComponent<CharacterIdentification>()->characterKeyCode);
}

TEST_F(ReelTest, AReelOfFewerThanFiftySlotsKeepsTheValueSetOnTheScene) {
    Draws([](int) { return 0; }, 99);
    EnterReel(0);
    // A second, short reel made in code starts after the scene's own and hands over last.
    SceneObject* shortReel = world.Create("ShortReel", world.engine().FindByPath("Canvas"));
    for (int i = 0; i < 5; ++i) world.engine().Instantiate(Slots()->GetChild(0), shortReel);
    auto* manager = world.Add<PreGameSceneSlotsManager>(world.Create("ShortReelManager"));
    manager->slotsObjects = shortReel;
    // With five slots there is no slot 49 to overwrite this value, so it reaches the data box as
    // it is.
    manager->enemyToLoadKeyCode = "enemy_06";
    world.Frames(1);
    EXPECT_EQ(Opponent(), "enemy_06");
}

TEST_F(ReelTest, AtABossLevelTenOrLessTurnsTheBossIntoASecretBoss) {
    struct Case {
        int r;
        const char* type;
    };
    // 10 and 11 sit on either side of the limit; 0 and 99 are the ends of the draw's range.
    for (const Case c : {Case{0, "secret_boss"}, Case{10, "secret_boss"}, Case{11, "boss"}, Case{99, "boss"}}) {
        SCOPED_TRACE(c.r);
        Draws([](int) { return 0; }, c.r);
        EnterReel(29);
        world.Frames(1);
        EXPECT_EQ(TypeOf(Opponent()), c.type);
    }
    // Away from a boss level the draw changes nothing.
    Draws([](int) { return 0; }, 0);
    EnterReel(5);
    world.Frames(1);
    EXPECT_EQ(TypeOf(Opponent()), "default");
}

TEST_F(ReelTest, TheTimelineOfAnOrdinaryFight) {
    Draws([](int) { return 0; }, 50);
    EnterReel(0);
    world.Frames(1);
    EXPECT_EQ(world.audio().CountPlayed("timer_clock.wav"), 1);
    EXPECT_EQ(world.engine().FindByPath("Canvas/PlayerIcon")->GetComponent<UIImage>()->sprite.path,
              "sprites/characters/player_05_icon.svg");
    EXPECT_FALSE(Shown("Canvas/BossWindow"));
    // The hit sound is pinned between about 3.1 and 3.15 seconds after the first frame.
    world.Run(3.1);
    EXPECT_EQ(world.audio().CountPlayed("magic_hit.wav"), 0);
    world.Run(0.05);
    EXPECT_EQ(world.audio().CountPlayed("magic_hit.wav"), 1);
    // Read while the reel scene is still active, to compare with the enemy that appears in the
    // battle.
    const std::string opponent = Opponent();
    world.Run(1.6);  // the reel's delay, then the closing transition
    EXPECT_EQ(world.engine().activeSceneName(), "GameScene");
    EXPECT_FALSE(Shown("Canvas/EndWindow"));
    EXPECT_EQ(world.engine().FindObjectOfType<EnemyController>()->GetComponent<CharacterIdentification>()->characterKeyCode, opponent);
}

TEST_F(ReelTest, ABossIsAnnouncedWithItsPicturesAndRewardAndOnlyASecretBossIsTopSecret) {
    // At level 9, 50 leaves an ordinary boss and 3 turns it into a secret one.
    for (int r : {50, 3}) {
        SCOPED_TRACE(r);
        Draws([](int) { return 1; }, r);
        EnterReel(9);
        world.Frames(1);
        auto* enemies = world.engine().FindObjectOfType<EnemyCharactersManager>();
        const Template opponent = enemies->GetEnemyTemplateByKeyCode(Opponent());
        const auto* id = opponent.GetComponent<CharacterIdentification>();
        world.Run(4.2);
        EXPECT_TRUE(Shown("Canvas/BossWindow"));
        EXPECT_EQ(world.engine().FindByPath("Canvas/BossWindow/Plate")->GetComponent<Animator>()->triggerHistory(),
                  (std::vector<std::string>{"load"}));
        EXPECT_EQ(world.engine().FindByPath("Canvas/BossWindow/Plate/BossBG")->GetComponent<UIImage>()->sprite, id->characterBG);
        EXPECT_EQ(world.engine().FindByPath("Canvas/BossWindow/Plate/BossIcon")->GetComponent<UIImage>()->sprite, id->characterIcon);
        EXPECT_EQ(world.engine().FindByPath("Canvas/BossWindow/Plate/Reward")->GetComponent<UIText>()->text,
                  "+" + std::to_string(opponent.GetComponent<EnemyController>()->enemyReward));
        EXPECT_EQ(Shown("Canvas/BossWindow/Plate/TopSecret"), r <= 10);
        // About 6.5 seconds in, the reel scene is still active, where an ordinary fight has
        // already begun by 4.75. The next 0.7 seconds must bring the change.
        world.Run(2.3);
        EXPECT_EQ(world.engine().activeSceneName(), "PreGameScene");  // the window stays its time
        world.Run(0.7);
        EXPECT_EQ(world.engine().activeSceneName(), "GameScene");
    }
}

}  // namespace
}  // namespace pd::test
