/*
 * Checks which pixels a texture hands to the renderer, and when it can be rebuilt after the
 * renderer is replaced. The fixture installs a renderer that copies each upload under its texture
 * id, and tests compare those bytes with the expected premultiplied values or with the source
 * pixels. The remaining tests cover the list of live textures and input that must be refused
 * before anything reaches the renderer.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PvrCczCodec.h"
#include "tests/support/HeadlessDirector.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

using namespace engine;

namespace {

// Keeps the pixels of every texture it is given.
class UploadRecorder : public NullRenderer {
public:
    // The base class supplies the id, and the pixels are then copied under it, since the caller's
    // buffer need not outlive the call. The buffer must hold width * height * 4 bytes: 16 for a
    // 2x2 texture.
    TextureId createTexture(int width, int height, const std::uint8_t* rgba,
                            const TextureParams& params) override
    {
        TextureId id = NullRenderer::createTexture(width, height, rgba, params);
        uploads[id].assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
        return id;
    }
    // Entries are not erased when a texture is deleted, so liveTextureCount() and not the size of
    // this map tells what is still alive.
    std::unordered_map<TextureId, std::vector<std::uint8_t>> uploads;
};

class TextureTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        director().setRenderer(&mUploads);
    }
    void TearDown() override
    {
        // The setting is static and shared by all textures, so it is put back to false or later
        // tests would read PVR files differently.
        Texture2D::setPvrImagesHavePremultipliedAlpha(false);
        HeadlessTest::TearDown();
    }
    // Looking up an id that was never uploaded adds an empty entry, so such a texture compares as
    // having no pixels.
    const std::vector<std::uint8_t>& uploaded(const Texture2D& texture)
    {
        return mUploads.uploads[texture.getId()];
    }
    UploadRecorder& uploads() { return mUploads; }

private:
    UploadRecorder mUploads;
};

std::string renderData(const char* name)
{
    return std::string(HOPLARK_TEST_DATA) + "/render/" + name;
}
std::string sceneData(const char* name)
{
    return std::string(HOPLARK_TEST_DATA) + "/scene/sprites/" + name;
}

TEST_F(TextureTest, StraightAlphaPicturesArePremultipliedOnUpload)
{
    Image image;
    ASSERT_TRUE(image.initWithImageFile(sceneData("straight_alpha_2x1.png")));
    ASSERT_FALSE(image.isPremultipliedAlpha());
    Texture2D texture;
    ASSERT_TRUE(texture.initWithImage(image, false));
    EXPECT_TRUE(texture.hasPremultipliedAlpha());
    // Alpha itself stays at 128; only the colours are scaled by it. A pixel with alpha 0 ends up
    // as four zeros whatever its colour was.
    EXPECT_EQ(uploaded(texture), (std::vector<std::uint8_t>{100, 50, 25, 128, 0, 0, 0, 0}));
}

TEST_F(TextureTest, OpaquePicturesAreUploadedAsTheyAre)
{
    Image image;
    ASSERT_TRUE(image.initWithImageFile(renderData("solid_8x8.jpg")));
    Texture2D texture;
    ASSERT_TRUE(texture.initWithImage(image, false));
    // With alpha at 255 everywhere multiplying changes nothing, so the texture counts as
    // premultiplied although its bytes equal the image's.
    EXPECT_TRUE(texture.hasPremultipliedAlpha());
    EXPECT_EQ(uploaded(texture),
              std::vector<std::uint8_t>(image.getData(), image.getData() + image.getDataLength()));
}

TEST_F(TextureTest, PvrFilesCanBeDeclaredPremultiplied)
{
    const std::uint8_t pixel[4] = {100, 50, 25, 128}; // already premultiplied, header does not say so
    std::vector<unsigned char> pvr = encodePvrRgba8888(pixel, 1, 1, false);
    // Undeclared pixels are multiplied by 128/255 and rounded: 100 gives 50.2 and so 50, 50 gives
    // 25.1 and so 25, 25 gives 12.5 and a bit and so 13. Declared ones pass through unchanged, as
    // multiplying twice would darken them.
    const struct {
        bool declared;
        std::vector<std::uint8_t> expected;
    } cases[] = {{true, {100, 50, 25, 128}}, {false, {50, 25, 13, 128}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared);
        Texture2D::setPvrImagesHavePremultipliedAlpha(c.declared);
        Image image;
        ASSERT_TRUE(image.initWithImageData(pvr.data(), pvr.size()));
        Texture2D texture;
        ASSERT_TRUE(texture.initWithImage(image, false));
        EXPECT_EQ(uploaded(texture), c.expected);
    }
}

TEST_F(TextureTest, ReloadUsesKeptPixelsOrBlankAndFailsWithNeither)
{
    const std::vector<std::uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    Texture2D kept;
    // The last argument asks for a copy of the pixels to be kept. It is true here and false for
    // bare, which therefore has nothing to reload from; blank needs no copy because it comes back
    // as zeros.
    ASSERT_TRUE(kept.initWithRGBA(pixels.data(), 2, 1, true, true));
    Texture2D blank;
    ASSERT_TRUE(blank.initEmpty(2, 2));
    Texture2D bare;
    ASSERT_TRUE(bare.initWithRGBA(pixels.data(), 1, 2, true, false));

    // The context is lost: a new renderer, old names forgotten.
    UploadRecorder fresh;
    director().setRenderer(&fresh);
    for (Texture2D* t : {&kept, &blank, &bare})
        t->forgetGpuObject();
    EXPECT_TRUE(kept.reloadFromKeptPixels());
    EXPECT_TRUE(blank.reloadFromKeptPixels());
    EXPECT_FALSE(bare.reloadFromKeptPixels());
    EXPECT_EQ(fresh.uploads[kept.getId()], pixels);
    EXPECT_EQ(fresh.uploads[blank.getId()], std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(fresh.liveTextureCount(), 2u);
    EXPECT_EQ(bare.getId(), 0u);
    // Deleting after the switch only touches the new renderer's textures.
    for (Texture2D* t : {&kept, &blank})
        t->forgetGpuObject();
    // The recorder fresh is destroyed before the textures, which were declared earlier. Their ids
    // are forgotten by then, and bare never got a new one, so the destructors have nothing left to
    // delete in it.
    director().setRenderer(&uploads());
}

TEST_F(TextureTest, EveryLiveTextureIsListed)
{
    std::size_t before = Texture2D::liveTextures().size();
    auto* texture = new Texture2D();
    // Bound once, so that begin and end in the search below come from the same container.
    const auto& live = Texture2D::liveTextures();
    EXPECT_EQ(live.size(), before + 1);
    EXPECT_NE(std::find(live.begin(), live.end(), texture), live.end());
    texture->release();
    EXPECT_EQ(Texture2D::liveTextures().size(), before);
}

TEST_F(TextureTest, InvalidDataMakesNoTexture)
{
    Texture2D texture;
    // Null pixels, a zero width and an image without data are tried in turn on one object; each
    // must fail without creating a texture.
    EXPECT_FALSE(texture.initWithRGBA(nullptr, 4, 4, true, false));
    EXPECT_FALSE(texture.initEmpty(0, 10));
    Image empty;
    EXPECT_FALSE(texture.initWithImage(empty, false));
    EXPECT_EQ(uploads().liveTextureCount(), 0u);
}

} // namespace
