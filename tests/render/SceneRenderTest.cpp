#include "tests/render/GlTestFixture.h"

#include "desktop/demo/GreyProgram.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles/ContextRecovery.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace engine::testing {
namespace {

const Color4B kBlack(0, 0, 0, 255);

// Scenes drawn by the director on the GL renderer, 64 x 64 points on 64 x 64 pixels.
class SceneRenderTest : public GlTestFixture {
protected:
    void SetUp() override
    {
        GlTestFixture::SetUp();
        if (IsSkipped()) return;
        mScene = Scene::create();
        Director::getInstance()->runWithScene(mScene);
    }
    void TearDown() override
    {
        for (const std::string& file : mFiles)
            std::remove(file.c_str());
        TextureCache::destroyInstance();
        GlTestFixture::TearDown();
    }
    Pixels drawFrame()
    {
        Director::getInstance()->mainLoop(1.f / 60.f);
        return readScreen();
    }
    // A PNG of one colour on disk, for file-backed textures that reload after a lost context.
    std::string pngFile(const Color4B& color)
    {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 16 * 16; ++i)
            pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        Image image;
        EXPECT_TRUE(image.initWithRawData(pixels.data(), 16, 16, false));
        char name[] = "/tmp/hoplark-render-XXXXXX";
        int fd = mkstemp(name);
        close(fd);
        std::string path = std::string(name) + ".png";
        std::rename(name, path.c_str());
        EXPECT_TRUE(image.saveToPNG(path));
        mFiles.push_back(path);
        return path;
    }
    Sprite* spriteFromFile(const Color4B& color, const Vec2& position, float scale)
    {
        Texture2D* texture = TextureCache::getInstance()->addImage(pngFile(color));
        EXPECT_NE(texture, nullptr);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(position);
        sprite->setScale(scale);
        mScene->addChild(sprite);
        return sprite;
    }
    void loseAndRestoreContext()
    {
        renderer().contextLost();
        ASSERT_TRUE(window().recreateContext());
        ASSERT_TRUE(renderer().contextRestored(desktop::GlWindow::procLoader(), window().isOpenGlEs()));
        int w = 0, h = 0;
        window().drawableSize(w, h);
        renderer().setDrawableSize(w, h);
        EXPECT_EQ(restoreGraphicsResources(), 0);
    }

    Scene* mScene = nullptr;
    std::vector<std::string> mFiles;
};

