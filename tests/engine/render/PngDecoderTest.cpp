/*
 * Checks decodePng and encodePng on three kinds of input: files written here with libpng, fixture
 * files, and copies of either with bytes changed or cut off. writePng can produce different colour
 * types and depths, and the results are compared as straight RGBA. The refusal tests look for a
 * particular message where the reason matters, and several check that no pixels are left behind.
 * For the chunk that claims 2 GB, memory use is measured in a child process as well.
 */
#include "engine/render/PngDecoder.h"

#include "engine/platform/FileUtils.h"
#include "tests/support/ChildUsage.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <unistd.h>

#include <csetjmp>
#include <cstring>
#include <vector>

using namespace engine;

namespace {

// Copies into a plain vector so that the pixels can be compared directly with the expected bytes.
std::vector<unsigned char> bytesOf(const PixelBuffer& pixels)
{
    return {pixels.begin(), pixels.end()};
}

struct PngLayout {
    int width;
    int height;
    int colorType;
    int bitDepth;
    bool interlaced;
    std::vector<unsigned char> rows; // packed rows in the file's own layout
    std::vector<png_color> palette;
    // Alpha values for the palette entries with the same index; entries past the end of this list
    // are opaque.
    std::vector<unsigned char> transparency;
};

void appendToVector(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the one given to png_set_write_fn, here the vector that collects the file.
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Writes a PNG with libpng so the decoder can be tried on every colour type and depth.
std::vector<unsigned char> writePng(const PngLayout& layout)
{
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a fatal error by jumping back to this point with a non-zero value. The caller
    // then gets an empty file and the test is marked as failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test image";
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
                 layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.transparency.empty()) {
        png_set_tRNS(png, info, layout.transparency.data(), static_cast<int>(layout.transparency.size()),
                     nullptr);
    }
    // Writes the chunks that come before the image data, so the palette and transparency have to
    // be set by now.
    png_write_info(png, info);
    // The row length is derived from the data: the interlaced case has 27 bytes in 3 rows, so 9
    // per row. The height must not be zero, and rows must hold whole rows.
    std::size_t rowBytes = layout.rows.size() / static_cast<std::size_t>(layout.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < layout.height; ++y)
        rows.push_back(const_cast<png_bytep>(layout.rows.data() + y * rowBytes));
    // png_write_image makes the interlacing passes itself, so the rows are given in normal order
    // even for an interlaced file.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Gives a braced list a type. The call's parentheses also keep its commas inside a single macro
// argument when it is used in EXPECT_EQ.
std::vector<unsigned char> pixels(std::initializer_list<unsigned char> bytes)
{
    return bytes;
}

TEST(PngDecoderTest, EveryColourTypeBecomesStraightRgba)
{
    // In the 1-bit case A0 is 1010 0000, so the three pixels are white, black and white. The
    // 16-bit case stores each channel as two bytes, high byte first, so (1, 2) becomes 1. In the
    // palette case the indices are 1 and 0: entry 1 has no transparency value and becomes opaque,
    // while entry 0 gets alpha 100.
    const struct {
        const char* name;
        PngLayout layout;
        std::vector<unsigned char> expected;
    } cases[] = {
        {"rgba 8",
         {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {10, 20, 30, 40, 50, 60, 70, 80}, {}, {}},
         pixels({10, 20, 30, 40, 50, 60, 70, 80})},
        {"rgb 8 gains opaque alpha",
         {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 4, 5, 6}, {}, {}},
         pixels({1, 2, 3, 255, 4, 5, 6, 255})},
        {"grey 8",
         {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0, 200}, {}, {}},
         pixels({0, 0, 0, 255, 200, 200, 200, 255})},
        {"grey 1 bit",
         {3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0xA0}, {}, {}},
         pixels({255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255})},
        {"grey alpha 8",
         {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {90, 30}, {}, {}},
         pixels({90, 90, 90, 30})},
        {"rgba 16 keeps the high bytes",
         {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}},
         pixels({1, 3, 5, 7})},
        {"palette with transparency",
         {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {1, 0}, {{9, 8, 7}, {6, 5, 4}}, {100}},
         pixels({6, 5, 4, 255, 9, 8, 7, 100})},
        {"interlaced rgb",
         {3,
          3,
          PNG_COLOR_TYPE_RGB,
          8,
          true,
          {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9},
          {},
          {}},
         pixels({1, 1,   1, 255, 2, 2,   2, 255, 3, 3,   3, 255, 4, 4,   4, 255, 5, 5,
                 5, 255, 6, 6,   6, 255, 7, 7,   7, 255, 8, 8,   8, 255, 9, 9,   9, 255})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> file = writePng(c.layout);
        DecodedImage image;
        std::string error;
        ASSERT_TRUE(decodePng(file.data(), file.size(), ImageLimits(), image, error)) << error;
        EXPECT_EQ(image.width, c.layout.width);
        EXPECT_EQ(image.height, c.layout.height);
        EXPECT_FALSE(image.premultipliedAlpha);
        EXPECT_EQ(bytesOf(image.pixels), c.expected);
    }
}

