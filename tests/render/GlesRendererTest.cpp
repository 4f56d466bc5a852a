/*
 * Draws small scenes with the GLES renderer in a 64 x 64 window and checks the pixels, the draw
 * call counts and the handles. A typical test begins a frame, draws solid quads, reads the screen
 * while the frame is still open, ends the frame and then looks at the results. Rectangles are in
 * view points with y upwards, but pixels are looked up from the top, so a quad at y 0 to 16 covers
 * rows 48 to 63. The later tests replace the GL context itself, where the order of losing, opening
 * and restoring matters.
 */
#include "tests/render/GlTestFixture.h"

#include "engine/core/Director.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace engine::testing {
namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);
// Opaque black: pixels nothing was drawn on are expected as (0, 0, 0, 255).
const Color4F kBackground(0.f, 0.f, 0.f, 1.f);

// A texture of one colour (premultiplied as given), owned by the test.
struct SolidTexture {
    // A constructor cannot return a failure, so the tests assert ok before they draw. Keeping the
    // pixels is needed only where the texture is reloaded after a lost context.
    explicit SolidTexture(const Color4B& color, int size = 4, bool keepPixels = false)
    {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < size * size; ++i)
            pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        texture = new Texture2D();
        ok = texture->initWithRGBA(pixels.data(), size, size, true, keepPixels);
    }
    // The object is a local of the test body, so the texture is released before the fixture's
    // TearDown takes the renderer away.
    ~SolidTexture() { texture->release(); }
    Texture2D* texture = nullptr;
    bool ok = false;
};

class GlesRendererTest : public GlTestFixture {
protected:
    // Opens a frame and leaves it open; the test must call endFrame itself, after reading the
    // screen.
    void frame(const Size& view = Size(64.f, 64.f)) { renderer().beginFrame(view, kBackground); }
    void draw(const Texture2D* texture, const Rect& r, const Color4B& color = kWhite,
              BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED, ShaderProgram* program = nullptr)
    {
        DrawState state;
        state.texture = texture;
        state.blend = blend;
        state.program = program;
        Quad q = quad(r, color);
        // One quad per call, so any joining of quads that the statistics show was done by the
        // renderer and not here.
        renderer().drawQuads(state, &q, 1);
    }
};

// Five quads make three draw calls: the three red ones join, the green texture starts a second,
// and the changed blend function a third, although its texture stays the same.
TEST_F(GlesRendererTest, ConsecutiveQuadsSharingTextureBlendAndProgramAreOneDrawCall)
{
    SolidTexture red(kRed), green(kGreen);
    ASSERT_TRUE(red.ok && green.ok);
    frame();
    draw(red.texture, Rect(0, 0, 16, 16));
    draw(red.texture, Rect(16, 0, 16, 16));
    draw(red.texture, Rect(32, 0, 16, 16));
    draw(green.texture, Rect(0, 32, 16, 16));                              // texture change
    draw(green.texture, Rect(16, 32, 16, 16), kWhite, BlendFunc::DISABLE); // blend change
    // The frame has not ended yet, so the read has to include quads that were still waiting to be
    // joined with later ones.
    Pixels px = readScreen();
    renderer().endFrame();

    // The statistics are those of the last finished frame, hence after endFrame.
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 3u);
    EXPECT_EQ(renderer().getLastFrameStats().quads, 5u);
    EXPECT_TRUE(colorNear(px.at(8, 56), kRed));
    EXPECT_TRUE(colorNear(px.at(40, 56), kRed));
    // The green quads span y 32 to 48, which is rows 16 to 31 from the top; row 24 is their
    // middle.
    EXPECT_TRUE(colorNear(px.at(8, 24), kGreen));
    EXPECT_TRUE(colorNear(px.at(24, 24), kGreen));
    EXPECT_TRUE(colorNear(px.at(56, 56), Color4B(0, 0, 0, 255))); // not drawn
}

