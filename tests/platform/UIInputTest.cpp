// Presses, typed text and drags reaching the UI through the timed input of a script.
#include "platform/ScriptPlayer.h"
#include "platform/UISystem.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

// Counts the calls a button or a field makes, and records drags.
class Receiver : public Script, public DragHandler {
public:
    // Raised by any binding to Clicked, whether it hangs on a button's click or on a field's end
    // of editing.
    int clicks = 0;
    std::string lastArg;
    std::vector<DragEvent> drags;
    std::vector<std::string> dragKinds;
    // Gives the methods the names under which FindMethod finds them when a test builds a Binding.
    static void Describe(TypeBuilder<Receiver>& t) { t.Method("Clicked", &Receiver::Clicked).Method("Named", &Receiver::Named); }
    void Clicked() { ++clicks; }
    void Named(const std::string& arg) { lastArg = arg; }
    // The comma joins two pushes into one statement; each handler fills both vectors, so an index
    // means the same event in drags and dragKinds.
    void OnBeginDrag(const DragEvent& e) override { drags.push_back(e), dragKinds.push_back("begin"); }
    void OnDrag(const DragEvent& e) override { drags.push_back(e), dragKinds.push_back("drag"); }
    void OnEndDrag(const DragEvent& e) override { drags.push_back(e), dragKinds.push_back("end"); }
};

