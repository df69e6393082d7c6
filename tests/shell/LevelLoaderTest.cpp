// Scene changes through the loader: the closing transition first, then the new scene.
#include "shell/ApplicationTargetFrameRate.h"
#include "shell/LevelLoader.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

// Drives scene changes in a small world of two scenes written to a temporary directory, each with
// its own overlay animator and loader. A request to the loader fires the overlay's trigger and,
// once the transition time has passed, swaps the scene; the tests step frames to pin both moments.
// The helpers look their objects up on each call, because a scene change replaces the loader and
// the animator, and a pointer kept across it would be stale.
class LevelLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order in this list gives the scene indexes: First is 0 and Second is 1.
        content.Write("scenes/index.json", R"(["First", "Second"])");
        for (const char* name : {"First", "Second"})
            content.Write(std::string("scenes/") + name + ".json", R"({"objects": [
                {"name": "Overlay", "components": [{"type": "Animator"}]},
                {"name": "Loader", "components": [{"type": "LevelLoader", "Transition": "Overlay", "TransitionTime": 0.5}]}]})");
        world.Load("First");
    }
    LevelLoader* Loader() { return world.engine().FindObjectOfType<LevelLoader>(); }
    const std::vector<std::string>& Triggers() { return world.engine().FindByPath("Overlay")->GetComponent<Animator>()->triggerHistory(); }
    const std::string& Scene() { return world.engine().activeSceneName(); }
    TempDir content;
    TestWorld world{content.str()};
};

TEST_F(LevelLoaderTest, TheClosingTransitionStartsAtOnceAndTheSceneChangesAfterItsTime) {
    EXPECT_EQ(Loader()->GetCurrentSceneName(), "First");
    EXPECT_EQ(Loader()->GetCurrentSceneIndex(), 0);
    Loader()->LoadScene("Second");
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"start"}));
    // The 0.5 s transition lasts 30 frames at 60 per second, so after 29 the old scene must still
    // be there.
    world.Frames(29);
    EXPECT_EQ(Scene(), "First");
    world.Frames(1);
    EXPECT_EQ(Scene(), "Second");
    EXPECT_EQ(Loader()->GetCurrentSceneIndex(), 1);
}

TEST_F(LevelLoaderTest, AnOwnDelayComesBeforeTheTransitionAndZeroIsLikeLoadScene) {
    Loader()->LoadSceneWithOwnTime("Second", 1);
    EXPECT_TRUE(Triggers().empty());
    world.Run(1);
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"start"}));
    world.Frames(29);
    EXPECT_EQ(Scene(), "First");
    world.Frames(1);
    EXPECT_EQ(Scene(), "Second");

    // With no delay of its own it is LoadScene: the trigger at once, the change 0.5 s later.
    Loader()->LoadSceneWithOwnTime("First", 0);
    // Only one trigger, although two changes have run: this animator came with Second and has a
    // history of its own.
    EXPECT_EQ(Triggers(), (std::vector<std::string>{"start"}));
    world.Frames(29);
    EXPECT_EQ(Scene(), "Second");
    world.Frames(1);
    EXPECT_EQ(Scene(), "First");
}

TEST_F(LevelLoaderTest, ByIndexAndReloadUseTheSameTransition) {
    Loader()->LoadSceneByIndex(1);
    world.Run(0.5);
    EXPECT_EQ(Scene(), "Second");
    Loader()->ReloadCurrentScene();
    // Both waits last 0.5 s, but the reload was asked for first and so ends first. Second is
    // loaded again, and the request for First does not take effect.
    Loader()->LoadScene("First");  // two requests: the first whose wait ends wins
    world.Run(0.5);
    EXPECT_EQ(Scene(), "Second");
    EXPECT_EQ(world.engine().FindObjectsOfType<LevelLoader>().size(), 1u);
}

TEST_F(LevelLoaderTest, AnUnknownSceneIsLoggedAndTheGameStays) {
    Loader()->LoadScene("Nowhere");
    world.Run(1);
    EXPECT_EQ(Scene(), "First");
    EXPECT_TRUE(world.device().Logged("LoadScene: no scene named \"Nowhere\""));
}

TEST(ApplicationTargetFrameRateTest, TheTargetIsSixtyFramesPerSecond) {
    TestWorld world;
    // Starts from another value, so the 60 below can only come from the component.
    world.device().SetTargetFrameRate(144);
    world.Add<ApplicationTargetFrameRate>(world.Create("FrameRate"));
    EXPECT_EQ(world.device().targetFrameRate(), 60);
}

}  // namespace
}  // namespace pd::test