// Premultiplied half-transparent white over blue, and the same colour drawn opaque.
TEST_F(GlesRendererTest, BlendFunctionsComeFromTheDrawState)
{
    SolidTexture blue(kBlue), halfWhite(Color4B(128, 128, 128, 128));
    ASSERT_TRUE(blue.ok && halfWhite.ok);
    frame();
    draw(blue.texture, Rect(0, 0, 64, 64));
    draw(halfWhite.texture, Rect(0, 0, 32, 64));                              // one, one-minus-src-alpha
    draw(halfWhite.texture, Rect(32, 0, 32, 64), kWhite, BlendFunc::DISABLE); // one, zero
    Pixels px = readScreen();
    renderer().endFrame();

    // Each channel is source + destination * (1 - 128/255). Blue gives 128 + 127 = 255, red and
    // green 128 + 0 = 128, and alpha 128 + 127 = 255.
    EXPECT_TRUE(colorNear(px.at(16, 32), Color4B(128, 128, 255, 255), 3));
    // Without blending the blue below is replaced. The texture's alpha is 128, yet the screen is
    // expected to read back opaque.
    EXPECT_TRUE(colorNear(px.at(48, 32), Color4B(128, 128, 128, 255), 3));
}

TEST_F(GlesRendererTest, VertexColourTintsTheTexture)
{
    SolidTexture white(kWhite);
    ASSERT_TRUE(white.ok);
    frame();
    // White times the vertex colour is the vertex colour, so the result shows the tint alone.
    draw(white.texture, Rect(0, 0, 64, 64), Color4B(255, 128, 0, 255));
    draw(nullptr, Rect(0, 0, 16, 16), kGreen); // untextured: the vertex colour alone
    Pixels px = readScreen();
    renderer().endFrame();
    // This point lies outside the green corner square drawn second; the next one lies inside it.
    EXPECT_TRUE(colorNear(px.at(40, 20), Color4B(255, 128, 0, 255)));
    EXPECT_TRUE(colorNear(px.at(8, 56), kGreen));
}

// The view keeps its shape: a tall view in a square window gets bars left and right, and the
// view's points are scaled to the surface.
TEST_F(GlesRendererTest, TheViewIsFittedIntoTheDrawableWithBars)
{
    SolidTexture red(kRed);
    ASSERT_TRUE(red.ok);
    renderer().beginFrame(Size(16.f, 32.f), Color4F(0.f, 0.f, 1.f, 1.f));
    draw(red.texture, Rect(0, 0, 8, 8)); // bottom-left quarter-width square of the view
    Pixels px = readScreen();
    renderer().endFrame();

    // The scale is the smaller of 64 / 16 = 4 and 64 / 32 = 2. At 2 the view is 32 pixels wide,
    // which leaves (64 - 32) / 2 = 16 for each bar.
    const Letterbox& fit = renderer().getScreenLetterbox();
    EXPECT_EQ(fit.x, 16);
    EXPECT_EQ(fit.width, 32);
    EXPECT_FLOAT_EQ(fit.scale, 2.f);
    // The bars are black although the frame was begun with blue: the clear colour fills only the
    // view.
    EXPECT_TRUE(colorNear(px.at(4, 32), Color4B(0, 0, 0, 255)));  // left bar
    EXPECT_TRUE(colorNear(px.at(60, 32), Color4B(0, 0, 0, 255))); // right bar
    EXPECT_TRUE(colorNear(px.at(40, 10), kBlue));                 // view background
    // The red square covers columns 16 to 31 and rows 48 to 63. The points checked sit just inside
    // its left, right and upper edges, and the last one just beyond the right edge.
    EXPECT_TRUE(colorNear(px.at(17, 63), kRed));                  // 8 points = 16 pixels
    EXPECT_TRUE(colorNear(px.at(31, 48), kRed));
    EXPECT_TRUE(colorNear(px.at(33, 48), kBlue));
}