TEST(PngDecoderTest, ReadsAFileMadeByAnotherEncoder)
{
    // Palette image with a tRNS chunk, written by hand outside libpng.
    std::vector<unsigned char> file =
        FileUtils::getInstance().getDataFromFile(HOPLARK_TEST_DATA "/render/palette_3x2.png");
    ASSERT_FALSE(file.empty());
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(decodePng(file.data(), file.size(), ImageLimits(), image, error)) << error;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // The fully transparent pixels keep their blue, so the decoder must not clear the colour where
    // alpha is 0.
    EXPECT_EQ(bytesOf(image.pixels), pixels({255, 0,   0,   255, 0, 255, 0,   128, 0, 0,   255, 0, //
                                             255, 255, 255, 255, 0, 0,   255, 0,   0, 255, 0,   128}));
}

TEST(PngDecoderTest, EncodeThenDecodeGivesTheSamePixels)
{
    std::vector<unsigned char> rgba(17 * 5 * 4);
    // The values wrap at 256, and since 7 is odd they run through all 256 byte values before
    // repeating. Swapped channels or shifted rows would therefore show, and alpha varies too.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<unsigned char>(i * 7);
    std::vector<unsigned char> file;
    std::string error;
    ASSERT_TRUE(encodePng(rgba.data(), 17, 5, file, error)) << error;
    DecodedImage image;
    ASSERT_TRUE(decodePng(file.data(), file.size(), ImageLimits(), image, error)) << error;
    EXPECT_EQ(bytesOf(image.pixels), rgba);
    // A null source and a zero width must be refused with false.
    EXPECT_FALSE(encodePng(nullptr, 1, 1, file, error));
    EXPECT_FALSE(encodePng(rgba.data(), 0, 1, file, error));
}

// A valid signature and IHDR claiming the given size, nothing else.
std::vector<unsigned char> headerOnly(png_uint_32 width, png_uint_32 height)
{
    // Starts from a real 1x1 file and replaces only the size and the checksum; the chunks after
    // the header stay as they were written.
    PngLayout layout{1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {0, 0, 0, 0}, {}, {}};
    std::vector<unsigned char> file = writePng(layout);
    // IHDR data starts at 16: width and height, big-endian, then the chunk's CRC at 29.
    auto put32 = [&](std::size_t at, png_uint_32 v) {
        // The highest byte goes first, so 65 is stored as 00 00 00 41.
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    };
    put32(16, width);
    put32(20, height);
    // The checksum covers the chunk type and its data, 4 + 13 = 17 bytes from offset 12. It has to
    // be computed after both sizes are in place, or the file would be refused for a bad checksum
    // before the limits are tested.
    put32(29, static_cast<png_uint_32>(crc32(crc32(0, nullptr, 0), file.data() + 12, 17)));
    return file;
}

