// What the player sees: frames drawn headless, written as screenshots and read back pixel by
// pixel. Drawing order, the battle camera, mirroring and turning, hidden objects, image fills,
// button looks, labels, the caret of a focused field and sprite files that will not load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

#include "platform/DrawnImage.h"
#include "platform/Presenter.h"
#include "support/TestWorld.h"

namespace pd {
// Builds small scenes in a TestWorld, draws them through a presenter, saves the frame as a PNG and
// compares the reloaded pixels with expected colours. Most tests walk a table of cases, and since
// the cases of a test share one world, each switches its objects off before the next begins.
// Drawing does not advance the engine's clock; a test that depends on time has to run frames
// itself. This printer has to stay in the namespace that holds DrawnImage, where googletest looks
// it up to show colours in failure messages.
inline void PrintTo(const DrawnImage::Pixel& p, std::ostream* os) {
    *os << "rgb(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ")";
}
}  // namespace pd

namespace pd::test {
namespace {

using Pixel = DrawnImage::Pixel;
// Black is also the colour of a frame with nothing drawn on it, so it stands for "not covered" in
// the tables below.
constexpr Pixel kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

// Given to both the world and the presenter, so a sprite path checked by the one leads to the same
// file for the other.
std::string FixtureDir() { return std::string(PD_SOURCE_CONTENT_DIR) + "/../tests/fixtures/render"; }

// Compares colour per channel and leaves alpha out. The tolerance absorbs rounding in blending:
// full red at half alpha over black is 127.5, which a test expects as 128.
bool Near(Pixel a, Pixel b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Pixels of the frame that are not black.
int CountLit(const DrawnImage& image) {
    int n = 0;
    // Tolerance 0 makes even a pixel of brightness 1 count as lit, so a result of 0 means a fully
    // black frame.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += !Near(image.At(x, y), kBlack, 0);
    return n;
}

class RenderFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        presenter = CreateSdlPresenter(true, FixtureDir(), error);
        ASSERT_TRUE(presenter) << error;
    }

    // The asset call returns an error text, empty on success. EXPECT is used because googletest's
    // ASSERT macros cannot return from a function that has a result. The picture itself is not
    // proved good here: broken.svg passes this check and fails when it is drawn.
    Sprite LoadSprite(const std::string& file) {
        Sprite s;
        EXPECT_EQ(world.engine().assets().LoadSprite("sprites/" + file, s), "");
        return s;
    }
    // The new object stays at its parent's origin, so sprites added to one parent overlap. A null
    // parent makes it a root object.
    SpriteDisplay* AddSprite(SceneObject* parent, const std::string& file, int order = 0) {
        SceneObject* o = world.Create(file, parent);
        auto* s = world.Add<SpriteDisplay>(o);
        s->sprite = LoadSprite(file);
        s->order = order;
        return s;
    }
    // A UI object at canvas pixels (x, y) of size w x h, top-left anchored.
    SceneObject* AddPanel(SceneObject* parent, float x, float y, float w, float h) {
        SceneObject* o = world.Create("Panel", parent);
        RectTransform r;
        // With both anchors on one point, size is the panel's real size whatever its parent
        // measures. pos counts from the parent's top-left corner with y growing downwards, so a
        // panel at (300, 0) inside one at (100, 100) starts at canvas point (400, 100).
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.pos = {x, y};
        r.size = {w, h};
        o->rect = r;
        return o;
    }
    // Draws the world as it stands and goes through a real PNG, overwriting the same file on each
    // call. The size checks matter to the callers: at 1280 x 720 a canvas pixel is an image pixel,
    // and the world's origin falls on (640, 360).
    DrawnImage Shoot() {
        presenter->Draw(world.engine());
        const std::string path = out.str() + "/frame.png";
        EXPECT_EQ(presenter->SaveScreenshot(path), "");
        DrawnImage image;
        EXPECT_EQ(DrawnImage::Load(path, image), "");
        EXPECT_EQ(image.width(), 1280);
        EXPECT_EQ(image.height(), 720);
        return image;
    }

