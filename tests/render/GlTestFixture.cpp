/*
 * Gives each render test a hidden window, a GL context and a renderer, and the means to check the
 * pixels that come out. Set-up opens them and hands the renderer to the director, which only
 * borrows it: the fixture deletes it. Tear-down empties the director and the shader cache before
 * the renderer and the window go, and fails the test if the GL error count has moved.
 */
#include "tests/render/GlTestFixture.h"

#include "engine/core/Director.h"
#include "engine/render/ShaderCache.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace engine::testing {

void GlTestFixture::SetUp()
{
    // The last 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    // Set before the window is tried: googletest runs TearDown after a skipped SetUp too, and the
    // video subsystem must then be given back.
    mVideoStarted = true;
    if (!openWindow(64, 64)) GTEST_SKIP() << "no GL context on this machine";
    mGlErrorsAtStart = glErrorCount();
}

bool GlTestFixture::openWindow(int width, int height)
{
    // The director lets go of the old renderer before it is deleted, so no dangling pointer stays
    // behind if opening fails below.
    if (mRenderer) {
        Director::getInstance()->setRenderer(nullptr);
        delete mRenderer;
        mRenderer = nullptr;
    }
    desktop::GlWindow::Options options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    if (!mWindow.open(options)) return false;
    mRenderer = new GlesRenderer();
    if (!mRenderer->initWithCurrentContext(desktop::GlWindow::procLoader(), mWindow.isOpenGlEs())) {
        delete mRenderer;
        mRenderer = nullptr;
        return false;
    }
    int w = 0, h = 0;
    mWindow.drawableSize(w, h);
    mRenderer->setDrawableSize(w, h);
    Director::getInstance()->setRenderer(mRenderer);
    Director::getInstance()->setWinSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void GlTestFixture::TearDown()
{
    Director::getInstance()->reset();
    ShaderCache::getInstance()->purge();
    if (mRenderer) {
        EXPECT_EQ(glErrorCount(), mGlErrorsAtStart) << "GL errors were logged during the test";
        Director::getInstance()->setRenderer(nullptr);
        delete mRenderer;
        mRenderer = nullptr;
    }
    mWindow.close();
    if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GlTestFixture::Pixels GlTestFixture::readScreen()
{
    Pixels pixels;
    Size size = mRenderer->getSurfaceSizeInPixels();
    pixels.width = static_cast<int>(size.width);
    pixels.height = static_cast<int>(size.height);
    EXPECT_TRUE(mRenderer->readPixels(0, 0, pixels.width, pixels.height, pixels.rgba));
    return pixels;
}

Color4B GlTestFixture::Pixels::at(int x, int yFromTop) const
{
    // Alpha 0 sets a point outside the picture apart from an opaque black background.
    if (x < 0 || yFromTop < 0 || x >= width || yFromTop >= height) return Color4B(0, 0, 0, 0);
    // Four bytes a pixel, top row first: on a 64-wide screen (8, 56) starts at (56 * 64 + 8) * 4 =
    // 14368.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(yFromTop) * width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

Quad GlTestFixture::quad(const Rect& r, const Color4B& color)
{
    Quad q;
    // Points have y upwards while v 0 is the texture's first row, so that row lands on the upper
    // edge.
    q.topLeft = {Vec2(r.getMinX(), r.getMaxY()), color, Vec2(0.f, 0.f)};
    q.bottomLeft = {Vec2(r.getMinX(), r.getMinY()), color, Vec2(0.f, 1.f)};
    q.topRight = {Vec2(r.getMaxX(), r.getMaxY()), color, Vec2(1.f, 0.f)};
    q.bottomRight = {Vec2(r.getMaxX(), r.getMinY()), color, Vec2(1.f, 1.f)};
    return q;
}

::testing::AssertionResult colorNear(const Color4B& a, const Color4B& e, int tolerance)
{
    auto near = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    if (near(a.r, e.r) && near(a.g, e.g) && near(a.b, e.b) && near(a.a, e.a))
        return ::testing::AssertionSuccess();
    char text[96];
    std::snprintf(text, sizeof(text), "(%d, %d, %d, %d) is not (%d, %d, %d, %d)", a.r, a.g, a.b, a.a, e.r,
                  e.g, e.b, e.a);
    return ::testing::AssertionFailure() << text;
}

} // namespace engine::testing
