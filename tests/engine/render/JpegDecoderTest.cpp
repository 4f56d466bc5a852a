/*
 * Checks decodeJpeg against files that the tests encode themselves with libjpeg, so no fixture
 * files are needed. One formula supplies both the pixels that are encoded and the values expected
 * back, which lets the comparison work for different sizes and modes. The remaining tests take
 * such a file, or a few handwritten bytes, and check that limits, truncation and garbage are
 * refused with an error message.
 */
#include "engine/render/JpegDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <vector>

using namespace engine;

namespace {

// The test table fills this by position, so the order of the fields matters there.
struct JpegOptions {
    int width = 16;
    int height = 16;
    bool grey = false;
    bool progressive = false;
    int quality = 95;
};

// A smooth test picture: red rises to the right, green downwards, blue is fixed.
unsigned char sample(int x, int y, int channel, const JpegOptions& o)
{
    // Dividing by width - 1 makes the last column reach 255: at width 31, x = 15 gives 15 * 255 /
    // 30 = 127. A width of 1 divides by 1 instead of zero.
    if (o.grey) return static_cast<unsigned char>((x * 255) / (o.width > 1 ? o.width - 1 : 1));
    if (channel == 0) return static_cast<unsigned char>((x * 255) / (o.width > 1 ? o.width - 1 : 1));
    if (channel == 1) return static_cast<unsigned char>((y * 255) / (o.height > 1 ? o.height - 1 : 1));
    return 100;
}

std::vector<unsigned char> encodeJpeg(const JpegOptions& o)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the output with malloc and enlarges it as needed, so it
    // has to be released with free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(o.width);
    cinfo.image_height = static_cast<JDIMENSION>(o.height);
    cinfo.input_components = o.grey ? 1 : 3;
    cinfo.in_color_space = o.grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults are chosen from in_color_space, so that must be set before this call, and
    // quality and progression must come after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, o.quality, TRUE);
    if (o.progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(o.width) * cinfo.input_components);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < o.width; ++x) {
            for (int c = 0; c < cinfo.input_components; ++c)
                row[x * cinfo.input_components + c] = sample(x, y, c, o);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Copy only after jpeg_finish_compress, which writes out the rest and stores the final buffer
    // and size.
    std::vector<unsigned char> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// Counts the start-of-scan markers of a file.
int countScans(const std::vector<unsigned char>& file)
{
    int scans = 0;
    for (std::size_t i = 0; i + 1 < file.size(); ++i) {
        // Inside compressed data an FF byte is followed by a stuffed 00 or a restart marker, so
        // the pair FF DA does not turn up there by chance.
        if (file[i] == 0xFF && file[i + 1] == 0xDA) ++scans;
    }
    return scans;
}

void expectPictureClose(const DecodedImage& image, const JpegOptions& o)
{
    ASSERT_EQ(image.width, o.width);
    ASSERT_EQ(image.height, o.height);
    // These fatal checks return from the helper before the loops could index past the end of
    // pixels.
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(o.width * o.height * 4));
    int worst = 0;
    for (int y = 0; y < o.height; ++y) {
        for (int x = 0; x < o.width; ++x) {
            const unsigned char* p = &image.pixels[(static_cast<std::size_t>(y) * o.width + x) * 4];
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(p[c] - sample(x, y, o.grey ? 0 : c, o)));
            EXPECT_EQ(p[3], 255);
        }
    }
    // Lossy coding and reduced colour resolution shift values a little, so only the largest
    // difference in the whole picture is limited.
    EXPECT_LE(worst, 12);
}

TEST(JpegDecoderTest, DecodesBaselineProgressiveAndGreyToOpaqueRgba)
{
    const struct {
        const char* name;
        JpegOptions options;
    } cases[] = {
        {"baseline", {31, 17, false, false, 95}},
        {"progressive", {40, 24, false, true, 95}},
        {"grey", {20, 9, true, false, 95}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> file = encodeJpeg(c.options);
        DecodedImage image;
        std::string error;
        ASSERT_TRUE(decodeJpeg(file.data(), file.size(), ImageLimits(), image, error)) << error;
        expectPictureClose(image, c.options);
        if (c.options.grey) {
            // Bytes 4 and 5 are the red and green of the second pixel, which must match exactly in
            // a grey picture.
            EXPECT_EQ(image.pixels[4], image.pixels[5]);
        }
    }
}

TEST(JpegDecoderTest, RefusesProgressiveFilesWithTooManyScans)
{
    JpegOptions options;
    options.progressive = true;
    std::vector<unsigned char> file = encodeJpeg(options);
    int scans = countScans(file);
    // Makes sure libjpeg really wrote several scans, so that scans - 1 below is still a meaningful
    // limit.
    ASSERT_GT(scans, 3);

    ImageLimits limits;
    limits.maxProgressiveScans = scans;
    DecodedImage image;
    std::string error;
    EXPECT_TRUE(decodeJpeg(file.data(), file.size(), limits, image, error)) << error;

    limits.maxProgressiveScans = scans - 1;
    EXPECT_FALSE(decodeJpeg(file.data(), file.size(), limits, image, error));
    EXPECT_NE(error.find("scans"), std::string::npos) << error;
    // image still held the picture from the successful decode above, so this also proves that a
    // failure clears it.
    EXPECT_TRUE(image.pixels.empty());
}

TEST(JpegDecoderTest, RefusesOversizedDimensionsBeforeDecoding)
{
    JpegOptions options;
    options.width = 300;
    options.height = 20;
    std::vector<unsigned char> file = encodeJpeg(options);
    ImageLimits limits;
    limits.maxWidth = 299;
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(decodeJpeg(file.data(), file.size(), limits, image, error));
    EXPECT_NE(error.find("larger than the limit"), std::string::npos) << error;

    // Back to the defaults, or the width limit would refuse the file before the pixel count is
    // tested: 300 * 20 = 6000 against a limit of 5999.
    limits = ImageLimits();
    limits.maxPixels = 300 * 20 - 1;
    EXPECT_FALSE(decodeJpeg(file.data(), file.size(), limits, image, error));
    EXPECT_NE(error.find("pixels"), std::string::npos) << error;
}

TEST(JpegDecoderTest, RefusesTruncatedFilesInsteadOfFillingWithGrey)
{
    // When its input runs out, libjpeg normally just warns and fills in the rest of the picture,
    // so the decoder has to turn that case into a failure itself.
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        JpegOptions options;
        options.width = 64;
        options.height = 64;
        options.progressive = progressive;
        std::vector<unsigned char> file = encodeJpeg(options);
        // The cuts leave only the start marker, part of the next marker, part of the header
        // tables, half the file, and everything except the two-byte end marker.
        for (std::size_t length :
             {std::size_t(2), std::size_t(3), std::size_t(100), file.size() / 2, file.size() - 2}) {
            SCOPED_TRACE(length);
            DecodedImage image;
            std::string error;
            EXPECT_FALSE(decodeJpeg(file.data(), length, ImageLimits(), image, error));
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(image.pixels.empty());
        }
    }
}

TEST(JpegDecoderTest, RefusesGarbageAfterTheSignature)
{
    // A start marker, then an FF E0 segment whose length of 2 counts only the length field itself.
    // The next byte, 12, is not the start of a marker.
    std::vector<unsigned char> file = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x02, 0x12, 0x34, 0x56};
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(decodeJpeg(file.data(), file.size(), ImageLimits(), image, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