    // Members are destroyed in reverse order, so the presenter goes before the world it draws.
    TestWorld world{FixtureDir()};
    std::unique_ptr<Presenter> presenter;
    TempDir out;
};

TEST_F(RenderFrameTest, HigherOrderCoversLowerAndEqualOrdersKeepHierarchyOrder) {
    struct Case {
        int redOrder, blueOrder;
        bool redFirst;  // red comes before blue in the hierarchy
        Pixel front;
    };
    // The order number decides first and the hierarchy breaks ties. In the fourth case blue comes
    // first in the hierarchy yet lies in front, because 2 is above -5.
    const Case cases[] = {
        {1, 0, true, kRed}, {1, 0, false, kRed}, {0, 1, true, kBlue}, {-5, 2, false, kBlue},
        {0, 0, true, kBlue}, {0, 0, false, kRed},  // the later one in the hierarchy is in front
    };
    for (const Case& c : cases) {
        SceneObject* root = world.Create("Row");
        if (c.redFirst) {
            AddSprite(root, "red.svg", c.redOrder);
            AddSprite(root, "blue.svg", c.blueOrder);
        } else {
            AddSprite(root, "blue.svg", c.blueOrder);
            AddSprite(root, "red.svg", c.redOrder);
        }
        // Both sprites cover the centre, and the front one is opaque, so its colour must match
        // exactly.
        EXPECT_EQ(Shoot().At(640, 360), c.front) << "red " << c.redOrder << ", blue " << c.blueOrder << ", red first " << c.redFirst;
        // Objects stay in the world until the test ends; left active, this row would mix with the
        // next one.
        root->SetActive(false);
    }
}

TEST_F(RenderFrameTest, WorldCameraPlacesScalesTurnsAndMirrorsSprites) {
    // A 2 x 1 sprite, red on its left half and blue on its right; 72 canvas pixels per world unit.
    struct Case {
        const char* what;
        // Changes the sprite's state just before the frame is drawn. The parent is handed over
        // too, for cases where an inherited scale matters.
        std::function<void(SceneObject& parent, SceneObject& sprite, SpriteDisplay& display)> setUp;
        std::vector<std::pair<Vector2, Pixel>> samples;  // canvas point, expected colour
    };
    // Unchanged, the sprite covers x 568 to 712 and y 324 to 396 around (640, 360), so samples
    // such as 566 and 714 lie just outside it. World y points up while canvas y points down:
    // position (2, -1) puts the centre at 640 + 144 = 784 and 360 + 72 = 432. A quarter turn
    // counter-clockwise brings the left, red half to the bottom.
    const std::vector<Case> cases = {
        {"at the origin", [](SceneObject&, SceneObject&, SpriteDisplay&) {},
         {{{600, 360}, kRed}, {{680, 360}, kBlue}, {{566, 360}, kBlack}, {{714, 360}, kBlack}, {{640, 322}, kBlack}, {{640, 398}, kBlack}}},
        {"moved right and down", [](SceneObject&, SceneObject& s, SpriteDisplay&) { s.localPosition = {2, -1, 0}; },
         {{{760, 432}, kRed}, {{808, 432}, kBlue}, {{640, 360}, kBlack}}},
        {"mirrored by a negative scale", [](SceneObject&, SceneObject& s, SpriteDisplay&) { s.localScale = {-1, 1, 1}; },
         {{{600, 360}, kBlue}, {{680, 360}, kRed}}},
        {"mirrored by flipX", [](SceneObject&, SceneObject&, SpriteDisplay& d) { d.flipX = true; },
         {{{600, 360}, kBlue}, {{680, 360}, kRed}}},
        {"flipX undoing a negative scale",
         [](SceneObject&, SceneObject& s, SpriteDisplay& d) {
             // The negative scale and flipX each mirror the picture once, so together they must
             // give the unmirrored one.
             s.localScale = {-1, 1, 1};
             d.flipX = true;
         },
         {{{600, 360}, kRed}, {{680, 360}, kBlue}}},
        {"turned a quarter counter-clockwise", [](SceneObject&, SceneObject& s, SpriteDisplay&) { s.localRotation = 90; },
         {{{640, 400}, kRed}, {{640, 320}, kBlue}, {{600, 360}, kBlack}, {{680, 360}, kBlack}}},
        {"doubled", [](SceneObject&, SceneObject& s, SpriteDisplay&) { s.localScale = {2, 2, 1}; },
         {{{500, 360}, kRed}, {{780, 360}, kBlue}, {{600, 295}, kRed}, {{600, 285}, kBlack}}},
        {"inside a half-scale parent, two units along it",
         [](SceneObject& p, SceneObject& s, SpriteDisplay&) {
             // The parent's scale shrinks the offset as well as the size. Two units along become
             // one, so the centre is at 640 + 72 = 712, and the sprite is 72 pixels wide, from 676
             // to 748.
             p.localScale = {0.5f, 0.5f, 1};
             s.localPosition = {2, 0, 0};
         },
         {{{694, 360}, kRed}, {{730, 360}, kBlue}, {{640, 360}, kBlack}, {{760, 360}, kBlack}}},
        {"tinted and half transparent", [](SceneObject&, SceneObject&, SpriteDisplay& d) { d.color = {1, 1, 1, 0.5f}; },
         {{{600, 360}, {128, 0, 0, 255}}, {{680, 360}, {0, 0, 128, 255}}}},
    };
    for (const Case& c : cases) {
        SceneObject* parent = world.Create("Parent");
        SpriteDisplay* d = AddSprite(parent, "halves.svg");
        // The height of 0 is not taken literally; the sprite still comes out one unit high.
        d->size = {2, 0};
        c.setUp(*parent, *d->sceneObject(), *d);
        const DrawnImage image = Shoot();
        for (auto& [at, colour] : c.samples)
            EXPECT_TRUE(Near(image.At(int(at.x), int(at.y)), colour))
                << c.what << " at (" << at.x << ", " << at.y << "): " << ::testing::PrintToString(image.At(int(at.x), int(at.y)));
        parent->SetActive(false);
    }
}

TEST_F(RenderFrameTest, HiddenObjectsDrawNothing) {
    // Each case hides the world sprite and the UI image together, so one count of lit pixels
    // covers both ways of drawing.
    const std::vector<std::pair<const char*, std::function<void(SceneObject& parent, SpriteDisplay&, SceneObject& panel)>>> cases = {
        {"inactive sprite object", [](SceneObject&, SpriteDisplay& d, SceneObject& panel) {
             d.sceneObject()->SetActive(false);
             panel.SetActive(false);
         }},
        {"inactive parent", [](SceneObject& p, SpriteDisplay&, SceneObject&) { p.SetActive(false); }},
        {"display switched off, image without a canvas", [](SceneObject&, SpriteDisplay& d, SceneObject& panel) {
             d.enabled = false;
             // Without a parent the image has no canvas above it, and that alone must keep it off
             // the screen.
             panel.SetParent(nullptr);
         }},
        {"zero height", [](SceneObject&, SpriteDisplay& d, SceneObject& panel) {
             // One zero axis is enough: the width stays 1 but no area is left.
             d.sceneObject()->localScale = {1, 0, 1};
             panel.localScale = {1, 0, 1};
         }},
        {"fully transparent", [](SceneObject&, SpriteDisplay& d, SceneObject& panel) {
             d.color.a = 0;
             panel.GetComponent<UIImage>()->color.a = 0;
         }},
        {"no sprite, image filled to nothing", [](SceneObject&, SpriteDisplay& d, SceneObject& panel) {
             d.sprite = {};
             // The method has to be set as well, because with "none" the amount is ignored and the
             // whole rectangle is drawn.
             panel.GetComponent<UIImage>()->fillMethod = "vertical";
             panel.GetComponent<UIImage>()->fillAmount = 0;
         }},
    };
    for (auto& [what, hide] : cases) {
        SceneObject* parent = world.Create("Parent");
        SpriteDisplay* d = AddSprite(parent, "red.svg");
        // The canvas hangs under the same parent as the sprite, so switching off that parent
        // reaches both.
        SceneObject* canvas = world.Create("Canvas", parent);
        world.Add<Canvas>(canvas);
        SceneObject* panel = AddPanel(canvas, 100, 100, 200, 100);
        world.Add<UIImage>(panel)->color = {0, 1, 0, 1};
        // Proves that the scene draws something at first; without it, an empty frame for any other
        // reason would pass the check below.
        EXPECT_GT(CountLit(Shoot()), 0) << what << ": visible before hiding";
        hide(*parent, *d, *panel);
        EXPECT_EQ(CountLit(Shoot()), 0) << what;
        parent->SetActive(false);
        // The case without a canvas has moved the panel out from under the parent, so it is
        // switched off separately.
        panel->SetActive(false);
    }
}

TEST_F(RenderFrameTest, HorizontalAndVerticalFillsCropFromTheirOrigin) {
    struct Case {
        const char* method;
        // For horizontal fills 0 starts at the left and 1 at the right; for vertical fills 0
        // starts at the bottom and 1 at the top.
        int origin;
        float amount;
        const char* sprite;     // "" for a plain rectangle
        // Measured from the left and from the top. A vertical fill of 0.25 from the bottom
        // therefore covers 0.75 to 1.
        float x0, x1, y0, y1;   // the covered part of the rectangle, in fractions
        Pixel colour;           // of the covered part
    };
    const Case cases[] = {
        {"horizontal", 0, 0.5f, "", 0, 0.5f, 0, 1, kGreen},
        {"horizontal", 1, 0.5f, "", 0.5f, 1, 0, 1, kGreen},
        {"vertical", 0, 0.25f, "", 0, 1, 0.75f, 1, kGreen},
        {"vertical", 1, 0.25f, "", 0, 1, 0, 0.25f, kGreen},
        {"none", 0, 0.3f, "", 0, 1, 0, 1, kGreen},
        {"horizontal", 0, 0, "", 0, 0, 0, 0, kGreen},
        // The picture is cropped, not squeezed: each half shows its own colour.
        {"horizontal", 0, 0.5f, "halves.svg", 0, 0.5f, 0, 1, kRed},
        {"horizontal", 1, 0.5f, "halves.svg", 0.5f, 1, 0, 1, kBlue},
    };
    const float rx = 100, ry = 120, rw = 400, rh = 200;
    for (const Case& c : cases) {
        SceneObject* canvas = world.CreateCanvas();
        UIImage* image = world.Add<UIImage>(AddPanel(canvas, rx, ry, rw, rh));
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        if (*c.sprite) image->sprite = LoadSprite(c.sprite);
        else image->color = {0, 1, 0, 1};
        const DrawnImage shot = Shoot();
        int wrong = 0;
        // The scan goes two pixels past the rectangle on each side, so paint that spills over an
        // edge is caught too.
        for (int y = int(ry) - 2; y < int(ry + rh) + 2; ++y)
            for (int x = int(rx) - 2; x < int(rx + rw) + 2; ++x) {
                // The upper bounds are excluded. Half of the 400 pixels from x 100 covers 100 to
                // 299, and 300 must already be black.
                const bool covered = x >= rx + rw * c.x0 && x < rx + rw * c.x1 && y >= ry + rh * c.y0 && y < ry + rh * c.y1;
                if (!Near(shot.At(x, y), covered ? c.colour : kBlack)) {
                    // Reports the first three wrong pixels and goes on counting, since a misplaced
                    // fill could otherwise print thousands of lines.
                    if (wrong++ < 3)
                        ADD_FAILURE() << c.method << " " << c.origin << " " << c.amount << " " << c.sprite << ": (" << x << ", " << y
                                      << ") is " << ::testing::PrintToString(shot.At(x, y));
                }
            }
        EXPECT_EQ(wrong, 0) << c.method << " " << c.origin << " " << c.amount << " " << c.sprite;
        canvas->SetActive(false);
    }
}

TEST_F(RenderFrameTest, PicturesStretchFitOrCoverTheirRect) {
    // A red square with a blue middle half, in a rect twice as wide as tall at (100, 100).
    struct Case {
        const char* mode;
        std::vector<std::pair<Vector2, Pixel>> samples;  // offsets inside the 400 x 200 rect
    };
    // Stretched, the blue part spans offsets 100 to 300 across and 50 to 150 down. Fitted, the
    // picture is a 200 x 200 square from x 100 to 300, with black on both sides. Covering, it
    // grows to 400 x 400 and loses 100 pixels at the top and at the bottom, so the blue part fills
    // the full height between x 100 and 300.
    const Case cases[] = {
        {"stretch", {{{200, 5}, kRed}, {{200, 100}, kBlue}, {{5, 100}, kRed}, {{120, 100}, kBlue}}},
        {"fit", {{{200, 5}, kRed}, {{200, 100}, kBlue}, {{50, 100}, kBlack}, {{350, 100}, kBlack}, {{105, 100}, kRed}}},
        {"cover", {{{200, 5}, kBlue}, {{200, 195}, kBlue}, {{50, 100}, kRed}, {{120, 100}, kBlue}}},
    };
    for (const Case& c : cases) {
        SceneObject* canvas = world.CreateCanvas();
        UIImage* image = world.Add<UIImage>(AddPanel(canvas, 100, 100, 400, 200));
        image->sprite = LoadSprite("target.svg");
        // At most one of the two flags is set; "stretch" is what remains when both are off.
        image->preserveAspect = std::string(c.mode) == "fit";
        image->cover = std::string(c.mode) == "cover";
        const DrawnImage shot = Shoot();
        for (auto& [at, colour] : c.samples) {
            const Pixel got = shot.At(int(100 + at.x), int(100 + at.y));
            EXPECT_TRUE(Near(got, colour)) << c.mode << " at +(" << at.x << ", " << at.y << "): " << ::testing::PrintToString(got);
        }
        canvas->SetActive(false);
    }
}

TEST_F(RenderFrameTest, MasksShowTheirDescendantsOnlyInsideTheirRect) {
    SceneObject* canvas = world.CreateCanvas();
    SceneObject* outer = AddPanel(canvas, 100, 100, 400, 200);
    world.Add<UIMask>(outer);
    // Unmasked it would span 50 to 350 on both axes. The mask cuts it to x 100 to 350 and y 100 to
    // 300, so (98, 102) is black and (348, 298) green.
    world.Add<UIImage>(AddPanel(outer, -50, -50, 300, 300))->color = {0, 1, 0, 1};  // spills out left and up
    // On the canvas this mask covers x 400 to 450 and y 100 to 200, inside the outer one.
    SceneObject* inner = AddPanel(outer, 300, 0, 50, 100);
    world.Add<UIMask>(inner);
    // Far larger than its mask on all sides, so the blue area shows the mask's own edges.
    world.Add<UIImage>(AddPanel(inner, -100, -100, 400, 400))->color = {0, 0, 1, 1};  // only inside both masks
    // Lies outside both masks and is drawn after them, so it would vanish if a mask stayed in
    // force beyond its own descendants.
    world.Add<UIImage>(AddPanel(canvas, 0, 400, 100, 100))->color = {1, 0, 0, 1};      // after the masks: whole
    const DrawnImage shot = Shoot();
    // Most points sit two pixels to one side of an edge, so a mask that is off by a few pixels
    // fails.
    const std::pair<Vector2, Pixel> samples[] = {
        {{102, 102}, kGreen}, {{98, 102}, kBlack}, {{102, 98}, kBlack}, {{348, 298}, kGreen}, {{352, 250}, kBlack},
        {{402, 102}, kBlue},  {{448, 198}, kBlue}, {{452, 150}, kBlack}, {{420, 202}, kBlack},
        {{2, 402}, kRed},     {{98, 498}, kRed},
    };
    for (auto& [at, colour] : samples)
        EXPECT_TRUE(Near(shot.At(int(at.x), int(at.y)), colour))
            << "(" << at.x << ", " << at.y << "): " << ::testing::PrintToString(shot.At(int(at.x), int(at.y)));
}

TEST_F(RenderFrameTest, RadialFillCoversItsShareClockwiseFromTwelve) {
    // Powers of two, so that a case can join the quarters it expects with | and the loop can test
    // one with &.
    enum Quarter { TopRight = 1, BottomRight = 2, BottomLeft = 4, TopLeft = 8 };
    struct Case {
        float amount;
        bool clockwise;
        const char* sprite;
        int covered;  // quarters
        Pixel colour;
    };
    // Starting from twelve, 0.25 is one quarter: top right when clockwise, top left otherwise.
    // Counter-clockwise 0.75 leaves the top right as the one empty quarter.
    const Case cases[] = {
        {0.25f, true, "", TopRight, kGreen},
        {0.25f, false, "", TopLeft, kGreen},
        {0.5f, true, "", TopRight | BottomRight, kGreen},
        {0.75f, false, "", TopLeft | BottomLeft | BottomRight, kGreen},
        {1.0f, true, "", TopRight | BottomRight | BottomLeft | TopLeft, kGreen},
        {0.25f, true, "halves.svg", TopRight, kBlue},  // the picture keeps its place under the pie
    };
    // The square spans 540 to 740 across and 260 to 460 down, and the pie turns around its centre.
    const float cx = 640, cy = 360, half = 100;
    for (const Case& c : cases) {
        SceneObject* canvas = world.CreateCanvas();
        UIImage* image = world.Add<UIImage>(AddPanel(canvas, cx - half, cy - half, 2 * half, 2 * half));
        image->fillMethod = "radial";
        image->fillAmount = c.amount;
        image->fillClockwise = c.clockwise;
        if (*c.sprite) image->sprite = LoadSprite(c.sprite);
        else image->color = {0, 1, 0, 1};
        const DrawnImage shot = Shoot();
        // Points spread over each quarter, clear of its edges, and points outside the square.
        const std::pair<Quarter, Vector2> quarters[] = {{TopRight, {1, -1}}, {BottomRight, {1, 1}}, {BottomLeft, {-1, 1}}, {TopLeft, {-1, -1}}};
        for (auto& [quarter, sign] : quarters)
            for (Vector2 p : {Vector2{50, 50}, Vector2{8, 90}, Vector2{90, 8}, Vector2{95, 95}}) {
                // The signs mirror one set of offsets into each quarter. Offset (8, 90) in the top
                // right becomes (648, 270), close to the twelve o'clock edge, and (95, 95) lies
                // near the corner, so the fill must reach the corners of the square and not stop
                // at a circle.
                const int x = int(cx + sign.x * p.x), y = int(cy + sign.y * p.y);
                const Pixel want = (c.covered & quarter) ? c.colour : kBlack;
                EXPECT_TRUE(Near(shot.At(x, y), want, 8)) << c.amount << (c.clockwise ? " clockwise " : " counter-clockwise ") << c.sprite
                                                          << " at (" << x << ", " << y << "): " << ::testing::PrintToString(shot.At(x, y));
            }
        // Three pixels beyond the top or right edge, where no amount of fill may paint.
        for (Vector2 p : {Vector2{cx, cy - half - 3}, Vector2{cx + half + 3, cy - 50}, Vector2{cx + 50, cy - half - 3}})
            EXPECT_TRUE(Near(shot.At(int(p.x), int(p.y)), kBlack)) << c.amount << " outside the square";
        canvas->SetActive(false);
    }
}

TEST_F(RenderFrameTest, ButtonLooksFollowItsState) {
    struct Case {
        const char* state;
        bool interactable, pressed, withSprites;
        Pixel colour;
    };
    // Pressing darkens to 199 of 255, about 0.78. Disabled gives 255 x 0.55 x 0.8 = 112 and 255 x
    // 0.6 x 0.8 = 122. The tints also apply to the state pictures: the blue pressed picture comes
    // out as (0, 0, 199).
    const Case cases[] = {
        {"normal", true, false, false, {255, 255, 255, 255}},
        {"pressed", true, true, false, {199, 199, 199, 255}},
        {"disabled", false, false, false, {112, 112, 122, 255}},  // 0.55 / 0.6 tint at 0.8 alpha over black
        {"pressed, own picture", true, true, true, {0, 0, 199, 255}},
        {"disabled, own picture", false, true, true, {0, 112, 0, 255}},
    };
    for (const Case& c : cases) {
        SceneObject* canvas = world.CreateCanvas();
        SceneObject* panel = AddPanel(canvas, 300, 300, 200, 80);
        UIImage* image = world.Add<UIImage>(panel);
        UIButton* button = world.Add<UIButton>(panel);
        button->interactable = c.interactable;
        // The last case is both disabled and pressed. It must show the disabled look, so being
        // disabled wins.
        button->SetPressed(c.pressed);
        if (c.withSprites) {
            image->sprite = LoadSprite("white.png");
            button->pressedSprite = LoadSprite("blue.svg");
            button->disabledSprite = LoadSprite("white.png");
            // The disabled picture is white like the normal one. Green from the image's own colour
            // shows that this colour is multiplied with the tint, which leaves 112 in green and
            // nothing in red or blue.
            image->color = c.interactable ? Color{1, 1, 1, 1} : Color{0, 1, 0, 1};
        }
        // The centre of the panel, which spans 300 to 500 across and 300 to 380 down.
        const Pixel got = Shoot().At(400, 340);
        EXPECT_TRUE(Near(got, c.colour)) << c.state << ": " << ::testing::PrintToString(got);
        canvas->SetActive(false);
    }
}

TEST_F(RenderFrameTest, LabelsSitInsideTheirRectOnTheAlignedSide) {
    struct Case {
        std::string text;
        const char* align;
        const char* verticalAlign;
        bool wrap;
    };
    const Case cases[] = {
        {"Привет, world", "left", "top", false},
        {"Привет, world", "center", "middle", false},
        {"Привет, world", "right", "bottom", false},
        {"Long words wrap over several lines inside the box they were given", "left", "top", true},
    };
    const float rx = 200, ry = 150, rw = 600, rh = 300;
    for (const Case& c : cases) {
        SceneObject* canvas = world.CreateCanvas();
        UIText* text = world.Add<UIText>(AddPanel(canvas, rx, ry, rw, rh));
        text->text = c.text;
        text->fontSize = 48;
        text->color = {0, 1, 0, 1};
        text->align = c.align;
        text->verticalAlign = c.verticalAlign;
        text->wrap = c.wrap;
        const DrawnImage shot = Shoot();
        // Starts as an inside-out box that the first lit pixel turns into a real one. With nothing
        // lit x1 stays -1, which the ASSERT below catches before the box is used.
        int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
        // Collects the bounds of the text from pixels more than half lit, which leaves out the
        // faint edges of the letters.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.At(x, y).g > 128) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        const std::string what = c.text + " " + c.align + " " + c.verticalAlign;
        ASSERT_GE(x1, 0) << what << ": nothing drawn";
        EXPECT_GE(x0, rx) << what;
        EXPECT_LT(x1, rx + rw) << what;
        EXPECT_GE(y0, ry) << what;
        EXPECT_LT(y1, ry + rh) << what;
        // Guards against a label that passes the position checks with just a letter or two drawn.
        EXPECT_GT(x1 - x0, 200) << what << ": the whole line is there";
        const std::string align = c.align, vertical = c.verticalAlign;
        if (align == "left") {
            EXPECT_LT(x0 - rx, 10) << what;
        }
        if (align == "right") {
            // The last column inside the rectangle is 200 + 600 - 1 = 799, so the text must end
            // after 789.
            EXPECT_LT(rx + rw - 1 - x1, 10) << what;
        }
        if (align == "center") {
            EXPECT_NEAR((x0 + x1) * 0.5, rx + rw * 0.5, 4) << what;
        }
        if (vertical == "top") {
            // Looser than the check at the sides, since letters do not fill the full height of
            // their line.
            EXPECT_LT(y0 - ry, 20) << what;
        }
        if (vertical == "bottom") {
            EXPECT_LT(ry + rh - 1 - y1, 20) << what;
        }
        if (vertical == "middle") {
            // The middle of the rectangle is y 300, and the lit area may be centred up to 8 pixels
            // off it.
            EXPECT_NEAR((y0 + y1) * 0.5, ry + rh * 0.5, 8) << what;
        }
        if (c.wrap) {
            // At font size 48 the lit area must be over 96 pixels tall, which a single line cannot
            // reach.
            EXPECT_GT(y1 - y0, 2 * 48) << what << ": more than two lines";
        }
        canvas->SetActive(false);
    }
}

TEST_F(RenderFrameTest, FocusedFieldShowsABlinkingCaretAfterItsText) {
    SceneObject* canvas = world.CreateCanvas();
    SceneObject* fieldObject = AddPanel(canvas, 200, 200, 400, 60);
    // This grey has a green value of about 51, well under the 128 that counts as text further
    // down.
    world.Add<UIImage>(fieldObject)->color = {0.2f, 0.2f, 0.2f, 1};
    UIInputField* field = world.Add<UIInputField>(fieldObject);
    SceneObject* labelObject = AddPanel(fieldObject, 10, 0, 380, 60);
    UIText* label = world.Add<UIText>(labelObject);
    label->align = "left";
    label->color = {0, 1, 0, 1};
    label->fontSize = 32;
    field->textLabel = label;
    field->SetText("AB");

    // Counts the pixels that differ between two frames and gives the first and last column where
    // they do. For equal frames it returns 0 and leaves the columns at 9999 and -1, so the count
    // has to be looked at first.
    auto barColumns = [](const DrawnImage& a, const DrawnImage& b, int& minX, int& maxX) {
        minX = 9999, maxX = -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (!(a.At(x, y) == b.At(x, y))) ++n, minX = std::min(minX, x), maxX = std::max(maxX, x);
        return n;
    };
    world.Frames(1);
    // Taken before the click, as the picture to compare the focused field with.
    const DrawnImage unfocused = Shoot();
    // Press and release at one point inside the field make a click. Both are queued here and
    // handled by the next frame.
    world.engine().input().AddPointer({PointerEvent::Type::Down, {400, 230}});
    world.engine().input().AddPointer({PointerEvent::Type::Up, {400, 230}});
    world.Frames(1);
    ASSERT_TRUE(field->focused());
    while (std::fmod(world.engine().time(), 1.0) >= 0.5) world.Frames(1);
    // The caret shows in the first half of each second of engine time, and the loop above runs
    // frames until that half is reached.
    const DrawnImage on = Shoot();
    while (std::fmod(world.engine().time(), 1.0) < 0.5) world.Frames(1);
    // Taken in the second half of a second with the text unchanged, so the caret is the one
    // difference from the frame before.
    const DrawnImage off = Shoot();
    int minX = 0, maxX = 0;
    // Also shows that focus changes nothing else in the field's look.
    EXPECT_EQ(barColumns(unfocused, off, minX, maxX), 0) << "the caret is hidden half of the time";
    const int changed = barColumns(on, off, minX, maxX);
    EXPECT_GT(changed, 20) << "a caret as tall as the line";
    // The first and last columns may be 3 apart, so the bar is at most four pixels wide.
    EXPECT_LE(maxX - minX, 3) << "a thin bar";
    // It stands right after the text: the label's lit pixels end just before it.
    int textEnd = -1;
    // Searches the rows of the field, from its left edge up to the bar, for the last column
    // holding text.
    for (int y = 200; y < 260; ++y)
        for (int x = 200; x < minX; ++x)
            if (off.At(x, y).g > 128) textEnd = std::max(textEnd, x);
    // The label starts at x 210, so a larger value means letters were found; without any it would
    // still be -1.
    EXPECT_GT(textEnd, 210);
    EXPECT_LT(minX - textEnd, 8);
}

TEST_F(RenderFrameTest, MissingOrBrokenSpriteFilesDrawNothingAndAreLoggedOnce) {
    SceneObject* canvas = world.CreateCanvas();
    // Loads a good file first, so the sprite is complete and fails only when the presenter looks
    // for the new path.
    SpriteDisplay* missing = AddSprite(nullptr, "red.svg");
    missing->sprite.path = "sprites/gone.svg";  // the file went away after the scene was loaded
    AddSprite(nullptr, "broken.svg");
    // A second user of the same broken file, this time through the UI.
    world.Add<UIImage>(AddPanel(canvas, 0, 0, 300, 300))->sprite = LoadSprite("broken.svg");
    // Over three frames broken.svg is asked for six times and gone.svg three times, and not one
    // pixel may light up.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(CountLit(Shoot()), 0);
    for (const char* file : {"gone.svg", "broken.svg"}) {
        const auto& lines = world.device().logLines;
        // Counts the log lines that mention the file. One line per file means a failure is
        // remembered across frames and shared between the sprite and the image that use it.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(file) != std::string::npos; }), 1)
            << file;
    }
}

}  // namespace
}  // namespace pd::test