TEST(PngDecoderTest, RefusesOversizedDimensionsBeforeReadingPixels)
{
    ImageLimits limits;
    limits.maxWidth = 64;
    limits.maxHeight = 64;
    // Low enough that 40x40 = 1600 breaks the pixel limit while both sides stay under 64. The huge
    // case multiplies to 2^60 pixels, which does not fit in 32 bits.
    limits.maxPixels = 1000;
    const struct {
        const char* name;
        png_uint_32 width, height;
        const char* message;
    } cases[] = {
        {"too wide", 65, 1, "limit"},
        {"too tall", 1, 65, "limit"},
        {"too many pixels", 40, 40, "pixels"},
        {"huge", 1u << 30, 1u << 30, "limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> file = headerOnly(c.width, c.height);
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(decodePng(file.data(), file.size(), limits, image, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(PngDecoderTest, RefusesTruncatedAndCorruptData)
{
    std::vector<unsigned char> rgba(32 * 32 * 4, 77);
    std::vector<unsigned char> file;
    std::string error;
    ASSERT_TRUE(encodePng(rgba.data(), 32, 32, file, error));
    // The lengths cover no data, part of the signature, the signature alone, a cut inside the
    // header chunk, half the file, and a final checksum that lacks its last byte.
    for (std::size_t length : {std::size_t(0), std::size_t(7), std::size_t(8), std::size_t(20),
                               file.size() / 2, file.size() - 1}) {
        SCOPED_TRACE(length);
        DecodedImage image;
        EXPECT_FALSE(decodePng(file.data(), length, ImageLimits(), image, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(image.pixels.empty());
    }
    std::vector<unsigned char> corrupt = file;
    corrupt[40] ^= 0xFF; // inside the IDAT data: CRC mismatch
    DecodedImage image;
    EXPECT_FALSE(decodePng(corrupt.data(), corrupt.size(), ImageLimits(), image, error));
}

std::vector<unsigned char> testFile(const char* name)
{
    return FileUtils::getInstance().getDataFromFile(std::string(HOPLARK_TEST_DATA "/render/") + name);
}

// 41 bytes: a 1x1 header, then a tEXt chunk that claims 2 GB and stops there.
TEST(PngDecoderTest, AChunkLongerThanTheFileIsRefusedWithoutAllocatingIt)
{
    std::vector<unsigned char> file = testFile("text_chunk_claims_2gb.png");
    ASSERT_EQ(file.size(), 41u);
    std::string error;
    // The decode runs in a child process so that the memory measured is not mixed up with what
    // earlier tests used.
    engine::testing::ChildUsage usage = engine::testing::runInChild([&] {
        DecodedImage image;
        std::string childError;
        // Exit status 1 reports a decode that wrongly succeeded. _exit skips the exit handlers and
        // stream flushing inherited from the test program.
        if (decodePng(file.data(), file.size(), ImageLimits(), image, childError)) _exit(1);
    });
    EXPECT_TRUE(usage.finished);
    // The limit is 64 MB, far below the 2 GB that the chunk declares.
    EXPECT_LT(usage.grownKilobytes(), 64 * 1024) << "peak " << usage.peakKilobytes << " KB";

    DecodedImage image;
    // Decoded again in this process, because the error text from the child does not come back.
    EXPECT_FALSE(decodePng(file.data(), file.size(), ImageLimits(), image, error));
    // The signature and header chunk take 8 + 25 = 33 bytes. The text chunk's length and type fill
    // the last 8 of the 41, so nothing remains for its data.
    EXPECT_NE(error.find("chunk tEXt at byte 33 declares 2147483647 bytes, but only 0 remain"),
              std::string::npos)
        << error;
    EXPECT_TRUE(image.pixels.empty());
}

TEST(PngDecoderTest, TextChunksAreSkipped)
{
    // Holds a tEXt chunk and a zTXt chunk that inflates to a megabyte.
    std::vector<unsigned char> file = testFile("text_chunks_2x1.png");
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(decodePng(file.data(), file.size(), ImageLimits(), image, error)) << error;
    EXPECT_EQ(bytesOf(image.pixels), pixels({255, 0, 0, 255, 0, 0, 255, 128}));
}

TEST(PngDecoderTest, ChunkLayoutMustFitTheFile)
{
    std::vector<unsigned char> good = testFile("text_chunks_2x1.png");
    std::vector<unsigned char> beyond31Bits = good;
    // The original length is 13, so setting the top bit makes it 2147483648 + 13 = 2147483661, the
    // number expected in the message.
    beyond31Bits[33] = 0x80; // the tEXt chunk's length, top byte
    // An IEND chunk has no data and takes 12 bytes: length, type and checksum.
    std::vector<unsigned char> noEnd(good.begin(), good.end() - 12);
    std::vector<unsigned char> trailing = good;
    trailing.insert(trailing.end(), {1, 2, 3});
    const struct {
        const char* name;
        // A reference, so the vectors above must outlive the table.
        const std::vector<unsigned char>& file;
        const char* message; // null when the file must decode
    } cases[] = {
        {"length over 31 bits", beyond31Bits, "declares 2147483661 bytes"},
        {"no IEND", noEnd, "ends before its IEND"},
        {"bytes after IEND", trailing, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage image;
        std::string error;
        bool ok = decodePng(c.file.data(), c.file.size(), ImageLimits(), image, error);
        if (c.message) {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        } else {
            EXPECT_TRUE(ok) << error;
        }
    }
}

} // namespace
