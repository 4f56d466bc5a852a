/*
 * Runs Image through loading from memory and files, limits, premultiplying, saving and
 * autoreleased creation. The fixture redirects the engine's log into a shared list of lines, so a
 * test can check both that a load failed and which reason was logged. Tests that look at the last
 * line depend on that list being cleared in SetUp or just before the call they check. Search paths
 * are also process-wide, so they are saved before each test and put back afterwards.
 */
#include "engine/render/Image.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PvrCczCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;

namespace {

// Lives outside the fixture because the sink lambda captures nothing and can only reach a variable
// with static storage.
std::vector<std::string> gLines;

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLines.clear();
        setLogSink([](const char* line) { gLines.emplace_back(line); });
        mSavedSearchPaths = FileUtils::getInstance().getSearchPaths();
    }
    void TearDown() override
    {
        // Detach the sink so that logging from other tests in the process no longer lands in
        // gLines.
        setLogSink(nullptr);
        FileUtils::getInstance().setSearchPaths(mSavedSearchPaths);
    }
    static std::vector<unsigned char> fixture(const std::string& name)
    {
        return FileUtils::getInstance().getDataFromFile(std::string(HOPLARK_TEST_DATA "/render/") + name);
    }

    std::vector<std::string> mSavedSearchPaths;
};

