// The engine's order of events, timed routines on the fixed-step clock, removal, copying with
// references, finding and the random ranges.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace pd::test {
namespace {

// Runs small scenes frame by frame and checks what the scripts in them record. Probe scripts write
// their hooks into this one shared list and keep the resume frames of their timed routines in
// their own steps. A test builds its probes, advances the world by frames or seconds, then
// compares both records with the expected order. The list is global so that a probe's last entry
// can still be read after the probe is gone, which is why it must be emptied before a test starts.
std::vector<std::string> g_events;

// Writes each hook it receives into g_events, prefixed with its label.
class Probe : public Script {
public:
    // Described as a field, so a copy logs under its original's label and a scene file can set it.
    std::string label;
    Ref<SceneObject> point;    // a reference that copies should remap
    Ref<SceneObject> outside;  // a reference that copies should keep
    Ref<Probe> pointProbe;
    // Left out of Describe, so a copy starts again at 0 and logs its own first Update.
    int updates = 0;
    // Lists what Instantiate carries over and what scene JSON may set. A member that is missing
    // here keeps its default in a copy.
    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label).Field("point", &Probe::point).Field("outside", &Probe::outside).Field("pointProbe", &Probe::pointProbe);
    }
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    // Logs the first call alone, so expected lists stay the same length however many frames a test
    // runs.
    void Update() override {
        if (updates++ == 0) g_events.push_back(label + ".Update");
    }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }

    // Records the frame on which each step of a timed routine runs.
    std::vector<int64_t> steps;
    // Calling this only creates the routine; StartRoutine begins the body. A routine refused by an
    // inactive object therefore leaves steps empty, without even the -1.
    Routine WaitThenMark(double seconds, int times = 1) {
        steps.push_back(-1);  // the body runs at once up to its first wait
        for (int i = 0; i < times; ++i) {
            co_await WaitSeconds(seconds);
            // With 60 frames to the second, two waits of 1 s started before frame 1 record 60 and
            // 120.
            steps.push_back(Engine::Current().frameCount());
        }
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives the previous test, so its entries would otherwise show up in this one.
        g_events.clear();
        Types().Add<Probe>("TestProbe");
    }
    Probe* MakeProbe(const std::string& label, SceneObject* parent = nullptr, bool active = true) {
        SceneObject* o = world.Create(label, parent);
        // Awake runs as soon as an active object gets its script. Switching the object off first
        // holds Awake back until the label is set; otherwise the event would read ".Awake" with no
        // name.
        o->SetActive(false);
        auto* p = world.Add<Probe>(o);
        p->label = label;
        // For an active probe this call runs Awake, so the event is already in the list when
        // MakeProbe returns.
        o->SetActive(active);
        return p;
    }
    TestWorld world;
};

TEST_F(EngineTest, CopyIsAwakeBeforeInstantiateReturnsAndStartsNextFrame) {
    Probe* original = MakeProbe("original");
    // Lets the original log its Start and first Update, so that whatever appears after the clear
    // comes from the copy.
    world.Frames(1);
    g_events.clear();
    SceneObject* copy = world.engine().Instantiate(original->sceneObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"original.Awake"}));  // the copy carries the label
    world.Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"original.Awake", "original.Start", "original.Update"}));
}

TEST_F(EngineTest, StartComesBeforeTheFirstUpdateAndInactiveObjectsWaitForActivation) {
    MakeProbe("a");
    Probe* sleeper = MakeProbe("b", nullptr, false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake"}));
    // Two frames still give one a.Update, because Probe logs its first one alone.
    world.Frames(2);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.Start", "a.Update"}));
    g_events.clear();
    // Awake runs inside this call, while Start waits for the next frame.
    sleeper->sceneObject()->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"b.Awake"}));
    world.Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"b.Awake", "b.Start", "b.Update"}));
}

TEST_F(EngineTest, ASecondWaitEndsOnTheFirstFrameAtOrPastOneSecond) {
    Probe* p = MakeProbe("p");
    p->StartRoutine(p->WaitThenMark(1.0, 2));
    EXPECT_EQ(p->steps, (std::vector<int64_t>{-1}));
    // 59 frames are 59/60 s, about 0.983, just short of the wait.
    world.Frames(59);
    EXPECT_EQ(p->steps.size(), 1u);
    world.Frames(1);
    EXPECT_EQ(p->steps, (std::vector<int64_t>{-1, 60}));
    // The second wait counts from frame 60, so it must end on 120 exactly, with no frame lost to
    // rounding.
    world.Frames(60);
    EXPECT_EQ(p->steps, (std::vector<int64_t>{-1, 60, 120}));
}