TEST_F(GlesRendererTest, ScissorRectanglesClipAndNestedOnesIntersect)
{
    SolidTexture red(kRed);
    ASSERT_TRUE(red.ok);
    frame();
    renderer().pushScissor(Rect(0, 0, 32, 64));
    // The two overlap in x 16 to 32 and y 16 to 48, which is rows 16 to 47 from the top. The inner
    // one alone would reach past x 32, so a renderer that replaced the outer one instead of
    // intersecting would show red at (40, 32).
    renderer().pushScissor(Rect(16, 16, 64, 32));
    draw(red.texture, Rect(0, 0, 64, 64));
    renderer().popScissor();
    renderer().popScissor();
    // This corner lies outside both rectangles, so it shows only if both pops took effect.
    draw(red.texture, Rect(60, 60, 4, 4)); // clipping is off again
    Pixels px = readScreen();
    renderer().endFrame();

    EXPECT_TRUE(colorNear(px.at(20, 32), kRed));                  // inside both
    EXPECT_TRUE(colorNear(px.at(8, 32), Color4B(0, 0, 0, 255)));  // outside the inner one
    EXPECT_TRUE(colorNear(px.at(40, 32), Color4B(0, 0, 0, 255))); // outside the outer one
    EXPECT_TRUE(colorNear(px.at(20, 8), Color4B(0, 0, 0, 255)));  // above the inner one
    EXPECT_TRUE(colorNear(px.at(62, 1), kRed));
}

