/*
 * Checks the PVR decoder and the CCZ container around it, mostly on files built in memory from a
 * header, optional metadata and pixels. Valid textures go through decodePvr, decodeCcz or both,
 * and the pixels must come out the same. Broken ones change a header field, a length or the zlib
 * stream and must fail with a matching message. Several tests deal with the length a container
 * declares, which may not exceed what the header inside it can account for. Sizes here rest on a
 * 52-byte PVR header and a 16-byte CCZ header.
 */
#include "engine/render/PvrCczCodec.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace engine;

namespace {

std::vector<unsigned char> bytesOf(const PixelBuffer& pixels)
{
    return {pixels.begin(), pixels.end()};
}

// Joins the parts without checking that they agree, which is what lets the tests build files whose
// header claims more than the data holds.
std::vector<unsigned char> pvrFile(const PvrHeader& header,
                                   const std::vector<unsigned char>& metadataAndPixels)
{
    std::vector<unsigned char> file;
    appendPvrHeader(header, file);
    file.insert(file.end(), metadataAndPixels.begin(), metadataAndPixels.end());
    return file;
}

PvrHeader header(std::uint64_t format, std::uint32_t width, std::uint32_t height)
{
    // Fields not set here keep the defaults of PvrHeader, which the tests below rely on to
    // describe a readable texture with a single level.
    PvrHeader h;
    h.pixelFormat = format;
    h.width = width;
    h.height = height;
    return h;
}

std::vector<unsigned char> ccz(const std::vector<unsigned char>& content)
{
    std::vector<unsigned char> out;
    // A non-fatal check, because gtest's fatal ones need a function that returns void.
    EXPECT_TRUE(encodeCcz(content.data(), content.size(), out));
    return out;
}

void setBe32(std::vector<unsigned char>& file, std::size_t at, std::uint32_t v)
{
    // Container numbers are stored with the highest byte first, so 84 becomes 00 00 00 54.
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

TEST(PvrCczCodecTest, ConvertsEachUncompressedFormatToRgba)
{
    // Each row gives one stored pixel and its RGBA result. BGRA swaps the first and third bytes,
    // so 1, 2, 3, 4 becomes 3, 2, 1, 4. Alpha-only data becomes white with that alpha, and a
    // luminance value is copied to all three colours.
    const struct {
        const char* name;
        std::uint64_t format;
        std::vector<unsigned char> pixel;
        std::vector<unsigned char> rgba;
    } cases[] = {
        {"rgba8888", kPvrRgba8888, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"bgra8888", kPvrBgra8888, {1, 2, 3, 4}, {3, 2, 1, 4}},
        {"rgb888", kPvrRgb888, {9, 8, 7}, {9, 8, 7, 255}},
        // 0xF0A5 little-endian: r = 15, g = 0, b = 10, a = 5 (each times 17).
        {"rgba4444", kPvrRgba4444, {0xA5, 0xF0}, {255, 0, 170, 85}},
        // 0xF81F: r = 31, g = 0, b = 31.
        {"rgb565", kPvrRgb565, {0x1F, 0xF8}, {255, 0, 255, 255}},
        // 0x07E0: green only, all 63.
        {"rgb565 green", kPvrRgb565, {0xE0, 0x07}, {0, 255, 0, 255}},
        // 0xF801: r = 31, g = 0, b = 0, a = 1.
        {"rgba5551", kPvrRgba5551, {0x01, 0xF8}, {255, 0, 0, 255}},
        {"a8", kPvrA8, {77}, {255, 255, 255, 77}},
        {"l8", kPvrL8, {66}, {66, 66, 66, 255}},
        {"la88", kPvrLa88, {50, 60}, {50, 50, 50, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> pixels;
        // Six copies fill the 3x2 texture, so a wrong step between pixels shows in formats of 1,
        // 2, 3 or 4 bytes.
        for (int i = 0; i < 6; ++i)
            pixels.insert(pixels.end(), c.pixel.begin(), c.pixel.end());
        std::vector<unsigned char> expected;
        for (int i = 0; i < 6; ++i)
            expected.insert(expected.end(), c.rgba.begin(), c.rgba.end());
        std::vector<unsigned char> file = pvrFile(header(c.format, 3, 2), pixels);

        DecodedImage image;
        std::string error;
        ASSERT_TRUE(decodePvr(file.data(), file.size(), ImageLimits(), image, error)) << error;
        EXPECT_EQ(image.width, 3);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(bytesOf(image.pixels), expected);

        // The same file again inside a container, decoded into the same image, which must be
        // overwritten rather than added to.
        std::vector<unsigned char> packed = ccz(file);
        ASSERT_TRUE(decodeCcz(packed.data(), packed.size(), ImageLimits(), image, error)) << error;
        EXPECT_EQ(bytesOf(image.pixels), expected);
    }
}

TEST(PvrCczCodecTest, SkipsMetadataAndSmallerMipLevels)
{
    PvrHeader h = header(kPvrRgba8888, 2, 2);
    h.metadataSize = 12;
    h.mipmapCount = 2;
    h.flags = kPvrFlagPremultiplied;
    // Recognisable filler: if the 12 metadata bytes were not skipped, EE would appear in the first
    // pixels.
    std::vector<unsigned char> content(12, 0xEE);
    const std::vector<unsigned char> top = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
    content.insert(content.end(), top.begin(), top.end());
    content.insert(content.end(), {9, 9, 9, 9}); // the 1x1 level
    std::vector<unsigned char> file = pvrFile(h, content);

    DecodedImage image;
    std::string error;
    ASSERT_TRUE(decodePvr(file.data(), file.size(), ImageLimits(), image, error)) << error;
    EXPECT_EQ(bytesOf(image.pixels), top);
    EXPECT_TRUE(image.premultipliedAlpha);

    std::vector<unsigned char> packed = ccz(file);
    ASSERT_TRUE(decodeCcz(packed.data(), packed.size(), ImageLimits(), image, error)) << error;
    EXPECT_EQ(bytesOf(image.pixels), top);
    EXPECT_TRUE(image.premultipliedAlpha);
}

TEST(PvrCczCodecTest, RefusesHeadersItCannotRead)
{
    // Exactly the 64 bytes that an unmodified 4x4 header needs, so each case below fails only for
    // the one thing it changes.
    const std::vector<unsigned char> pixels(4 * 4 * 4, 1);
    auto withVersion = [&](std::uint32_t version) {
        PvrHeader h = header(kPvrRgba8888, 4, 4);
        h.version = version;
        return pvrFile(h, pixels);
    };
    // Takes a plain function pointer, so the lambdas passed in must not capture anything.
    auto modified = [&](void (*change)(PvrHeader&)) {
        PvrHeader h = header(kPvrRgba8888, 4, 4);
        change(h);
        return pvrFile(h, pixels);
    };
    // A height of 5 needs 4 * 5 * 4 = 80 bytes where 64 are present. The huge metadata size is
    // close to 2^32: adding the 52-byte header in 32 bits would wrap round to 36 and look
    // harmless, so the sum must not be trusted at that width.
    const struct {
        const char* name;
        std::vector<unsigned char> file;
        const char* message;
    } cases[] = {
        {"short header",
         [&] {
             std::vector<unsigned char> file = withVersion(kPvrVersion3);
             // One byte short of a complete header.
             file.resize(51);
             return file;
         }(),
         "truncated"},
        {"big-endian", withVersion(0x50565203), "big-endian"},
        {"other version", withVersion(0x21525650), "version 3"},
        {"PVRTC", modified([](PvrHeader& h) { h.pixelFormat = 2; }), "compressed format 2"},
        {"odd bits",
         modified([](PvrHeader& h) { h.pixelFormat = pvrPixelFormat('r', 'g', 'b', 'a', 8, 8, 8, 7); }),
         "rgba8887"},
        {"zero width", modified([](PvrHeader& h) { h.width = 0; }), "empty image"},
        {"zero faces", modified([](PvrHeader& h) { h.faces = 0; }), "face"},
        {"zero mipmaps", modified([](PvrHeader& h) { h.mipmapCount = 0; }), "mipmap"},
        {"metadata past the end", modified([](PvrHeader& h) { h.metadataSize = 1000; }), "truncated"},
        {"huge metadata", modified([](PvrHeader& h) { h.metadataSize = 0xFFFFFFF0u; }), "metadata"},
        {"pixels past the end", modified([](PvrHeader& h) { h.height = 5; }), "truncated"},
        {"dimensions past the limit", modified([](PvrHeader& h) { h.width = h.height = 0x7FFFFFFF; }),
         "limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(decodePvr(c.file.data(), c.file.size(), ImageLimits(), image, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(PvrCczCodecTest, LargeClaimsNeverOutgrowTheData)
{
    // Limits wide open: only the data itself stands between the header and a huge allocation.
    ImageLimits open;
    open.maxWidth = open.maxHeight = 0xFFFFFFFFu;
    open.maxPixels = ~0ull;
    // The header claims 65535 * 65535 * 4 bytes, about 17 GB, but only 64 bytes of pixels follow
    // it.
    std::vector<unsigned char> file =
        pvrFile(header(kPvrRgba8888, 65535, 65535), std::vector<unsigned char>(64, 0));
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(decodePvr(file.data(), file.size(), open, image, error));
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;

    // In a CCZ the uncompressed length bounds the claim before anything is inflated.
    std::vector<unsigned char> packed = ccz(file);
    EXPECT_FALSE(decodeCcz(packed.data(), packed.size(), open, image, error));
    EXPECT_NE(error.find("header declares"), std::string::npos) << error;
    EXPECT_TRUE(image.pixels.empty());
}

TEST(PvrCczCodecTest, RefusesBrokenContainers)
{
    std::vector<unsigned char> rgba(8 * 8 * 4, 200);
    // The header and 8 * 8 * 4 = 256 pixel bytes make 308 bytes, the figure that the length cases
    // below move away from.
    std::vector<unsigned char> file = encodePvrRgba8888(rgba.data(), 8, 8, false);
    const std::vector<unsigned char> good = ccz(file);
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(decodeCcz(good.data(), good.size(), ImageLimits(), image, error)) << error;
    ASSERT_EQ(bytesOf(image.pixels), rgba);

    // Works on a fresh copy each time, so the cases do not affect one another. The offsets used
    // are the last signature letter at 3, the low byte of the compression type at 5 and the low
    // byte of the version at 7.
    auto changed = [&](std::size_t at, unsigned char value) {
        std::vector<unsigned char> copy = good;
        copy[at] = value;
        return copy;
    };
    auto withLength = [&](std::uint32_t length) {
        std::vector<unsigned char> copy = good;
        // The declared uncompressed length occupies bytes 12 to 15 of the container header.
        setBe32(copy, 12, length);
        return copy;
    };
    std::vector<unsigned char> flipped = good;
    // All the pixels still inflate correctly, but the stream must be refused because its final
    // checksum no longer matches.
    flipped[flipped.size() - 1] ^= 0x55; // the stream's checksum
    std::vector<unsigned char> trailing = ccz([&] {
        std::vector<unsigned char> longer = file;
        longer.push_back(0);
        return longer;
    }());
    // The stream really holds 309 bytes while the header declares the correct 308, so the mismatch
    // can only be noticed while inflating.
    setBe32(trailing, 12, static_cast<std::uint32_t>(file.size()));

    // The length cases declare 408, 307 and 20 bytes: more than the texture can use, less than it
    // needs, and less than a PVR header. Cutting 2 bytes leaves the pixel data whole and only part
    // of the four-byte checksum, which still counts as ending early.
    const struct {
        const char* name;
        std::vector<unsigned char> data;
        const char* message;
    } cases[] = {
        {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 16), "ends early"},
        {"short header", std::vector<unsigned char>(good.begin(), good.begin() + 10), "not a CCZ"},
        {"truncated stream", std::vector<unsigned char>(good.begin(), good.end() - 20), "ends early"},
        {"lost checksum", std::vector<unsigned char>(good.begin(), good.end() - 2), "ends early"},
        {"encrypted", changed(3, 'p'), "encrypted"},
        {"bzip2", changed(5, 1), "compression type 1"},
        {"version 3", changed(7, 3), "version 3"},
        {"length too large", withLength(static_cast<std::uint32_t>(file.size() + 100)), "holds at most"},
        {"length too small", withLength(static_cast<std::uint32_t>(file.size() - 1)), "needs"},
        {"length below a header", withLength(20), "cannot hold"},
        {"stream longer than declared", trailing, "longer"},
        {"corrupt stream", flipped, "corrupt"},
        {"not zlib",
         [&] {
             std::vector<unsigned char> copy(good.begin(), good.begin() + 16);
             // The first byte of a zlib stream names the method in its low four bits, and 42 gives
             // 2 where deflate is 8.
             copy.insert(copy.end(), 100, 0x42);
             return copy;
         }(),
         "corrupt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // image still holds the good picture when the first case runs, so the check for empty
        // pixels also proves that a failure clears it.
        EXPECT_FALSE(decodeCcz(c.data.data(), c.data.size(), ImageLimits(), image, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(PvrCczCodecTest, ChecksLimitsOnTheInnerHeaderBeforeInflatingPixels)
{
    std::vector<unsigned char> rgba(100 * 10 * 4, 5);
    std::vector<unsigned char> packed = ccz(encodePvrRgba8888(rgba.data(), 100, 10, false));
    ImageLimits limits;
    // The texture is 100 wide, one more than this allows.
    limits.maxWidth = 99;
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(decodeCcz(packed.data(), packed.size(), limits, image, error));
    EXPECT_NE(error.find("larger than the limit"), std::string::npos) << error;
}

// A 4x2 texture whose container declares, and whose stream holds, a megabyte more than the
// texture: the excess used to be inflated and thrown away.
TEST(PvrCczCodecTest, RefusesADeclaredLengthPastWhatTheTextureHolds)
{
    std::vector<unsigned char> file = FileUtils::getInstance().getDataFromFile(
        HOPLARK_TEST_DATA "/render/declares_extra_megabyte_4x2.pvr.ccz");
    ASSERT_FALSE(file.empty());
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(decodeCcz(file.data(), file.size(), ImageLimits(), image, error));
    // A 4x2 RGBA texture needs 52 + 4 * 2 * 4 = 84 bytes, and 1048660 is that plus 1048576.
    EXPECT_NE(error.find("declares 1048660 bytes but a 4x2 PVR texture holds at most 84"), std::string::npos)
        << error;
    EXPECT_TRUE(image.pixels.empty());
}

TEST(PvrCczCodecTest, TheMostATextureHoldsCountsEveryLevelSurfaceAndFace)
{
    // Three levels of a 4x2 texture have 8, 2 and 1 pixels, so 11 * 4 = 44 bytes. With 40 levels,
    // the 37 after the first 1x1 level count one pixel each, for 48 * 4 = 192 bytes. One full-size
    // surface takes 32 bytes, so two surfaces of six faces take 384.
    const struct {
        const char* name;
        std::uint32_t mipmaps, surfaces, faces, metadata;
        std::size_t most; // bytes after the header
    } cases[] = {
        {"three levels", 3, 1, 1, 0, (8 + 2 + 1) * 4},
        {"levels past one pixel", 40, 1, 1, 0, (8 + 2 + 1 + 37) * 4},
        {"two surfaces, six faces", 1, 2, 6, 0, 2 * 6 * 32},
        {"metadata", 1, 1, 1, 20, 20 + 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PvrHeader h = header(kPvrRgba8888, 4, 2);
        h.mipmapCount = c.mipmaps;
        h.surfaces = c.surfaces;
        h.faces = c.faces;
        h.metadataSize = c.metadata;
        std::vector<unsigned char> content(c.metadata, 0xEE);
        // Continues after the metadata, so the content ends up exactly c.most bytes long.
        for (std::size_t i = content.size(); i < c.most; ++i)
            content.push_back(static_cast<unsigned char>(i));
        std::vector<unsigned char> full = pvrFile(h, content);
        DecodedImage image;
        std::string error;
        std::vector<unsigned char> packed = ccz(full);
        EXPECT_TRUE(decodeCcz(packed.data(), packed.size(), ImageLimits(), image, error)) << error;
        // The exact maximum was accepted just above; one more byte in both the stream and the
        // declared length must be refused. For three levels the message names 52 + 44 = 96.
        full.push_back(0);
        packed = ccz(full);
        EXPECT_FALSE(decodeCcz(packed.data(), packed.size(), ImageLimits(), image, error));
        EXPECT_NE(error.find("holds at most " + std::to_string(52 + c.most)), std::string::npos) << error;
    }
}

TEST(PvrCczCodecTest, InflatesNoFurtherThanTheLargestLevel)
{
    // A thousand surfaces declared, and the stream cut off just after the first one.
    PvrHeader h = header(kPvrRgba8888, 4, 2);
    h.surfaces = 1000;
    std::vector<unsigned char> first(32, 7);
    std::vector<unsigned char> content = pvrFile(h, first);
    std::vector<unsigned char> packed;
    ASSERT_TRUE(encodeCcz(content.data(), content.size(), packed));
    packed.resize(packed.size() - 4); // the checksum of the whole stream is never reached
    // 52 + 1000 * 32 = 32052 is exactly the most this header accounts for, so the length check
    // passes although the stream holds only 84 bytes of content.
    setBe32(packed, 12, static_cast<std::uint32_t>(52 + 1000 * 32));
    DecodedImage image;
    std::string error;
    // Succeeds because the decoder can stop after the first 32 pixel bytes. In the lost checksum
    // case above, the declared length ends with the picture, so there the end of the stream is
    // required.
    ASSERT_TRUE(decodeCcz(packed.data(), packed.size(), ImageLimits(), image, error)) << error;
    EXPECT_EQ(bytesOf(image.pixels), first);
}

TEST(PvrCczCodecTest, ConvertsLargeTexturesInPiecesLikeThePlainDecoder)
{
    // Formats of 3, 2 and 1 bytes per pixel, so that a piece of the stream can end inside a pixel
    // where the format allows it.
    for (std::uint64_t format : {kPvrRgb888, kPvrRgb565, kPvrA8}) {
        SCOPED_TRACE(format);
        const int width = 301, height = 77; // not a whole number of conversion pieces
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height *
                                          pvrBytesPerPixel(format));
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned char>(i * 31 + i / 7);
        std::vector<unsigned char> file = pvrFile(header(format, width, height), pixels);
        DecodedImage plain, packed;
        std::string error;
        ASSERT_TRUE(decodePvr(file.data(), file.size(), ImageLimits(), plain, error)) << error;
        std::vector<unsigned char> container = ccz(file);
        ASSERT_TRUE(decodeCcz(container.data(), container.size(), ImageLimits(), packed, error)) << error;
        // The plain decoder has the whole file in memory and serves as the reference, so no
        // expected pixels have to be worked out here.
        EXPECT_EQ(bytesOf(packed.pixels), bytesOf(plain.pixels));
    }
}

} // namespace