TEST_F(EngineTest, WaitsOfZeroOrLessEndOnTheNextFrame) {
    Probe* p = MakeProbe("p");
    p->StartRoutine(p->WaitThenMark(0));
    p->StartRoutine(p->WaitThenMark(-2));
    world.Frames(1);
    // Both bodies ran up to their wait at once, hence two -1 entries before the two resumes on
    // frame 1.
    EXPECT_EQ(p->steps, (std::vector<int64_t>{-1, -1, 1, 1}));
}

TEST_F(EngineTest, RoutinesEndWithDeactivationAndStopAllRoutines) {
    Probe* hidden = MakeProbe("hidden");
    Probe* stopped = MakeProbe("stopped");
    hidden->StartRoutine(hidden->WaitThenMark(1.0));
    stopped->StartRoutine(stopped->WaitThenMark(1.0));
    // Half a second leaves both routines in the middle of their 1 s wait.
    world.Run(0.5);
    hidden->sceneObject()->SetActive(false);
    stopped->StopAllRoutines();
    hidden->sceneObject()->SetActive(true);  // coming back does not revive the routine
    // Far longer than the wait had left; a routine still alive would add a second step.
    world.Run(2);
    EXPECT_EQ(hidden->steps.size(), 1u);
    EXPECT_EQ(stopped->steps.size(), 1u);
}

TEST_F(EngineTest, ARoutineCannotStartOnAnInactiveObject) {
    Probe* p = MakeProbe("p", nullptr, false);
    p->StartRoutine(p->WaitThenMark(0.1));
    world.Run(1);
    EXPECT_TRUE(p->steps.empty());
}

TEST_F(EngineTest, DelayedDestroyRemovesTheObjectWhenItsTimeRunsOut) {
    Probe* p = MakeProbe("p");
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<SceneObject> object(p->sceneObject());
    world.engine().Destroy(object.get(), 5);
    // 299 frames are about 4.98 s, one frame short of the delay.
    world.Frames(299);
    EXPECT_TRUE(object);
    world.Frames(1);  // frame 300: 5 s
    EXPECT_FALSE(object);
    EXPECT_EQ(g_events.back(), "p.OnDestroy");
}

TEST_F(EngineTest, AnObjectDueForRemovalResumesNoRoutineThatFrame) {
    Probe* p = MakeProbe("p");
    p->StartRoutine(p->WaitThenMark(5.0));
    world.engine().Destroy(p->sceneObject(), 5);
    // The probe is destroyed at 5 s, so the check afterwards reads the shared list and not p.
    world.Run(6);
    // The wait and the removal end on the same frame; the removal wins.
    EXPECT_EQ(g_events.back(), "p.OnDestroy");
}

TEST_F(EngineTest, DestroyNowWaitsForTheEndOfTheFrameAndRemovesChildren) {
    Probe* parent = MakeProbe("parent");
    Probe* child = MakeProbe("child", parent->sceneObject());
    // Follows the child, to show that destroying the parent takes its descendants along.
    Ref<Probe> childRef(child);
    world.engine().Destroy(parent->sceneObject());
    EXPECT_TRUE(childRef);                                        // still there in this frame
    EXPECT_EQ(world.engine().FindObjectOfType<Probe>(), nullptr);  // but no longer found
    world.Frames(1);
    EXPECT_FALSE(childRef);
}

TEST_F(EngineTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    Probe* root = MakeProbe("root");
    Probe* point = MakeProbe("point", root->sceneObject());
    SceneObject* elsewhere = world.Create("elsewhere");
    root->point = point->sceneObject();
    root->pointProbe = point;
    root->outside = elsewhere;
    root->sceneObject()->localPosition = {2, 3, 0};

    SceneObject* parent = world.Create("parent");
    parent->localPosition = {10, 0, 0};
    SceneObject* copy = world.engine().Instantiate(root->sceneObject(), parent);
    auto* copied = copy->GetComponent<Probe>();
    ASSERT_NE(copied, nullptr);
    // The original's point is its first child, so the copy's must be its own first child and not
    // the original's.
    EXPECT_EQ(copied->point.get(), copy->GetChild(0));
    EXPECT_EQ(copied->pointProbe.get(), copy->GetChild(0)->GetComponent<Probe>());
    EXPECT_EQ(copied->outside.get(), elsewhere);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_FLOAT_EQ(copy->position().x, 2);  // the copy keeps the original's world position
    // World x 2 under a parent at x 10 gives a local x of 2 - 10 = -8.
    EXPECT_FLOAT_EQ(copy->localPosition.x, -8);
}

