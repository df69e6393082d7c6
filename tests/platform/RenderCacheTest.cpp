// Sprite textures while a sprite grows in an animation: every frame is drawn at its size (to the pixel),
// yet only a few rasterisations are made, the sprite gets a texture of its own once it stays
// still, and the in-between sizes are let go.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/SdlPainter.h"
#include "platform/SdlPresenter.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

TEST(RenderCacheTest, AGrowingSpriteReusesNearbySizesAndSettlesOnItsOwn) {
    const std::string content = std::string(PD_SOURCE_CONTENT_DIR) + "/../tests/fixtures/render";
    TestWorld world(content);
    std::string error;
    std::unique_ptr<SdlPresenter> presenter = SdlPresenter::Create(true, content, error);
    ASSERT_TRUE(presenter) << error;
    SceneObject* o = world.Create("Grower");
    auto* display = world.Add<SpriteDisplay>(o);
    ASSERT_EQ(world.engine().assets().LoadSprite("sprites/red.svg", display->sprite), "");
    std::vector<DrawCall> calls;
    presenter->RecordCalls(&calls);
    const SdlSpriteCache& cache = presenter->painter().sprites();

    for (int frame = 0; frame <= 60; ++frame) {  // one unit (72 px) to two over a second
        const float scale = 1 + frame / 60.0f;
        o->localScale = {scale, scale, 1};
        calls.clear();
        presenter->Draw(world.engine());
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(calls[0].dst.w, 72 * scale, 1.0f) << "frame " << frame << ": drawn at its size, to the pixel";
        EXPECT_LE(calls[0].rasterHeight / (72 * scale), 1.19f) << "frame " << frame << ": never much larger than drawn";
        EXPECT_GE(calls[0].rasterHeight / (72 * scale), 1 / 1.19f) << "frame " << frame << ": never much smaller";
    }
    EXPECT_LE(cache.rasterisations(), 6) << "a texture per size step, not per frame";
    for (int frame = 0; frame < 3; ++frame) presenter->Draw(world.engine());
    calls.clear();
    presenter->Draw(world.engine());
    EXPECT_EQ(calls.at(0).rasterHeight, 144) << "standing still, it is drawn from its exact size";
    for (int frame = 0; frame < 610; ++frame) presenter->Draw(world.engine());
    EXPECT_EQ(cache.textureCount(), 1u) << "the sizes of the animation are gone";
}

}  // namespace
}  // namespace pd::test
