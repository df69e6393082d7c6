// The canvas in windows of any shape (letterbox bars, presses mapped back to canvas pixels), the
// battle camera's placing of world points, and the names the window gives the game's keys.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/DrawView.h"
#include "platform/SdlPresenter.h"
#include "platform/TypeRegistry.h"

namespace pd::test {
namespace {

TEST(RenderViewTest, CanvasFitsAnyWindowWithBarsAndPressesMapBack) {
    struct Case {
        int width, height;
        float scale;
        int areaX, areaY, areaW, areaH;
    };
    const Case cases[] = {
        {1280, 720, 1, 0, 0, 1280, 720},          // the canvas itself
        {1920, 1080, 1.5f, 0, 0, 1920, 1080},     // same shape, larger
        {2560, 720, 1, 640, 0, 1280, 720},        // wide: bars left and right
        {1000, 1000, 0.78125f, 0, 219, 1000, 563},  // square: bars above and below
        {720, 1280, 0.5625f, 0, 438, 720, 405},   // a phone held upright
    };
    for (const Case& c : cases) {
        const DrawView v = DrawView::Fit(c.width, c.height);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_FLOAT_EQ(v.scale(), c.scale) << what;
        EXPECT_EQ(v.areaX(), c.areaX) << what;
        EXPECT_EQ(v.areaY(), c.areaY) << what;
        EXPECT_EQ(v.areaW(), c.areaW) << what;
        EXPECT_EQ(v.areaH(), c.areaH) << what;
        EXPECT_EQ(v.letterboxed(), c.areaX > 0 || c.areaY > 0) << what;
        // Canvas corners and centre land in the area and come back unchanged.
        for (Vector2 p : {Vector2{0, 0}, Vector2{1280, 720}, Vector2{640, 360}, Vector2{100, 650}}) {
            const Vector2 out = v.ToOutput(p);
            EXPECT_NEAR(out.x, c.areaX + p.x * c.scale, 0.6f) << what;
            EXPECT_NEAR(out.y, c.areaY + p.y * c.scale, 0.6f) << what;
            const Vector2 back = v.ToCanvas(out);
            EXPECT_NEAR(back.x, p.x, 1e-3f) << what;
            EXPECT_NEAR(back.y, p.y, 1e-3f) << what;
        }
        // A press on a bar is off the canvas, so it lands on no button.
        if (c.areaY > 0) {
            EXPECT_LT(v.ToCanvas({float(c.width) / 2, 1}).y, 0) << what;
        }
        if (c.areaX > 0) {
            EXPECT_LT(v.ToCanvas({1, float(c.height) / 2}).x, 0) << what;
        }
    }
}

TEST(RenderViewTest, BattleCameraShowsTenUnitsAroundTheOrigin) {
    const std::pair<Vector2, Vector2> cases[] = {
        {{0, 0}, {640, 360}}, {{0, 5}, {640, 0}}, {{0, -5}, {640, 720}}, {{-4.2f, -2}, {337.6f, 504}}, {{1, 1}, {712, 288}},
    };
    for (auto& [world, canvas] : cases) {
        const Vector2 got = DrawView::WorldToCanvas(world.x, world.y);
        EXPECT_NEAR(got.x, canvas.x, 1e-3f) << world.x << ", " << world.y;
        EXPECT_NEAR(got.y, canvas.y, 1e-3f) << world.x << ", " << world.y;
    }
}

TEST(RenderViewTest, KeysGetTheNamesTheGameKnows) {
    // Every SDL key code: plain characters and the scancode-based ones (arrows, F keys, keypad).
    std::map<std::string, std::set<int32_t>> codesOf;
    for (int32_t base : {0, 1 << 30})
        for (int32_t i = 0; i < 0x200; ++i) {
            const std::string name = SdlPresenter::KeyName(base | i);
            if (!name.empty()) codesOf[name].insert(base | i);
        }
    for (auto& [name, codes] : codesOf) EXPECT_TRUE(IsKnownKeyName(name)) << name;
    std::vector<std::string> known;
    for (char c = 'A'; c <= 'Z'; ++c) known.push_back(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) known.push_back(std::string(1, c));
    for (const char* n : {"Space", "Escape", "Return", "Backspace", "Tab", "Delete", "Left", "Right", "Up", "Down", "Home", "End"})
        known.push_back(n);
    for (int f = 1; f <= 11; ++f)
        if (IsKnownKeyName("F" + std::to_string(f))) known.push_back("F" + std::to_string(f));
    for (const std::string& name : known) EXPECT_TRUE(codesOf.count(name)) << name << " has no key";
    EXPECT_EQ(SdlPresenter::KeyName('a'), "A");
    EXPECT_EQ(SdlPresenter::KeyName('7'), "7");
    EXPECT_EQ(codesOf["Return"].size(), 2u) << "the main and the keypad Enter";
    for (auto& [name, codes] : codesOf) {
        if (name != "Return") {
            EXPECT_EQ(codes.size(), 1u) << name;
        }
    }
}

}  // namespace
}  // namespace pd::test