TEST_F(GlesRendererTest, LinesHaveTheirWidthAndColour)
{
    frame();
    Vertex line[2] = {{Vec2(8, 32), kGreen, Vec2()}, {Vec2(56, 32), kGreen, Vec2()}};
    renderer().drawLines(line, 2, 6.f, BlendFunc::ALPHA_PREMULTIPLIED);
    Pixels px = readScreen();
    renderer().endFrame();

    // A width of 6 around y 32 covers rows 29 to 34, so these are the first and last rows of the
    // line; 25 and 38 lie clear of it on either side.
    EXPECT_TRUE(colorNear(px.at(30, 29), kGreen)); // y 32 from the top is the line's middle
    EXPECT_TRUE(colorNear(px.at(30, 34), kGreen));
    EXPECT_TRUE(colorNear(px.at(30, 25), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(px.at(30, 38), Color4B(0, 0, 0, 255)));
    // The line starts at x 8, so nothing may show at x 4.
    EXPECT_TRUE(colorNear(px.at(4, 32), Color4B(0, 0, 0, 255)));
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
}

TEST_F(GlesRendererTest, TrianglesDrawAsGiven)
{
    frame();
    Vertex tri[3] = {{Vec2(0, 0), kRed, Vec2()}, {Vec2(64, 0), kRed, Vec2()}, {Vec2(0, 64), kRed, Vec2()}};
    // Left at its defaults, so the vertex colours alone decide what is drawn.
    DrawState state;
    renderer().drawTriangles(state, tri, 3);
    Pixels px = readScreen();
    renderer().endFrame();
    // Pixel (8, 56) is near x 8, y 8 in points, and 8 + 8 is below the 64 at which the slanted
    // edge runs; (56, 8) is near x 56, y 56, well beyond it.
    EXPECT_TRUE(colorNear(px.at(8, 56), kRed));                  // near the right angle
    EXPECT_TRUE(colorNear(px.at(56, 8), Color4B(0, 0, 0, 255))); // beyond the hypotenuse
}

// A subtree drawn into a texture reads back top row first and draws like any texture: its
// first row is the bottom of what was drawn (the usual flip of render textures).
TEST_F(GlesRendererTest, RenderTargetsCaptureReadBackAndDraw)
{
    SolidTexture red(kRed);
    ASSERT_TRUE(red.ok);
    Texture2D* canvas = new Texture2D();
    ASSERT_TRUE(canvas->initEmpty(32, 32));
    // The target draws into the canvas's own storage, so the canvas must outlive it; the end of
    // the test deletes the target first.
    RenderTargetId target = renderer().createRenderTarget(canvas->getId(), 32, 32);
    ASSERT_NE(target, 0u);

    frame();
    Color4F clear(0.f, 0.f, 1.f, 1.f);
    // The target's view is 64 x 64 points on a 32 x 32 surface, so everything drawn is halved in
    // size.
    renderer().beginRenderTarget(target, Size(64.f, 64.f), &clear);
    draw(red.texture, Rect(0, 32, 64, 32)); // the upper half of the target's view
    std::vector<std::uint8_t> rgba;
    // While the target is active, reads and the surface size refer to it and not to the window, so
    // this must come before endRenderTarget.
    ASSERT_TRUE(renderer().readPixels(0, 0, 32, 32, rgba));
    EXPECT_EQ(renderer().getSurfaceSizeInPixels().width, 32.f);
    renderer().endRenderTarget();
    EXPECT_TRUE(colorNear(Color4B(rgba[0], rgba[1], rgba[2], rgba[3]), kRed)); // top row
    // The first byte of the last pixel: (31 * 32 + 31) * 4 = 4092 of 4096 bytes.
    std::size_t last = (31 * 32 + 31) * 4;
    EXPECT_TRUE(colorNear(Color4B(rgba[last], rgba[last + 1], rgba[last + 2], rgba[last + 3]), kBlue));

    // quad puts the texture's first row on the upper edge. In a render texture that row is the
    // bottom of the drawing, so the blue half comes out on top.
    draw(canvas, Rect(0, 0, 64, 64));
    Pixels px = readScreen();
    renderer().endFrame();
    EXPECT_TRUE(colorNear(px.at(32, 60), kRed)); // flipped: the red half shows at the bottom
    EXPECT_TRUE(colorNear(px.at(32, 4), kBlue));

    renderer().deleteRenderTarget(target);
    canvas->release();
    EXPECT_EQ(renderer().liveRenderTargetCount(), 0u);
}

TEST_F(GlesRendererTest, ReadingOutsideTheSurfaceIsRefused)
{
    std::vector<std::uint8_t> rgba;
    frame();
    // One column too wide, then a negative origin, then an empty width: each is refused, not cut
    // down to what fits.
    EXPECT_FALSE(renderer().readPixels(0, 0, 65, 64, rgba));
    EXPECT_FALSE(renderer().readPixels(-1, 0, 8, 8, rgba));
    EXPECT_FALSE(renderer().readPixels(0, 0, 0, 8, rgba));
    // 60 + 4 = 64 ends exactly on the edge and is still allowed; 4 * 4 pixels of 4 bytes make the
    // 64 bytes below.
    EXPECT_TRUE(renderer().readPixels(60, 60, 4, 4, rgba));
    EXPECT_EQ(rgba.size(), 64u);
    renderer().endFrame();
}

// Averages the texture's channels and scales them by u_gain. v_color is declared but left unused,
// so a tint that shows in the result means another program drew it. GLSL ES has no default float
// precision for fragment shaders, so one has to be added before this compiles there.
const char* const kGreyFragment = R"(
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_gain;
void main()
{
    vec4 c = texture2D(u_texture, v_texCoord);
    float grey = (c.r + c.g + c.b) / 3.0 * u_gain;
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

TEST_F(GlesRendererTest, CustomProgramsGetTheStandardAttributesAndTheirUniforms)
{
    SolidTexture colour(Color4B(255, 128, 0, 255));
    ASSERT_TRUE(colour.ok);
    ShaderProgram* grey =
        ShaderProgram::createWithSources(ShaderCache::positionTextureColorVertexSource(), kGreyFragment);
    ASSERT_NE(grey, nullptr);
    // GL uniforms start at 0 after linking, and a gain of 0 would make the picture black.
    grey->setUniform("u_gain", 1.f);
    frame();
    // The blue vertex colour is there to be ignored: a program that tinted would give (0, 0, 255).
    draw(colour.texture, Rect(0, 0, 32, 64), Color4B(0, 0, 255, 255), BlendFunc::ALPHA_PREMULTIPLIED, grey);
    draw(colour.texture, Rect(32, 0, 32, 64)); // the standard program: a separate draw call
    Pixels px = readScreen();
    renderer().endFrame();

    EXPECT_TRUE(colorNear(px.at(16, 32), Color4B(128, 128, 128, 255), 2)); // (255+128+0)/3, colour ignored
    EXPECT_TRUE(colorNear(px.at(48, 32), Color4B(255, 128, 0, 255)));
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 2u);
}

TEST_F(GlesRendererTest, AProgramThatDoesNotCompileReportsWhyAndDrawsAsStandard)
{
    std::string error;
    // The vertex source is a good one, so the message has to name the fragment stage as the one
    // that failed.
    EXPECT_EQ(
        renderer().createProgram(ShaderCache::positionColorVertexSource(), "void main() { oops }", &error),
        0u);
    EXPECT_NE(error.find("fragment"), std::string::npos) << error;

    SolidTexture red(kRed);
    ShaderProgram* broken = ShaderProgram::createWithSources("void main() {", kGreyFragment);
    EXPECT_EQ(broken, nullptr);
    ShaderProgram* program = new ShaderProgram(); // never compiled: id 0
    frame();
    // A program with id 0 must count as no program at all, so the quad appears in the texture's
    // own red and does not vanish.
    draw(red.texture, Rect(0, 0, 64, 64), kWhite, BlendFunc::ALPHA_PREMULTIPLIED, program);
    Pixels px = readScreen();
    renderer().endFrame();
    EXPECT_TRUE(colorNear(px.at(32, 32), kRed));
    program->release();
}

TEST_F(GlesRendererTest, StandardProgramsAreCachedByName)
{
    ShaderCache* cache = ShaderCache::getInstance();
    ShaderProgram* textured = cache->getProgram(ShaderCache::kPositionTextureColor);
    ASSERT_NE(textured, nullptr);
    // Asking again must give the same object, not a second compiled copy; an unknown name gives
    // null.
    EXPECT_EQ(cache->getProgram(ShaderCache::kPositionTextureColor), textured);
    EXPECT_NE(cache->getProgram(ShaderCache::kPositionColor), nullptr);
    EXPECT_EQ(cache->getProgram("no such program"), nullptr);

    SolidTexture red(kRed);
    frame();
    // Passing the standard program explicitly must look the same as leaving the program null.
    draw(red.texture, Rect(0, 0, 64, 64), kWhite, BlendFunc::ALPHA_PREMULTIPLIED, textured);
    Pixels px = readScreen();
    renderer().endFrame();
    EXPECT_TRUE(colorNear(px.at(32, 32), kRed));
}

// After the context is lost, old handles name nothing: deleting them touches no object of the
// new context, drawing with them draws nothing, and reloading brings every picture back.
TEST_F(GlesRendererTest, AfterALostContextReloadedTexturesAndProgramsDrawAgain)
{
    // This one keeps its pixels in memory, which is what lets it be uploaded again after the
    // context is gone.
    SolidTexture kept(kRed, 4, true);
    SolidTexture other(kBlue);
    ASSERT_TRUE(kept.ok && other.ok);
    ShaderProgram* grey =
        ShaderProgram::createWithSources(ShaderCache::positionTextureColorVertexSource(), kGreyFragment);
    ASSERT_NE(grey, nullptr);
    grey->setUniform("u_gain", 1.f);
    TextureId oldId = kept.texture->getId();

    // The order matters: the renderer is told of the loss first, then the window makes the new
    // context, and only then are the functions loaded from it.
    renderer().contextLost();
    ASSERT_TRUE(window().recreateContext());
    ASSERT_TRUE(renderer().contextRestored(desktop::GlWindow::procLoader(), window().isOpenGlEs()));
    EXPECT_EQ(renderer().liveTextureCount(), 0u);

    SolidTexture fresh(kGreen);
    ASSERT_TRUE(fresh.ok);
    // If handles were used again, the old texture's id would name the new one, and the stale
    // delete and draw below would hit the wrong object.
    EXPECT_NE(fresh.texture->getId(), oldId) << "a new texture must not reuse a lost handle";
    renderer().deleteTexture(oldId); // stale: must not delete the new texture
    frame();
    draw(kept.texture, Rect(0, 0, 64, 64)); // stale: nothing drawn
    draw(fresh.texture, Rect(0, 0, 16, 16));
    Pixels before = readScreen();
    renderer().endFrame();
    // The stale quad covered the whole view, so the centre stays background only if it was
    // skipped.
    EXPECT_TRUE(colorNear(before.at(32, 32), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(before.at(8, 56), kGreen));

    // Drops the handle from the lost context before the kept pixels are uploaded under a new one.
    kept.texture->forgetGpuObject();
    EXPECT_TRUE(kept.texture->reloadFromKeptPixels());
    EXPECT_EQ(ShaderCache::getInstance()->reloadAllPrograms(), 0);
    frame();
    draw(kept.texture, Rect(0, 0, 32, 64));
    draw(kept.texture, Rect(32, 0, 32, 64), kWhite, BlendFunc::ALPHA_PREMULTIPLIED, grey);
    Pixels after = readScreen();
    renderer().endFrame();
    EXPECT_TRUE(colorNear(after.at(16, 32), kRed));
    // Red in grey is 255 / 3 = 85. The gain is not set again after the reload, so its value has to
    // survive it; a gain of 0 would give black.
    EXPECT_TRUE(colorNear(after.at(48, 32), Color4B(85, 85, 85, 255)));
}

TEST_F(GlesRendererTest, TexturesLargerThanTheGpuTakesAreRefused)
{
    // A width of 65536 is expected to exceed the GPU's limit; a width of 0 is refused as well.
    // Handle 0 stands for no texture.
    EXPECT_EQ(renderer().createTexture(1 << 16, 4, nullptr, TextureParams()), 0u);
    EXPECT_EQ(renderer().createTexture(0, 4, nullptr, TextureParams()), 0u);
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

// The fallback context: desktop GL 2.1 runs the same GLSL ES sources.
TEST_F(GlesRendererTest, TheSameProgramsRunOnDesktopGl)
{
    // The fixture's renderer gives up its handles before the window closes, so that none of them
    // is used on the desktop context opened next.
    renderer().contextLost();
    window().close();
    desktop::GlWindow::Options options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    options.vsync = false;
    options.desktopGl = true;
    // The director lets go of the fixture's renderer; the one for desktop GL takes its place once
    // it is initialised.
    Director::getInstance()->setRenderer(nullptr);
    if (!window().open(options)) GTEST_SKIP() << "no desktop GL 2.1 context here";
    GlesRenderer desktopRenderer;
    ASSERT_TRUE(desktopRenderer.initWithCurrentContext(desktop::GlWindow::procLoader(), false));
    EXPECT_FALSE(window().isOpenGlEs());
    desktopRenderer.setDrawableSize(64, 64);
    Director::getInstance()->setRenderer(&desktopRenderer);
    {
        // The inner scope releases the texture while desktopRenderer is still alive and set on the
        // director.
        SolidTexture colour(Color4B(255, 128, 0, 255));
        ShaderProgram* grey =
            ShaderProgram::createWithSources(ShaderCache::positionTextureColorVertexSource(), kGreyFragment);
        ASSERT_NE(grey, nullptr);
        grey->setUniform("u_gain", 1.f);
        desktopRenderer.beginFrame(Size(64.f, 64.f), kBackground);
        DrawState state;
        state.texture = colour.texture;
        state.program = grey;
        Quad q = quad(Rect(0, 0, 32, 64), kWhite);
        desktopRenderer.drawQuads(state, &q, 1);
        state.program = nullptr;
        q = quad(Rect(32, 0, 32, 64), kWhite);
        desktopRenderer.drawQuads(state, &q, 1);
        std::vector<std::uint8_t> rgba;
        // Each half has one colour, so a single pixel from its middle column is enough: first the
        // grey program's, then the standard one's.
        ASSERT_TRUE(desktopRenderer.readPixels(16, 32, 1, 1, rgba));
        EXPECT_TRUE(colorNear(Color4B(rgba[0], rgba[1], rgba[2], rgba[3]), Color4B(128, 128, 128, 255)));
        ASSERT_TRUE(desktopRenderer.readPixels(48, 32, 1, 1, rgba));
        EXPECT_TRUE(colorNear(Color4B(rgba[0], rgba[1], rgba[2], rgba[3]), Color4B(255, 128, 0, 255)));
        desktopRenderer.endFrame();
    }
    // Reset comes while the renderer is still set. After that the director must drop it, because
    // it is a local about to be destroyed.
    Director::getInstance()->reset();
    Director::getInstance()->setRenderer(nullptr);
}

} // namespace
} // namespace engine::testing

#include "engine/render/gles/GlCheck.h"

namespace engine::testing {
namespace {

#ifndef NDEBUG
// Built only without NDEBUG, since the test relies on GL_CALL checking for errors after the call.
TEST_F(GlesRendererTest, DebugBuildsReportEveryGlErrorWithItsCall)
{
    unsigned long before = glErrorCount();
    GL_CALL(bindTexture(GL_TEXTURE_2D + 7, 0)); // not a texture target
    EXPECT_EQ(glErrorCount(), before + 1);
    // Raises the fixture's starting count by one, so the error provoked here does not fail the
    // tear-down check.
    expectGlErrors(1);
}
#endif

} // namespace
} // namespace engine::testing
