// Named triggers play keyframed clips on an object and its children; clips move, scale, fade and
// swap relative to where things stood, and put everything back when they end.
#include "support/TestWorld.h"

namespace pd::test {
namespace {

// A fighter with one child, Body, is built from clip and template files written to a temporary
// folder. Its idle clip loops until a trigger replaces it; the attack clip ends and hands back to
// idle, while the death clip holds its last frame. The tests fire triggers, advance the world by
// set times and compare the pose with the values the keys give at that moment.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("sprites/a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)");
        content.Write("sprites/b.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10"/>)");
        // Four properties of Body change at once: it moves out by 2 and back, fades to nothing,
        // swaps its sprite from the start and disappears at 0.9 seconds.
        content.Write("animations/lunge.json", R"({"length": 1, "tracks": [
            {"path": "Body", "property": "offset", "keys": [[0, 0, 0], [0.5, 2, 0], [1, 0, 0]]},
            {"path": "Body", "property": "alpha", "keys": [[0, 1], [1, 0]]},
            {"path": "Body", "property": "sprite", "keys": [[0, "sprites/b.svg"]]},
            {"path": "Body", "property": "visible", "keys": [[0, 1], [0.9, 0]]}]})");
        content.Write("animations/fall.json", R"({"length": 0.5, "holdLastFrame": true, "tracks": [
            {"path": "", "property": "rotation", "keys": [[0, 0], [0.5, 90]]}]})");
        content.Write("animations/breathe.json", R"({"length": 1, "loop": true, "tracks": [
            {"path": "Body", "property": "scale", "keys": [[0, 1, 1], [0.5, 1, 2], [1, 1, 1]]}]})");
        content.Write("templates/fighter.json", R"({"name": "Fighter", "transform": {"position": [1, 1]}, "components": [
            {"type": "Animator", "idle": "animations/breathe.json",
             "triggers": {"attack": "animations/lunge.json", "death": "animations/fall.json"}}],
            "children": [{"name": "Body", "transform": {"position": [0, 2]},
                          "components": [{"type": "SpriteDisplay", "sprite": "sprites/a.svg"}]}]})");
        Template t;
        ASSERT_EQ(world.engine().assets().LoadTemplate("templates/fighter.json", t), "");
        fighter = world.engine().Instantiate(t);
        animator = fighter->GetComponent<Animator>();
        body = fighter->FindChild("Body");
        display = body->GetComponent<SpriteDisplay>();
    }
    TempDir content;
    TestWorld world{content.str()};
    SceneObject* fighter = nullptr;
    SceneObject* body = nullptr;
    Animator* animator = nullptr;
    SpriteDisplay* display = nullptr;
};

TEST_F(AnimatorTest, AClipPlaysRelativeToWhereItStartedAndRestsWhenItEnds) {
    world.Run(0.25);  // the idle clip breathes
    EXPECT_EQ(animator->playing(), "idle");
    // Halfway between the keys 1 at 0 seconds and 2 at 0.5 seconds. The tolerance allows for whole
    // frames.
    EXPECT_NEAR(body->localScale.y, 1.5f, 0.05f);
    animator->SetTrigger("attack");
    EXPECT_EQ(body->localScale.y, 1);  // the idle pose is put back first
    world.Run(0.5);
    // The offset peaks at 2 here and is added to Body's starting x of 0; y keeps the template's 2.
    EXPECT_NEAR(body->localPosition.x, 2, 0.05f);
    EXPECT_EQ(body->localPosition.y, 2);
    EXPECT_NEAR(display->color.a, 0.5f, 0.05f);
    EXPECT_EQ(display->sprite.path, "sprites/b.svg");
    EXPECT_TRUE(display->enabled);  // visibility steps at its keys instead of fading out halfway
    // Now at 0.91 seconds, just past the visibility key at 0.9.
    world.Run(0.41);
    EXPECT_FALSE(display->enabled);
    body->localPosition.y = 3;  // code may still move the object while a clip plays
    // Now at 1.11 seconds, past the clip's length of 1, so idle has taken over. Only the clip's
    // own offset is taken back, which is why the y of 3 set above survives.
    world.Run(0.2);
    EXPECT_EQ(animator->playing(), "idle");
    EXPECT_TRUE(display->enabled);
    EXPECT_EQ(body->localPosition.x, 0);
    EXPECT_EQ(body->localPosition.y, 3);
    EXPECT_EQ(display->color.a, 1);
    EXPECT_EQ(display->sprite.path, "sprites/a.svg");
}

TEST_F(AnimatorTest, AHeldClipStaysOnItsLastFrameAndAnUnknownTriggerDoesNothing) {
    animator->SetTrigger("death");
    // Four times the clip's length: without holdLastFrame the idle clip would have returned by
    // now.
    world.Run(2);
    EXPECT_EQ(animator->playing(), "death");
    EXPECT_EQ(fighter->localRotation, 90);
    // No clip belongs to this name, so the held pose stays, yet the history still records the
    // call.
    animator->SetTrigger("dance");
    world.Run(0.1);
    EXPECT_EQ(animator->playing(), "death");
    EXPECT_EQ(animator->triggerHistory(), (std::vector<std::string>{"death", "dance"}));
}

TEST_F(AnimatorTest, BrokenClipsAreRefusedWithTheirFileAndTrack) {
    content.Write("animations/bad.json", R"({"length": 1, "tracks": [{"property": "wobble", "keys": [[0, 1]]}]})");
    AnimationRef clip;
    // The loader returns its complaint as text; the check looks for a part of it, so more may
    // surround it.
    const std::string error = world.engine().assets().LoadAnimation("animations/bad.json", clip);
    EXPECT_NE(error.find("animations/bad.json: tracks[0]: unknown property \"wobble\""), std::string::npos) << error;
}

}  // namespace
}  // namespace pd::test
