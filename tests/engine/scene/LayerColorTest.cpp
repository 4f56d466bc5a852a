/*
 * Checks plain and gradient colour layers: their default size, fill, blending, opacity and corner
 * colours. Solid layers are drawn through the recording fixture, and the tests read the vertices
 * in the order top left, bottom left, top right. Gradient corners are mostly read from getQuad,
 * which needs no draw pass. Colours are straight, meaning that opacity changes alpha but leaves
 * the other channels alone, unlike the premultiplied sprite used for comparison.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SceneDrawRecorder.h"

#include <vector>

using namespace engine;

namespace {

using LayerColorTest = engine::testing::SceneDrawTest;

TEST_F(LayerColorTest, FillsItsSizeFromItsPositionWithStraightColour)
{
    LayerColor* overlay = LayerColor::create(Color4B(0, 0, 0, 128), 400.f, 240.f);
    ASSERT_NE(overlay, nullptr);
    overlay->setPosition(10.f, 20.f); // a layer's position is its bottom-left corner
    const auto& submissions = drawAlone(*overlay);
    ASSERT_EQ(submissions.size(), 1u);
    const auto& s = submissions[0];
    EXPECT_EQ(s.state.texture, nullptr);
    EXPECT_EQ(s.state.blend, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(s.vertices[1].position, Vec2(10.f, 20.f));
    // The top right corner is the position plus the size: 10 + 400 and 20 + 240.
    EXPECT_EQ(s.vertices[2].position, Vec2(410.f, 260.f));
    for (const Vertex& v : s.vertices)
        EXPECT_EQ(v.color, Color4B(0, 0, 0, 128));

    // Resizing keeps the bottom left corner where it is, so only the far corner moves, to (10 +
    // 100, 20 + 50).
    overlay->changeWidth(100.f);
    overlay->changeHeight(50.f);
    EXPECT_EQ(drawAlone(*overlay)[0].vertices[2].position, Vec2(110.f, 70.f));
    // With no width there is no area to fill, and the layer submits nothing at all.
    overlay->changeWidthAndHeight(0.f, 50.f);
    EXPECT_TRUE(drawAlone(*overlay).empty());
}

TEST_F(LayerColorTest, DefaultsToTheWindowAndCustomBlend)
{
    LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255));
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getContentSize(), director().getWinSize());
    white->setBlendFunc(BlendFunc::DISABLE);
    EXPECT_EQ(drawAlone(*white)[0].state.blend, BlendFunc::DISABLE);
    // Without arguments the layer starts fully transparent.
    LayerColor* clear = LayerColor::create();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->getOpacity(), 0);
}

TEST_F(LayerColorTest, OpacityCascadesInAndOut)
{
    NodeRGBA* group = NodeRGBA::create();
    group->setCascadeOpacityEnabled(true);
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 200), 10.f, 10.f);
    // The layer must cascade too, or the group's opacity would stop here and not reach the sprite.
    layer->setCascadeOpacityEnabled(true);
    // Four white RGBA pixels, 2 x 2 x 4 = 16 bytes.
    std::vector<std::uint8_t> pixels(16, 255);
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithRGBA(pixels.data(), 2, 2, true, false));
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Gives up the reference that came with new, leaving the texture to the sprite.
    texture->release();
    layer->addChild(sprite);
    group->addChild(layer);

    group->setOpacity(128);
    EXPECT_EQ(layer->getDisplayedOpacity(), 100);  // 200 x 128 / 255
    EXPECT_EQ(sprite->getDisplayedOpacity(), 100); // 255 x 100 / 255, cascaded on from the layer
    const auto& submissions = drawAlone(*group);
    ASSERT_EQ(submissions.size(), 2u);
    EXPECT_EQ(submissions[0].vertices[0].color, Color4B(255, 0, 0, 100));
    // The sprite is premultiplied, so its white drops to 100 together with alpha, while the layer
    // above keeps red at 255.
    EXPECT_EQ(submissions[1].vertices[0].color, Color4B(100, 100, 100, 100));
}

// A corner's colour depends on how far it lies along the direction vector. Only the direction
// matters, not the length: (0, 0.5) and (2, 0) still reach both full colours. A zero vector gives
// no axis to measure along, so the start colour fills the layer.
TEST_F(LayerColorTest, GradientCornersFollowTheDirection)
{
    const Color4B start(200, 100, 0, 255);
    const Color4B end(0, 100, 200, 255);
    // Halfway between the two: red falls from 200 to 100 as blue rises from 0 to 100.
    const Color4B mid(100, 100, 100, 255);
    const struct {
        const char* name;
        Vec2 vector;
        bool compressed;
        Color4B topLeft, bottomLeft, topRight, bottomRight;
    } cases[] = {
        {"default: start at the top", {0.f, -1.f}, true, start, end, start, end},
        {"pointing up: start at the bottom", {0.f, 0.5f}, true, end, start, end, start},
        {"pointing right", {2.f, 0.f}, true, start, start, end, end},
        {"diagonal reaches both colours at the corners", {1.f, 1.f}, true, mid, start, end, mid},
        {"plain interpolation stops short on an axis",
         {0.f, -1.f},
         false,
         Color4B(171, 100, 29, 255),
         Color4B(29, 100, 171, 255),
         Color4B(171, 100, 29, 255),
         Color4B(29, 100, 171, 255)},
        {"no direction: all start colour", {0.f, 0.f}, true, start, start, start, start},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayerGradient* sky = LayerGradient::create(start, end, c.vector);
        ASSERT_NE(sky, nullptr);
        // Compression stretches the blend so that both full colours reach the edges. Without it, a
        // vertical gradient runs only from about 0.146 to 0.854 of the way, (1 - 0.707) / 2 from
        // either end, so red is 200 x 0.854 = 171 at the top and 29 at the bottom.
        sky->setCompressedInterpolation(c.compressed);
        const Quad& q = sky->getQuad();
        EXPECT_EQ(q.topLeft.color, c.topLeft);
        EXPECT_EQ(q.bottomLeft.color, c.bottomLeft);
        EXPECT_EQ(q.topRight.color, c.topRight);
        EXPECT_EQ(q.bottomRight.color, c.bottomRight);
    }
}

TEST_F(LayerColorTest, GradientOpacityAndLaterChangesReachTheDrawnQuad)
{
    LayerGradient* fade = LayerGradient::create(Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 0));
    ASSERT_NE(fade, nullptr);
    // Draws once before changing anything, so that a quad kept from this pass would show up as
    // stale below.
    drawAlone(*fade);
    fade->setOpacity(128);
    fade->setEndColor(Color3B(0, 0, 255));
    // The end colour began with opacity 0; without this its corners would stay invisible whatever
    // the layer's opacity.
    fade->setEndOpacity(255);
    const auto& submissions = drawAlone(*fade);
    ASSERT_EQ(submissions.size(), 1u);
    EXPECT_EQ(submissions[0].vertices[0].color, Color4B(255, 255, 255, 128)); // top left: start
    EXPECT_EQ(submissions[0].vertices[1].color, Color4B(0, 0, 255, 128));     // bottom left: end
    // The layer's opacity is multiplied in for the corners (255 x 128 / 255 = 128) and does not
    // overwrite the start opacity.
    EXPECT_EQ(fade->getStartOpacity(), 255);
    fade->setStartColor(Color3B(9, 9, 9));
    EXPECT_EQ(fade->getQuad().topLeft.color, Color4B(9, 9, 9, 128));
}

} // namespace