TEST_F(SceneRenderTest, AClippingNodeCutsItsChildrenToItsRectangle)
{
    ClippingRectNode* clip = ClippingRectNode::create(Rect(0, 0, 20, 30));
    clip->setPosition(Vec2(10, 10));
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 64, 64)); // far larger than the clip
    mScene->addChild(clip);
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 4, 4); // drawn after: not clipped
    after->setPosition(Vec2(60, 60));
    mScene->addChild(after);
    Pixels px = drawFrame();

    // The red stops at the clip's edges: x 10..30, y 10..40 (from the bottom).
    EXPECT_TRUE(colorNear(px.at(11, 63 - 11), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(px.at(29, 63 - 39), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(px.at(31, 63 - 20), kBlack));
    EXPECT_TRUE(colorNear(px.at(20, 63 - 41), kBlack));
    EXPECT_TRUE(colorNear(px.at(9, 63 - 20), kBlack));
    EXPECT_TRUE(colorNear(px.at(20, 63 - 9), kBlack));
    EXPECT_TRUE(colorNear(px.at(62, 1), Color4B(0, 0, 255, 255)));
}

TEST_F(SceneRenderTest, TheGreyProgramMakesGreyAndKeepsAlpha)
{
    Sprite* coloured = spriteFromFile(Color4B(240, 120, 30, 255), Vec2(16, 32), 1.f);
    Sprite* grey = spriteFromFile(Color4B(240, 120, 30, 255), Vec2(48, 32), 1.f);
    ShaderProgram* program = desktop::createGreyProgram();
    ASSERT_NE(program, nullptr);
    grey->setShaderProgram(program);
    Pixels px = drawFrame();
    EXPECT_TRUE(colorNear(px.at(16, 32), Color4B(240, 120, 30, 255)));
    EXPECT_TRUE(colorNear(px.at(48, 32), Color4B(130, 130, 130, 255))); // (240 + 120 + 30) / 3
    (void)coloured;
}

// The dialog backdrop: the scene drawn into a render texture, that picture drawn through the
// grey program into a second one, and shown.
TEST_F(SceneRenderTest, ARenderTextureSnapshotDrawnThroughTheGreyProgramIsGrey)
{
    // Red on the left, yellow on the right, a white band along the top.
    LayerColor* left = LayerColor::create(Color4B(255, 0, 0, 255), 32, 64);
    LayerColor* right = LayerColor::create(Color4B(255, 255, 0, 255), 32, 64);
    LayerColor* top = LayerColor::create(Color4B(255, 255, 255, 255), 64, 16);
    right->setPosition(Vec2(32, 0));
    top->setPosition(Vec2(0, 48));
    mScene->addChild(left);
    mScene->addChild(right);
    mScene->addChild(top);

    RenderTexture* snapshot = RenderTexture::create(64, 64);
    RenderTexture* greySnapshot = RenderTexture::create(64, 64);
    ASSERT_TRUE(snapshot && greySnapshot);
    snapshot->beginWithClear(0, 0, 0, 1);
    snapshot->drawNode(mScene);
    snapshot->end();
    Sprite* through = Sprite::createWithTexture(snapshot->getTexture());
    through->setFlipY(true);
    through->setShaderProgram(desktop::createGreyProgram());
    through->setPosition(Vec2(32, 32));
    greySnapshot->beginWithClear(0, 0, 0, 1);
    through->visit(renderer(), AffineTransform::IDENTITY);
    greySnapshot->end();

    Sprite* backdrop = Sprite::createWithTexture(greySnapshot->getTexture());
    backdrop->setFlipY(true);
    backdrop->setScale(0.5f);
    backdrop->setPosition(Vec2(32, 48)); // the upper half of the screen
    mScene->addChild(backdrop);
    Pixels px = drawFrame();

    // The backdrop covers x 16..48 and the top 32 rows, upright: the band on top, red left, yellow right.
    EXPECT_TRUE(colorNear(px.at(24, 2), Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(colorNear(px.at(20, 24), Color4B(85, 85, 85, 255)));
    EXPECT_TRUE(colorNear(px.at(44, 24), Color4B(170, 170, 170, 255)));
    EXPECT_TRUE(colorNear(px.at(8, 48), Color4B(255, 0, 0, 255))); // the live scene below
    EXPECT_TRUE(colorNear(px.at(56, 48), Color4B(255, 255, 0, 255)));
}

// After the context is lost and made again, every texture is back (files from their file, render
// textures blank and usable), every program compiles again, and "event_come_to_foreground" is
// posted once, after the textures came back.
TEST_F(SceneRenderTest, EverythingDrawsAgainAfterALostContext)
{
    Sprite* coloured = spriteFromFile(Color4B(0, 200, 0, 255), Vec2(16, 48), 1.f);
    Sprite* grey = spriteFromFile(Color4B(240, 120, 30, 255), Vec2(48, 48), 1.f);
    grey->setShaderProgram(desktop::createGreyProgram());
    RenderTexture* canvas = RenderTexture::create(32, 32);
    ASSERT_NE(canvas, nullptr);
    canvas->setPosition(Vec2(32, 16));
    mScene->addChild(canvas);
    canvas->clear(1, 1, 0, 1);
    Pixels before = drawFrame();
    ASSERT_TRUE(colorNear(before.at(32, 48), Color4B(255, 255, 0, 255)));

    int posts = 0;
    bool texturesBackWhenPosted = false;
    NotificationCenter* center = Director::getInstance()->getNotificationCenter();
    center->addObserver(
        this,
        [&](Ref*) {
            ++posts;
            texturesBackWhenPosted = coloured->getTexture()->getId() != 0 && grey->getTexture()->getId() != 0;
        },
        kEventComeToForeground);

    loseAndRestoreContext();
    center->removeAllObservers(this);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(texturesBackWhenPosted);

    Pixels after = drawFrame();
    EXPECT_TRUE(colorNear(after.at(16, 16), Color4B(0, 200, 0, 255)));
    EXPECT_TRUE(colorNear(after.at(48, 16), Color4B(130, 130, 130, 255)));
    EXPECT_TRUE(colorNear(after.at(32, 48), Color4B(0, 0, 0, 255))) << "a render texture comes back blank";
    canvas->clear(0, 1, 1, 1); // and takes drawing again
    Pixels redrawn = drawFrame();
    EXPECT_TRUE(colorNear(redrawn.at(32, 48), Color4B(0, 255, 255, 255)));
}

} // namespace
} // namespace engine::testing
