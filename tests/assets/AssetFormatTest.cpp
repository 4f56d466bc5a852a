// The generated files read back through the engine's own loaders: atlases (PVR v3 in CCZ and
// their frame lists), bitmap fonts with their pages, and the Ogg Vorbis sounds.
#include "tests/assets/GeneratedAssets.h"

#include "engine/render/Image.h"
#include "engine/scene/BMFontConfiguration.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

// Checks generated atlases, fonts and sounds by decoding them and comparing the result with the
// metadata they carry. The atlas tests take an atlas name, look up its parsed frame list in
// GeneratedAssets and read texels from the decoded texture; the font test walks the printable
// characters and counts ink in their page rectangles. The sound tests share decodeOgg, which
// reduces a file to a few measurements that each test holds against its own limits. Decoded
// pictures travel as ImagePtr, whose deleter gives up the reference with release(), because engine
// images are reference counted.
struct ImageDeleter {
    void operator()(engine::Image* image) const { image->release(); }
};
using ImagePtr = std::unique_ptr<engine::Image, ImageDeleter>;

// Takes a bare file name and resolves it through GeneratedAssets::path. The caller owns the one
// reference made by new; a picture that can't be decoded gives null, so tests assert on the result
// before reading texels.
ImagePtr loadImage(const std::string& file)
{
    auto* image = new engine::Image();
    if (!image->initWithImageFile(GeneratedAssets::path(file))) {
        image->release();
        return nullptr;
    }
    return ImagePtr(image);
}

// Assumes four bytes per pixel with alpha last and rows packed without padding. In an image 64
// wide, (3, 2) reads byte (2 * 64 + 3) * 4 + 3 = 527. Nothing checks the range, so callers must
// keep x and y inside the image.
int alphaAt(const engine::Image& image, int x, int y) { return image.getData()[(y * image.getWidth() + x) * 4 + 3]; }