TEST_F(EngineTest, OnlyTheObjectItselfSurvivesWhenItIsNotARoot) {
    SceneObject* holder = world.Create("Holder");
    Probe* box = MakeProbe("box", holder);
    world.engine().DontDestroyOnLoad(box->sceneObject());
    EXPECT_EQ(box->sceneObject()->parent(), nullptr);
    EXPECT_EQ(holder->childCount(), 0);
    // The warning names the path the object had before it was detached.
    EXPECT_TRUE(world.device().Logged("DontDestroyOnLoad: Holder/box is not a root object; it leaves its parent to survive"));
}

TEST_F(EngineTest, FindingSkipsInactiveObjects) {
    Probe* shown = MakeProbe("shown");
    shown->sceneObject()->tag = "Thing";
    Probe* hidden = MakeProbe("hidden");
    hidden->sceneObject()->tag = "Thing";
    // Active itself but under a hidden parent, so it must be skipped as well.
    MakeProbe("child", hidden->sceneObject());
    hidden->sceneObject()->SetActive(false);
    EXPECT_EQ(world.engine().FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(world.engine().FindAllWithTag("Thing"), (std::vector<SceneObject*>{shown->sceneObject()}));
    EXPECT_EQ(world.engine().FindWithTag("Nothing"), nullptr);
}

TEST_F(EngineTest, SetAsLastSiblingAndSetParentKeepWorldPosition) {
    SceneObject* list = world.Create("list");
    SceneObject* a = world.Create("a", list);
    SceneObject* b = world.Create("b", list);
    // Moves a from index 0 to index 1, so b takes the first place.
    a->SetAsLastSibling();
    EXPECT_EQ(list->GetChild(0), b);
    EXPECT_EQ(list->GetChild(1), a);

    SceneObject* mover = world.Create("mover");
    mover->localPosition = {1, 1, 0};
    SceneObject* holder = world.Create("holder");
    holder->localPosition = {4, -2, 0};
    holder->localScale = {2, 2, 1};
    mover->SetParent(holder, true);
    EXPECT_FLOAT_EQ(mover->position().x, 1);
    EXPECT_FLOAT_EQ(mover->position().y, 1);
    // World x 1 under a holder at x 4 with scale 2 gives (1 - 4) / 2 = -1.5.
    EXPECT_FLOAT_EQ(mover->localPosition.x, -1.5f);
}

TEST(RandomTest, IntegerRangesExcludeTheTopAndFloatRangesStayInside) {
    Random::Seed(7);
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawMin |= v == 0;
        // The top value that can come up is 2, since 3 is excluded.
        sawTop |= v == 2;
        const float f = Random::Range(1.4f, 2.6f);
        ASSERT_GE(f, 1.4f);
        ASSERT_LE(f, 2.6f);
    }
    EXPECT_TRUE(sawMin && sawTop);
    EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range gives its start
    // The same seed must give the same first number again.
    Random::Seed(99);
    const int first = Random::Range(0, 1000000);
    Random::Seed(99);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

}  // namespace
}  // namespace pd::test

namespace pd::test {
namespace {

TEST(EngineSceneTest, ASceneChangeEndsTheRoutinesOfTheOldSceneOnly) {
    g_events.clear();
    Types().Add<Probe>("TestProbe");
    // No fixture here, because the scene files must exist before the world opens their folder.
    // Declared before the world, the folder also outlives it.
    TempDir content;
    // The order in this list gives the scene indices: One is 0 and Two is 1.
    content.Write("scenes/index.json", R"(["One", "Two"])");
    content.Write("scenes/One.json", R"({"objects": [{"name": "Stays", "components": [{"type": "TestProbe", "label": "stays"}]},
                                                    {"name": "Goes", "components": [{"type": "TestProbe", "label": "goes"}]}]})");
    content.Write("scenes/Two.json", R"({"objects": []})");
    TestWorld world(content.str());
    world.Load("One");
    auto* stays = world.engine().FindByPath("Stays")->GetComponent<Probe>();
    auto* goes = world.engine().FindByPath("Goes")->GetComponent<Probe>();
    world.engine().DontDestroyOnLoad(stays->sceneObject());
    stays->StartRoutine(stays->WaitThenMark(1.0));
    goes->StartRoutine(goes->WaitThenMark(1.0));
    world.Run(0.5);
    world.engine().RequestSceneLoad("Two");
    // The request takes effect within a frame, not inside the call.
    world.Frames(1);
    EXPECT_EQ(world.engine().activeSceneName(), "Two");
    EXPECT_EQ(world.engine().activeSceneIndex(), 1);
    EXPECT_EQ(g_events.back(), "goes.OnDestroy");
    // Takes both routines past their 1 s wait, which was half over when the scene changed.
    world.Run(1);
    // Makes sure a probe is left before the raw pointer to the survivor is read.
    ASSERT_NE(world.engine().FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(stays->steps.size(), 2u);  // the survivor's routine ran on
}

}  // namespace
}  // namespace pd::test