class UIInputTest : public ::testing::Test {
protected:
    // The type has to be registered before MakeButton or a test looks up "TestReceiver", since the
    // result of Find is dereferenced at once.
    void SetUp() override {
        Types().Add<Receiver>("TestReceiver");
        canvas = world.CreateCanvas();
        receiver = world.Add<Receiver>(world.Create("Receiver"));
    }
    // With anchors and pivot at zero, r is simply an offset from the parent's origin plus a size.
    // Without a parent the box goes on the canvas, so r is then in canvas pixels.
    SceneObject* Box(const std::string& name, Rect r, SceneObject* parent = nullptr) {
        SceneObject* o = world.Create(name, parent ? parent : canvas);
        RectTransform rt;
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.pos = {r.x, r.y};
        rt.size = {r.w, r.h};
        o->rect = rt;
        return o;
    }
    // The image shares the object with the button, and the binding leads to the fixture's
    // receiver, so a press that gets through shows up as one more in receiver->clicks.
    UIButton* MakeButton(const std::string& name, Rect r) {
        SceneObject* o = Box(name, r);
        world.Add<UIImage>(o);
        auto* b = world.Add<UIButton>(o);
        Binding call;
        call.target = receiver;
        call.method = Types().Find("TestReceiver")->FindMethod("Clicked");
        b->onClick.push_back(call);
        return b;
    }
    // Runs the script for the given time. The hook holds a reference to the local player, so it
    // must be cleared before returning or the next frame would call into a dead object. A failed
    // ASSERT inside the lambda leaves only the lambda, and the run goes on.
    void Play(const std::string& script, double seconds) {
        ScriptPlayer player;
        ASSERT_EQ(player.Parse(script, "test.txt"), "");
        world.engine().beforeInput = [&] { ASSERT_TRUE(player.Feed(world.engine())) << player.error(); };
        world.Run(seconds);
        world.engine().beforeInput = nullptr;
    }
    TestWorld world;
    SceneObject* canvas = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(UIInputTest, AScriptedClickReachesTheButtonsBindingButADisabledButtonIgnoresIt) {
    UIButton* button = MakeButton("Button", {100, 100, 200, 80});
    world.Add<UIImage>(Box("Icon", {10, 10, 50, 50}, button->sceneObject()));  // a picture on the button
    Play("0.1 click Canvas/Button\n0.2 click Canvas/Button/Icon\n", 0.3);
    // One click aimed at the button and one at the picture on it: the child passes its press on to
    // the button's binding.
    EXPECT_EQ(receiver->clicks, 2);
    button->interactable = false;
    Play("0.1 click Canvas/Button\n", 0.2);
    EXPECT_EQ(receiver->clicks, 2);
    // Enabled again first, so that being inactive is the only thing left that can stop the next
    // click.
    button->interactable = true;
    button->sceneObject()->SetActive(false);
    Play("0.1 click Canvas/Button\n", 0.2);
    EXPECT_EQ(receiver->clicks, 2);
}

TEST_F(UIInputTest, AnImageInFrontCatchesThePressUnlessItLetsPressesThrough) {
    MakeButton("Button", {100, 100, 200, 80});
    // Created after the button on the same canvas and as large as the canvas, so it lies in front
    // of the button wherever the script clicks.
    SceneObject* cover = Box("Cover", {0, 0, 1280, 720});
    auto* image = world.Add<UIImage>(cover);
    Play("0.1 click Canvas/Button\n", 0.2);
    EXPECT_EQ(receiver->clicks, 0);
    image->raycastTarget = false;  // a fade overlay, say
    Play("0.1 click Canvas/Button\n", 0.2);
    EXPECT_EQ(receiver->clicks, 1);
}

TEST_F(UIInputTest, APartOfAButtonCutAwayByAMaskCannotBePressed) {
    SceneObject* window = Box("Window", {100, 100, 200, 200});
    world.Add<UIMask>(window);
    UIButton* button = MakeButton("Wide", {0, 0, 600, 100});
    // Passing false keeps the local rect, so the button moves with its new parent: it now spans x
    // 100 to 700 and y 100 to 200 on the canvas, while the window ends at x 300.
    button->sceneObject()->SetParent(window, false);
    world.engine().input().AddPointer({PointerEvent::Type::Down, {150, 150}});
    world.engine().input().AddPointer({PointerEvent::Type::Up, {150, 150}});
    // x 500 is inside the button's own rect but beyond the mask's edge at 300, so this second
    // press must not count.
    world.engine().input().AddPointer({PointerEvent::Type::Down, {500, 150}});
    world.engine().input().AddPointer({PointerEvent::Type::Up, {500, 150}});
    world.Frames(1);
    EXPECT_EQ(receiver->clicks, 1);
}

TEST_F(UIInputTest, TypedTextGoesIntoTheFocusedFieldWithinItsLimit) {
    SceneObject* o = Box("Field", {100, 300, 400, 60});
    world.Add<UIImage>(o);
    auto* field = world.Add<UIInputField>(o);
    field->textLabel = world.Add<UIText>(Box("Label", {0, 0, 400, 60}, o));
    // Five letters of the first text fit, then only the "!" of "!?", which makes six.
    field->characterLimit = 6;
    Binding done;
    done.target = receiver;
    done.method = Types().Find("TestReceiver")->FindMethod("Clicked");
    field->onEndEdit.push_back(done);
    Play("0.1 text ignored before focus\n0.2 click Canvas/Field\n0.3 text Вітер\n0.4 text !?\n", 0.5);
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(field->text, "Вітер!");  // six characters, even though Cyrillic letters take two bytes
    Play("0.1 key Backspace\n", 0.2);
    EXPECT_EQ(field->text, "Вітер");
    EXPECT_EQ(field->textLabel->text, "Вітер");
    Play("0.1 key Return\n", 0.2);
    EXPECT_FALSE(field->focused());
    // Clicked is bound only to onEndEdit here, so the count of one comes from Return; neither
    // focusing the field nor typing called it.
    EXPECT_EQ(receiver->clicks, 1);
}

TEST_F(UIInputTest, ADragReportsWhereItBeganAndWhereThePointerIs) {
    SceneObject* page = Box("Page", {0, 200, 1280, 300});
    world.Add<UIImage>(page);
    auto* swiper = world.Add<Receiver>(page);
    Play("0.1 drag Canvas/Page -300\n", 0.5);
    // At least a begin, one move and an end; the number of moves between is left open. It also
    // guards the front() and back() calls below, which need a filled vector.
    ASSERT_GE(swiper->drags.size(), 3u);
    EXPECT_EQ(swiper->dragKinds.front(), "begin");
    EXPECT_EQ(swiper->dragKinds.back(), "end");
    // The press point stays at the centre of the page, x 0 + 1280 / 2 = 640 and y 200 + 300 / 2 =
    // 350, in every event of the drag.
    for (const DragEvent& e : swiper->drags) {
        EXPECT_FLOAT_EQ(e.pressX, 640);
        EXPECT_FLOAT_EQ(e.pressY, 350);
    }
    // The script's -300 is a horizontal distance: 640 - 300 = 340.
    EXPECT_FLOAT_EQ(swiper->drags.back().currentX, 340);
    EXPECT_EQ(receiver->clicks, 0);
}

TEST_F(UIInputTest, AScriptLineThatNamesNoObjectStopsWithItsLineNumber) {
    ScriptPlayer player;
    ASSERT_EQ(player.Parse("# comment\n0.1 click Canvas/Missing\n", "menu.txt"), "");
    world.engine().beforeInput = [&] { player.Feed(world.engine()); };
    world.Run(0.2);
    EXPECT_EQ(player.error(), "menu.txt:2: no object \"Canvas/Missing\" in the loaded scenes");
    EXPECT_NE(ScriptPlayer().Parse("1 jump Canvas/A\n", "x.txt").find("x.txt:1: unknown command \"jump\""), std::string::npos);
    EXPECT_NE(ScriptPlayer().Parse("2 key A\n1 key S\n", "x.txt").find("x.txt:2: the times must not go backwards"), std::string::npos);
}

}  // namespace
}  // namespace pd::test