// Compares all four channels byte for byte, with no tolerance.
bool samePixel(const engine::Image& image, int x0, int y0, int x1, int y1)
{
    const unsigned char* a = image.getData() + (y0 * image.getWidth() + x0) * 4;
    const unsigned char* b = image.getData() + (y1 * image.getWidth() + x1) * 4;
    return std::memcmp(a, b, 4) == 0;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one spanning
// x 10 to 30 and another starting at 30 are apart.
bool overlaps(const engine::Rect& a, const engine::Rect& b)
{
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

class AtlasFormat : public ::testing::TestWithParam<std::string> {};

TEST_P(AtlasFormat, TextureDecodesAtTheListedSizeWithPremultipliedAlpha)
{
    const AtlasInfo& info = GeneratedAssets::get().atlases().at(GetParam());
    // Stops here if the atlas did not load, since the texture name and size used below come from
    // its frame list.
    ASSERT_TRUE(info.loaded);
    ImagePtr texture = loadImage(info.textureFile);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getFileFormat(), engine::Image::Format::eCcz);
    EXPECT_TRUE(texture->isPremultipliedAlpha());
    EXPECT_EQ(texture->getWidth(), static_cast<int>(info.textureSize.width));
    EXPECT_EQ(texture->getHeight(), static_cast<int>(info.textureSize.height));
}

TEST_P(AtlasFormat, FramesAreInsideTheTextureAndApart)
{
    const AtlasInfo& info = GeneratedAssets::get().atlases().at(GetParam());
    ASSERT_FALSE(info.frames.empty());
    std::vector<std::pair<std::string, engine::Rect>> rects;
    for (const auto& [name, f] : info.frames) {
        EXPECT_FALSE(f.rotated) << name;
        // The one-texel margin leaves room for the extruded border inside the texture.
        // FramesAreTrimmedTightAndExtruded depends on it when it reads column x0 - 1 and column x0
        // + w without a range check.
        EXPECT_GE(f.frame.origin.x, 1) << name;
        EXPECT_GE(f.frame.origin.y, 1) << name;
        EXPECT_LE(f.frame.origin.x + f.frame.size.width, info.textureSize.width - 1) << name;
        EXPECT_LE(f.frame.origin.y + f.frame.size.height, info.textureSize.height - 1) << name;
        rects.push_back({name, f.frame});
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 visits each pair once and keeps a frame from being compared with
        // itself.
        for (size_t j = i + 1; j < rects.size(); ++j) {
            // Frames keep two texels between them (one extruded texel each).
            engine::Rect grown = rects[i].second;
            grown.origin.x -= 1;
            grown.origin.y -= 1;
            grown.size.width += 2;
            grown.size.height += 2;
            EXPECT_FALSE(overlaps(grown, rects[j].second)) << rects[i].first << " touches " << rects[j].first;
        }
    }
}

TEST_P(AtlasFormat, TrimRectanglesAndOffsetsAgree)
{
    for (const auto& [name, f] : GeneratedAssets::get().atlases().at(GetParam()).frames) {
        const engine::Rect& s = f.sourceColorRect;
        EXPECT_EQ(s.size.width, f.frame.size.width) << name;
        EXPECT_EQ(s.size.height, f.frame.size.height) << name;
        EXPECT_GE(s.origin.x, 0) << name;
        EXPECT_GE(s.origin.y, 0) << name;
        EXPECT_LE(s.origin.x + s.size.width, f.sourceSize.width) << name;
        EXPECT_LE(s.origin.y + s.size.height, f.sourceSize.height) << name;
        // The offset is the trimmed centre relative to the source's centre, y up.
        EXPECT_FLOAT_EQ(f.offset.x, s.origin.x + s.size.width / 2 - f.sourceSize.width / 2) << name;
        // The trim rectangle counts y downwards from the top of the source, so the sign flips here
        // but not for x. With a 100 x 80 source trimmed to 60 x 40 at (10, 10), the offset is 10 +
        // 30 - 50 = -10 across and 40 - (10 + 20) = 10 up.
        EXPECT_FLOAT_EQ(f.offset.y, f.sourceSize.height / 2 - (s.origin.y + s.size.height / 2)) << name;
    }
}

TEST_P(AtlasFormat, FramesAreTrimmedTightAndExtruded)
{
    const AtlasInfo& info = GeneratedAssets::get().atlases().at(GetParam());
    ImagePtr texture = loadImage(info.textureFile);
    ASSERT_TRUE(texture);
    for (const auto& [name, f] : info.frames) {
        const int x0 = static_cast<int>(f.frame.origin.x), y0 = static_cast<int>(f.frame.origin.y);
        const int w = static_cast<int>(f.frame.size.width), h = static_cast<int>(f.frame.size.height);
        // With fewer than three texels the two-texel bands at opposite edges would be the same
        // texels, and at a size of one the second lookup would leave the frame.
        if (w < 3 || h < 3) continue;
        // Some opaque texel within two texels of each edge (one column or row may be padding
        // that keeps the offset whole).
        auto rowHasInk = [&](int y) {
            for (int x = x0; x < x0 + w; ++x) {
                // Any alpha above zero counts as ink, so a faint antialiased edge is enough.
                if (alphaAt(*texture, x, y) > 0) return true;
            }
            return false;
        };
        auto columnHasInk = [&](int x) {
            for (int y = y0; y < y0 + h; ++y) {
                if (alphaAt(*texture, x, y) > 0) return true;
            }
            return false;
        };
        // For y0 = 10 and h = 20 the top may have ink in row 10 or 11, and the bottom in row 29 or
        // 28.
        EXPECT_TRUE(rowHasInk(y0) || rowHasInk(y0 + 1)) << name << " top";
        EXPECT_TRUE(rowHasInk(y0 + h - 1) || rowHasInk(y0 + h - 2)) << name << " bottom";
        EXPECT_TRUE(columnHasInk(x0) || columnHasInk(x0 + 1)) << name << " left";
        EXPECT_TRUE(columnHasInk(x0 + w - 1) || columnHasInk(x0 + w - 2)) << name << " right";
        // The texels around the frame repeat its edge.
        EXPECT_TRUE(samePixel(*texture, x0 - 1, y0 + h / 2, x0, y0 + h / 2)) << name;
        // Each side is sampled at its middle only. With x0 = 10 and w = 20, column 30 is the first
        // outside the frame and must equal column 29. The repeated edge keeps linear filtering
        // from blending in a neighbour or transparent texels at the border.
        EXPECT_TRUE(samePixel(*texture, x0 + w, y0 + h / 2, x0 + w - 1, y0 + h / 2)) << name;
        EXPECT_TRUE(samePixel(*texture, x0 + w / 2, y0 - 1, x0 + w / 2, y0)) << name;
        EXPECT_TRUE(samePixel(*texture, x0 + w / 2, y0 + h, x0 + w / 2, y0 + h - 1)) << name;
    }
}

// The atlas name becomes the test name, so it has to be unique and made of characters GoogleTest
// accepts.
INSTANTIATE_TEST_SUITE_P(Atlases, AtlasFormat, ::testing::ValuesIn(atlasNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

struct FontCase {
    const char* file;
    int lineHeight; // 0: any
};

class FontFormat : public ::testing::TestWithParam<FontCase> {
protected:
    // The font cache owns what it parsed; empty it so nothing outlives the test.
    void TearDown() override { engine::BMFontConfiguration::purgeCache(); }
};

TEST_P(FontFormat, ReadsBackWithEveryPrintableCharacterOnItsPage)
{
    engine::BMFontConfiguration* font = engine::BMFontConfiguration::create(GeneratedAssets::path(GetParam().file));
    ASSERT_NE(font, nullptr);
    if (GetParam().lineHeight > 0) {
        EXPECT_EQ(font->getLineHeight(), GetParam().lineHeight);
    }
    EXPECT_GT(font->getBase(), 0);
    // The base is the distance from the top of a line down to the baseline, so it can't exceed the
    // line height.
    EXPECT_LE(font->getBase(), font->getLineHeight());
    ASSERT_EQ(font->getPageCount(), 1);
    // The page is cut down to its file name because loadImage puts the asset directory in front
    // again.
    const std::string page = std::filesystem::path(font->getPageFile(0)).filename().string();
    ImagePtr image = loadImage(page);
    ASSERT_TRUE(image) << page;
    EXPECT_EQ(image->getWidth(), static_cast<int>(font->getPageSize().width));
    EXPECT_EQ(image->getHeight(), static_cast<int>(font->getPageSize().height));
    for (std::uint32_t c = 32; c <= 126; ++c) {
        const engine::GlyphDef* g = font->glyph(c);
        ASSERT_NE(g, nullptr) << "character " << c;
        EXPECT_GT(g->xAdvance, 0) << "character " << c;
        const engine::Rect& r = g->rect;
        EXPECT_LE(r.origin.x + r.size.width, image->getWidth()) << "character " << c;
        EXPECT_LE(r.origin.y + r.size.height, image->getHeight()) << "character " << c;
        // A space needs an advance to move the pen, but has nothing to draw.
        if (c == ' ') continue;
        int ink = 0;
        for (int y = 0; y < static_cast<int>(r.size.height); ++y) {
            for (int x = 0; x < static_cast<int>(r.size.width); ++x) {
                // Only pixels more than about half opaque count, so a faint smear does not pass
                // for a character. A glyph with an empty rectangle leaves ink at 0 and fails too.
                ink += alphaAt(*image, static_cast<int>(r.origin.x) + x, static_cast<int>(r.origin.y) + y) > 128;
            }
        }
        EXPECT_GT(ink, 0) << "character " << c << " has an empty picture";
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontFormat,
                         ::testing::Values(FontCase{"font.fnt", 37}, FontCase{"font_green.fnt", 37},
                                           FontCase{"font_white_numbers.fnt", 0},
                                           FontCase{"font_white_description.fnt", 0}),
                         [](const ::testing::TestParamInfo<FontCase>& p) {
                             std::string n = p.param.file;
                             // GoogleTest names can't contain a dot, so "font_green.fnt" becomes
                             // "font_green".
                             return n.substr(0, n.find('.'));
                         });

// Decodes a whole Ogg Vorbis file: rate, channels, length and peak.
struct Decoded {
    // Becomes true only once the stream has been read to its end. After a failure the other fields
    // may be partly filled, so check this first.
    bool ok = false;
    long rate = 0;
    int channels = 0;
    double seconds = 0;
    double peak = 0;
    float first = 0, last = 0;
    double largestStep = 0; // largest difference between neighbouring samples
    double sumOfSquares = 0;
    double rmsDb() const
    {
        // Ten times the logarithm of the mean square equals twenty times that of the RMS, with
        // full scale at 0 dB; a mean square of 0.025 gives about -16 dB. The product seconds *
        // rate recovers the sample count. The two floors avoid dividing by zero for an empty file
        // and taking the logarithm of zero: silence reads as -120 dB.
        return 10.0 * std::log10(std::max(1e-12, sumOfSquares / std::max(1.0, seconds * rate)));
    }
    std::vector<float> head, tail; // the first and last 20 ms
};

// A linear level, not decibels. An empty list gives 0, which fails a minimum-level check instead
// of dividing by zero.
double rms(const std::vector<float>& s)
{
    double sum = 0;
    for (float v : s) sum += v * v;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// Length counts frames, and the levels are measured on the first channel alone, so a stereo file
// is judged by its left side.
Decoded decodeOgg(const std::string& file)
{
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(GeneratedAssets::path(file).c_str(), &vf) != 0) return d;
    const vorbis_info* vi = ov_info(&vf, -1);
    d.rate = vi->rate;
    d.channels = vi->channels;
    long frames = 0;
    bool firstSeen = false;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns the samples read per channel, 0 at the end and a negative value on an error. The
        // buffer belongs to the decoder and holds only until the next read, so the values are used
        // at once.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // A gap or damage in the stream fails the whole file. The decoder is open by now and has
        // to be cleared on this path as well.
        if (n < 0) {
            ov_clear(&vf);
            return d;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i) {
            d.peak = std::max(d.peak, static_cast<double>(std::fabs(pcm[0][i])));
            d.sumOfSquares += static_cast<double>(pcm[0][i]) * pcm[0][i];
            // The first sample has no neighbour before it; comparing it with the initial 0 in last
            // would record a false step.
            if (!firstSeen) {
                d.first = pcm[0][i];
                firstSeen = true;
            } else {
                d.largestStep = std::max(d.largestStep, static_cast<double>(std::fabs(pcm[0][i] - d.last)));
            }
            // Must follow the step calculation above, which still needs the previous sample. After
            // the loop it holds the file's final sample, used for the loop join.
            d.last = pcm[0][i];
            // 882 samples are 20 ms at 44100 Hz. The head stops growing there, while the tail
            // drops its oldest sample to remain a window on the end; in a shorter clip both hold
            // the entire sound.
            if (d.head.size() < 882) d.head.push_back(pcm[0][i]);
            d.tail.push_back(pcm[0][i]);
            if (d.tail.size() > 882) d.tail.erase(d.tail.begin());
        }
        frames += n;
    }
    d.seconds = frames / static_cast<double>(d.rate);
    d.ok = true;
    ov_clear(&vf);
    return d;
}

TEST(SoundFormat, EffectsAreShortMonoAndUnclipped)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HOPLARK_ASSETS_DIR)) {
        const std::string file = entry.path().filename().string();
        // The two music loops are far longer than an effect and have their own test.
        if (entry.path().extension() != ".ogg" || file == "game_loop.ogg" || file == "store_music.ogg") continue;
        ++count;
        const Decoded d = decodeOgg(file);
        ASSERT_TRUE(d.ok) << file;
        EXPECT_EQ(d.rate, 44100) << file;
        EXPECT_EQ(d.channels, 1) << file;
        EXPECT_GT(d.seconds, 0.03) << file;
        EXPECT_LT(d.seconds, 3.0) << file;
        // Decoded floats can go beyond full scale, so a peak of exactly 1.0 already counts as
        // clipping.
        EXPECT_LT(d.peak, 1.0) << file << " clips";
        EXPECT_GT(d.peak, 0.3) << file << " is too quiet";
    }
    // Without a minimum count, a directory holding no sounds would pass with nothing checked.
    EXPECT_GE(count, 40);
}

