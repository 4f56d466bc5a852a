/*
 * Checks drawing into an off-screen texture and showing or saving the result. A render texture
 * redirects the renderer between begin() and end(), and nodes passed to drawNode() in between end
 * up in its texture. Nested textures form a stack, so the surface size has to return to that of
 * the enclosing target as each one closes. The tests follow this through the recorder's event list
 * and surface size, and through the log for unmatched calls.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/SceneDrawRecorder.h"

#include <filesystem>

#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

using RenderTextureTest = engine::testing::SceneDrawTest;
using Events = std::vector<std::string>;

TEST_F(RenderTextureTest, HasATextureOfItsSizeAndAnUprightSprite)
{
    RenderTexture* rt = RenderTexture::create(100, 50);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 100);
    EXPECT_EQ(rt->getTexture()->getPixelsHigh(), 50);
    Sprite* sprite = rt->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), rt->getTexture());
    // The flip makes up for the texture's first row being its bottom one; without it the picture
    // would stand on its head.
    EXPECT_TRUE(sprite->isFlipY());
    EXPECT_EQ(sprite->getContentSize(), Size(100.f, 50.f));

    // Drawn centred on the node, the texture's first row at the bottom.
    rt->setPosition(400.f, 240.f);
    const auto& submissions = drawAlone(*rt);
    ASSERT_EQ(submissions.size(), 1u);
    // Vertex 1 is the bottom left corner: 400 - 100 / 2 = 350 and 240 - 50 / 2 = 215.
    EXPECT_EQ(submissions[0].vertices[1].position, Vec2(350.f, 215.f));
    EXPECT_EQ(submissions[0].vertices[1].texCoord, Vec2(0.f, 0.f));
    EXPECT_EQ(submissions[0].vertices[0].texCoord, Vec2(0.f, 1.f));

    // Sizes are given in points, so a scale factor of 2 turns 100 points into 200 pixels. The
    // factor is put back before the assertion, whose early return would otherwise skip it.
    director().setContentScaleFactor(2.f);
    RenderTexture* sharp = RenderTexture::create(100, 50);
    director().setContentScaleFactor(1.f);
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(sharp->getTexture()->getPixelsWide(), 200);
    // A side of zero gives null instead of an empty texture.
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

TEST_F(RenderTextureTest, DrawsBetweenBeginAndEndGoIntoTheTexture)
{
    RenderTexture* rt = RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 10.f, 10.f);
    recorder().forget();
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    EXPECT_TRUE(rt->isDrawing());
    // Between begin and end the renderer reports the size of the target, not of the screen.
    EXPECT_EQ(recorder().getSurfaceSizeInPixels(), Size(64.f, 32.f));
    rt->drawNode(layer);
    rt->end();
    EXPECT_FALSE(rt->isDrawing());
    EXPECT_EQ(recorder().events, (Events{"begin+clear", "draw", "end"}));
    EXPECT_EQ(recorder().targetViews, std::vector<Size>{Size(64.f, 32.f)});

    recorder().forget();
    // Outside begin/end, clear() opens the target with a clear colour and closes it again by
    // itself, with no draw between.
    rt->clear(1.f, 1.f, 1.f, 1.f);
    EXPECT_EQ(recorder().events, (Events{"begin+clear", "end"}));
}

TEST_F(RenderTextureTest, NodesAreDrawnWhereTheyAppearOnScreen)
{
    RenderTexture* rt = RenderTexture::create(800, 480);
    Node* parent = Node::create();
    parent->setPosition(50.f, 0.f);
    parent->setScale(2.f);
    LayerColor* child = LayerColor::create(Color4B(0, 0, 255, 255), 10.f, 10.f);
    child->setPosition(5.f, 5.f);
    parent->addChild(child);

    recorder().forget();
    rt->begin();
    rt->drawNode(child);
    rt->end();
    ASSERT_EQ(recorder().submissions.size(), 1u);
    // The parent's transform counts although only the child is drawn: 50 + 5 * 2 = 60 across and 5
    // * 2 = 10 up. The 10 x 10 layer doubles to 20 x 20, so its far corner is at (80, 30).
    EXPECT_EQ(recorder().submissions[0].vertices[1].position, Vec2(60.f, 10.f));
    EXPECT_EQ(recorder().submissions[0].vertices[2].position, Vec2(80.f, 30.f));

    // Outside begin/end nothing is drawn.
    recorder().forget();
    rt->drawNode(child);
    EXPECT_TRUE(recorder().submissions.empty());
    EXPECT_TRUE(logs().contains("outside begin()/end()"));
}

TEST_F(RenderTextureTest, RenderTexturesNestAndStayBalanced)
{
    RenderTexture* outer = RenderTexture::create(200, 100);
    RenderTexture* inner = RenderTexture::create(20, 10);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    Size screen = director().getWinSize();
    // A frame is opened by hand so that there is a screen-sized surface to come back to once the
    // outer texture ends.
    recorder().beginFrame(screen, Color4F());
    recorder().forget();

    outer->begin();
    inner->begin();
    EXPECT_EQ(RenderTexture::getActiveCount(), 2u);
    EXPECT_EQ(recorder().getSurfaceSizeInPixels(), Size(20.f, 10.f));
    inner->end();
    EXPECT_EQ(recorder().getSurfaceSizeInPixels(), Size(200.f, 100.f));
    outer->end();
    EXPECT_EQ(recorder().getSurfaceSizeInPixels(), screen);
    EXPECT_EQ(RenderTexture::getActiveCount(), 0u);
    EXPECT_EQ(recorder().events, (Events{"begin", "begin", "end", "end"}));

    // Ending the outer one first closes the inner one too.
    recorder().forget();
    outer->begin();
    inner->begin();
    // Closes the inner target before its own, which is why the events below match those of the
    // properly nested case.
    outer->end();
    EXPECT_FALSE(inner->isDrawing());
    EXPECT_EQ(RenderTexture::getActiveCount(), 0u);
    EXPECT_EQ(recorder().events, (Events{"begin", "begin", "end", "end"}));
    EXPECT_TRUE(logs().contains("inner render texture is still drawing"));

    // Unmatched calls are reported and change nothing.
    recorder().forget();
    // Nothing is active here, so this records no event. Of the two begin() calls that follow, the
    // second is refused, and the one end() is enough to balance them.
    outer->end();
    outer->begin();
    outer->begin();
    outer->end();
    EXPECT_EQ(recorder().events, (Events{"begin", "end"}));
    EXPECT_TRUE(logs().contains("end() without begin()"));
    EXPECT_TRUE(logs().contains("begin() while already drawing"));
    recorder().endFrame();
}

TEST_F(RenderTextureTest, ReadsBackAndSavesAPictureOfItsSize)
{
    RenderTexture* rt = RenderTexture::create(16, 8);
    ASSERT_NE(rt, nullptr);
    Image* image = rt->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(image->getHeight(), 8);
    // The caller owns the single reference and has to release it.
    EXPECT_EQ(image->getReferenceCount(), 1u);
    image->release();
    // Reading back must not leave the texture active as a target.
    EXPECT_FALSE(rt->isDrawing());

    // The process id keeps test runs going on at the same time from sharing a file.
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("hoplark_render_texture_test_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(rt->saveToFile(file.string()));
    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(file.string()));
    EXPECT_EQ(saved.getWidth(), 16);
    EXPECT_EQ(saved.getHeight(), 8);
    std::filesystem::remove(file);
}

TEST_F(RenderTextureTest, ARenderTextureDoesNotDrawItselfIntoItself)
{
    RenderTexture* rt = RenderTexture::create(32, 32);
    ASSERT_NE(rt, nullptr);
    recorder().forget();
    rt->begin();
    // Drawing a texture while rendering into it would read the pixels being written, which
    // graphics APIs leave undefined, so the node has to submit nothing here.
    rt->drawNode(rt);
    rt->end();
    EXPECT_TRUE(recorder().submissions.empty());
}

} // namespace