const unsigned char* pixelAt(const Image& image, int x, int y)
{
    // Pixels are four bytes each, in rows from the start of the data: (3, 1) in an image 4 wide is
    // pixel 1 * 4 + 3 = 7, at byte 28. The caller must keep x and y inside the image.
    return image.getData() + (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
}

TEST_F(ImageTest, TellsTheFormatFromTheDataNotTheName)
{
    const struct {
        const char* file;
        Image::Format format;
        int width, height;
    } cases[] = {
        {"palette_3x2.png", Image::Format::ePng, 3, 2},
        {"solid_8x8.jpg", Image::Format::eJpeg, 8, 8},
        {"solid_16x16_progressive.jpg", Image::Format::eJpeg, 16, 16},
        {"gradient_4x2.pvr.ccz", Image::Format::eCcz, 4, 2},
        {"magenta_4x2_rgb565.pvr", Image::Format::ePvr, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<unsigned char> data = fixture(c.file);
        EXPECT_EQ(Image::detectFormat(data.data(), data.size()), c.format);
        Image image;
        ASSERT_TRUE(image.initWithImageData(data.data(), data.size()));
        EXPECT_EQ(image.getFileFormat(), c.format);
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        // Whatever the file stores, the result has four bytes per pixel, so the 3x2 palette PNG
        // gives 24 bytes.
        EXPECT_EQ(image.getDataLength(), static_cast<std::size_t>(c.width * c.height * 4));
    }
    const unsigned char text[] = "hello";
    EXPECT_EQ(Image::detectFormat(text, sizeof text), Image::Format::eUnknown);
    // A null pointer has to be answered without reading, even when the length claims 10 bytes.
    EXPECT_EQ(Image::detectFormat(nullptr, 10), Image::Format::eUnknown);
}

TEST_F(ImageTest, LoadsAtlasTexturesThroughTheSearchPaths)
{
    // The names loaded below carry no folder, so they are resolved against these two entries.
    FileUtils::getInstance().setSearchPaths({HOPLARK_TEST_DATA "/scene", HOPLARK_TEST_DATA "/render"});
    Image image;
    ASSERT_TRUE(image.initWithImageFile("gradient_4x2.pvr.ccz"));
    EXPECT_TRUE(image.isPremultipliedAlpha());
    EXPECT_TRUE(image.hasTransparency());
    const unsigned char* p = pixelAt(image, 3, 1);
    // No colour channel exceeds the alpha of 128, as premultiplied data requires.
    EXPECT_EQ(std::vector<unsigned char>(p, p + 4), (std::vector<unsigned char>{120, 100, 64, 128}));

    ASSERT_TRUE(image.initWithImageFile("magenta_4x2_rgb565.pvr"));
    EXPECT_FALSE(image.isPremultipliedAlpha());
    EXPECT_FALSE(image.hasTransparency());
    p = pixelAt(image, 0, 0);
    EXPECT_EQ(std::vector<unsigned char>(p, p + 4), (std::vector<unsigned char>{255, 0, 255, 255}));

    ASSERT_TRUE(image.initWithImageFile("solid_8x8.jpg"));
    p = pixelAt(image, 4, 4);
    // JPEG is lossy, so the colours may be off by up to 4, while the added alpha must be exactly
    // 255.
    EXPECT_NEAR(p[0], 200, 4);
    EXPECT_NEAR(p[1], 100, 4);
    EXPECT_NEAR(p[2], 50, 4);
    EXPECT_EQ(p[3], 255);
}

TEST_F(ImageTest, AFailedLoadLeavesTheImageEmptyAndSaysWhy)
{
    Image image;
    // Load a good picture first, so that the zeros and the null below prove the failed load
    // cleared it.
    ASSERT_TRUE(image.initWithImageFile(HOPLARK_TEST_DATA "/render/palette_3x2.png"));
    gLines.clear();
    EXPECT_FALSE(image.initWithImageFile(HOPLARK_TEST_DATA "/render/no-such.png"));
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getDataLength(), 0u);
    EXPECT_EQ(image.getData(), nullptr);
    ASSERT_FALSE(gLines.empty());
    EXPECT_NE(gLines.back().find("no-such.png"), std::string::npos);

    gLines.clear();
    std::vector<unsigned char> data = fixture("palette_3x2.png");
    // Half the file still starts with the PNG signature, so it is recognised as a PNG and then
    // refused by the decoder, with exactly one line logged.
    data.resize(data.size() / 2);
    EXPECT_FALSE(image.initWithImageData(data.data(), data.size()));
    ASSERT_EQ(gLines.size(), 1u);
    EXPECT_NE(gLines[0].find("PNG image rejected"), std::string::npos) << gLines[0];

    const unsigned char garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(image.initWithImageData(garbage, sizeof garbage));
    EXPECT_FALSE(image.initWithImageData(nullptr, 0));
    EXPECT_EQ(Image::createWithImageData(garbage, sizeof garbage), nullptr);
}

TEST_F(ImageTest, RefusesInputLargerThanTheByteLimit)
{
    std::vector<unsigned char> data = fixture("solid_8x8.jpg");
    ImageLimits limits;
    // The byte limit is inclusive: one byte under the file's size refuses it, and the exact size
    // further down accepts it.
    limits.maxBytes = data.size() - 1;
    Image image;
    EXPECT_FALSE(image.initWithImageData(data.data(), data.size(), limits));
    EXPECT_NE(gLines.back().find("over the limit"), std::string::npos) << gLines.back();
    EXPECT_FALSE(image.initWithImageFile(HOPLARK_TEST_DATA "/render/solid_8x8.jpg", limits));
    limits.maxBytes = data.size();
    EXPECT_TRUE(image.initWithImageData(data.data(), data.size(), limits));
}

TEST_F(ImageTest, OutsideDataGetsTheSafeLimitsByDefault)
{
    // An atlas-sized texture is fine as an asset but too big for a downloaded picture.
    std::vector<unsigned char> pixels(4097 * 1 * 4, 255);
    std::vector<unsigned char> packed;
    // The length is the 52-byte PVR header plus 4097 * 4 = 16388 pixel bytes, 16440 in all. The
    // temporary vector lives until the whole expression ends, so its data stays valid during the
    // call.
    ASSERT_TRUE(
        encodeCcz(encodePvrRgba8888(pixels.data(), 4097, 1, false).data(), 52 + pixels.size(), packed));
    Image image;
    EXPECT_FALSE(image.initWithImageData(packed.data(), packed.size()));
    EXPECT_TRUE(image.initWithImageData(packed.data(), packed.size(), ImageLimits::assets()));
}

TEST_F(ImageTest, PremultipliesOnceWithRounding)
{
    const unsigned char straight[] = {255, 128, 0, 128, 10, 20, 30, 255, 200, 200, 200, 0, 255, 255, 255, 1};
    Image image;
    ASSERT_TRUE(image.initWithRawData(straight, 2, 2, false));
    image.premultiplyAlpha();
    EXPECT_TRUE(image.isPremultipliedAlpha());
    // Each colour becomes colour * alpha / 255, rounded: 128 * 128 / 255 = 64.25 gives 64, and 255
    // at alpha 1 gives 1. Shifting right by 8 instead would turn these 255s into 127 and 0.
    const std::vector<unsigned char> expected = {128, 64, 0, 128, 10, 20, 30, 255, 0, 0, 0, 0, 1, 1, 1, 1};
    EXPECT_EQ(std::vector<unsigned char>(image.getData(), image.getData() + image.getDataLength()), expected);
    // A second call must change nothing; applied twice, the first red value would drop from 128 to
    // 64.
    image.premultiplyAlpha();
    EXPECT_EQ(std::vector<unsigned char>(image.getData(), image.getData() + image.getDataLength()), expected);
}

TEST_F(ImageTest, SavesPngsWithStraightAlpha)
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/hoplark-image-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string path = std::string(folder) + "/shot.png";

    const unsigned char premultiplied[] = {100, 50, 0, 128, 0, 0, 0, 0, 1, 2, 3, 255};
    Image image;
    ASSERT_TRUE(image.initWithRawData(premultiplied, 3, 1, true));
    ASSERT_TRUE(image.saveToPNG(path));

    Image loaded;
    ASSERT_TRUE(loaded.initWithImageFile(path));
    EXPECT_FALSE(loaded.isPremultipliedAlpha());
    // Saving divides the alpha back out with rounding: 100 * 255 / 128 = 199.2 gives 199, and 50 *
    // 255 / 128 = 99.6 gives 100. The pixel with alpha 0 stays zero and the opaque one is
    // unchanged.
    const std::vector<unsigned char> expected = {199, 100, 0, 128, 0, 0, 0, 0, 1, 2, 3, 255};
    EXPECT_EQ(std::vector<unsigned char>(loaded.getData(), loaded.getData() + loaded.getDataLength()),
              expected);

    Image empty;
    EXPECT_FALSE(empty.saveToPNG(path));
    // The file goes first, since rmdir only removes an empty folder.
    unlink(path.c_str());
    rmdir(folder);
}

TEST_F(ImageTest, CreateHandsBackAnAutoreleasedImage)
{
    // The pool has to be in place before the image is created. The count of 1 is the pool's
    // reference, so the test must not release the image itself.
    ScopedAutoreleasePool pool;
    Image* image = Image::createWithImageFile(HOPLARK_TEST_DATA "/render/palette_3x2.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getReferenceCount(), 1u);
    EXPECT_TRUE(PoolManager::instance().currentPool().contains(image));
    EXPECT_EQ(Image::createWithImageFile(HOPLARK_TEST_DATA "/render/missing.png"), nullptr);
}

} // namespace