// One loudness for every effect (RMS level, as sox reports it), so no sound drowns the others;
// the music a little below it.
TEST(SoundFormat, EffectsShareOneLoudnessAndTheMusicSitsALittleBelow)
{
    // Effects may lie from -18 to -14 dB. The music limits below are taken from this target, not
    // from measured effects, and come to between -22 and -17 dB.
    constexpr double kEffectsDb = -16.0;
    constexpr double kToleranceDb = 2.0;
    for (const auto& entry : std::filesystem::directory_iterator(HOPLARK_ASSETS_DIR)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".ogg" || file == "game_loop.ogg" || file == "store_music.ogg")
            continue;
        const Decoded d = decodeOgg(file);
        ASSERT_TRUE(d.ok) << file;
        EXPECT_NEAR(d.rmsDb(), kEffectsDb, kToleranceDb) << file;
    }
    for (const char* file : {"game_loop.ogg", "store_music.ogg"}) {
        const Decoded d = decodeOgg(file);
        ASSERT_TRUE(d.ok) << file;
        EXPECT_LT(d.rmsDb(), kEffectsDb - 1.0) << file;
        EXPECT_GT(d.rmsDb(), kEffectsDb - 6.0) << file;
    }
}

TEST(SoundFormat, MusicLoopsLastAtLeastThirtySecondsAndJoinSmoothly)
{
    for (const char* file : {"game_loop.ogg", "store_music.ogg"}) {
        const Decoded d = decodeOgg(file);
        ASSERT_TRUE(d.ok) << file;
        EXPECT_GE(d.seconds, 30.0) << file;
        EXPECT_LT(d.peak, 1.0) << file << " clips";
        // Going round from the last sample to the first is no bigger a step than any inside.
        EXPECT_LE(std::fabs(d.last - d.first), d.largestStep) << file << " jumps at the loop point";
        // Neither end fades out: the music plays straight through the join.
        EXPECT_GT(rms(d.head), 0.01) << file;
        // 0.01 is about -40 dB, so a fade to near silence in the last 20 ms fails.
        EXPECT_GT(rms(d.tail), 0.01) << file;
    }
}

} // namespace
