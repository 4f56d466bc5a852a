/*
 * Checks labels that render their text with a TrueType font into a bitmap and show it as one
 * textured quad. Sizes are compared with the font's line height, or with loose bounds where the
 * exact glyph shapes don't matter. Where the placement of the letters counts, the tests call
 * renderText directly and measure the painted pixels with inkOf. Other tests count renders, record
 * the drawn quad, or resolve font names while watching the log. The fixture captures the log and
 * empties the font cache after each test.
 */
#include "engine/scene/LabelTTF.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TrueTypeFont.h"
#include "tests/support/HeadlessDirector.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Font names without a file of their own are expected to resolve to this path, so these tests need
// the font installed there.
const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<std::string> gLogLines;

// Keeps the state of each quad submission but only the quads of the latest one.
class QuadRecorder : public NullRenderer {
public:
    void drawQuads(const DrawState& state, const Quad* quads, std::size_t count) override
    {
        states.push_back(state);
        this->quads.assign(quads, quads + count);
    }
    std::vector<DrawState> states;
    std::vector<Quad> quads;
};

// The ink of a bitmap: the bounding box of its non-zero pixels.
struct Ink {
    // The bounds start inverted so that the first painted pixel sets them all. A blank bitmap
    // keeps maxX and maxY at -1 and pixels at 0.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int pixels = 0;
};

// Scans one alpha byte per pixel, row by row with row 0 at the top. Even the faintest antialiased
// pixel counts as ink.
Ink inkOf(const TextBitmap& bitmap)
{
    Ink ink;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            // Widening y before the multiplication keeps the index from overflowing int on a large
            // bitmap.
            if (bitmap.alpha[static_cast<std::size_t>(y) * bitmap.width + x] == 0) continue;
            ++ink.pixels;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

class LabelTTFTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gLogLines.clear();
        setLogSink([](const char* line) { gLogLines.emplace_back(line); });
    }
    void TearDown() override
    {
        // Removed before the clean-up, so that nothing logged there is collected.
        setLogSink(nullptr);
        TrueTypeFont::purgeCache();
        HeadlessTest::TearDown();
    }
};

TEST_F(LabelTTFTest, RendersTextIntoATextureOfPlausibleSize)
{
    LabelTTF* label = LabelTTF::create("Hello", "Arial", 20.f);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getTexture(), nullptr);
    const Size& size = label->getContentSize();
    // Five letters at 20 px: roughly 2.5 em wide and one line high.
    EXPECT_GT(size.width, 40.f);
    EXPECT_LT(size.width, 80.f);
    EXPECT_GE(size.height, 20.f);
    EXPECT_LE(size.height, 30.f);
    // One texture pixel corresponds to one unit of content size, so the text is shown without
    // scaling.
    EXPECT_EQ(label->getTexture()->getPixelsWide(), static_cast<int>(size.width));
    EXPECT_EQ(label->getTexture()->getPixelsHigh(), static_cast<int>(size.height));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    TrueTypeFont* font = TrueTypeFont::create("Arial", 20);
    ASSERT_NE(font, nullptr);
    TextBitmap bitmap =
        LabelTTF::renderText(*font, "Hello", 0, 0, TextHAlignment::eLeft, TextVAlignment::eTop);
    Ink ink = inkOf(bitmap);
    EXPECT_GT(ink.pixels, 100);
    EXPECT_LE(ink.minX, 3);
    EXPECT_GE(ink.maxX, bitmap.width - 4);
}

TEST_F(LabelTTFTest, WrapsToTheBoxWidthAtSpaces)
{
    TrueTypeFont* font = TrueTypeFont::create(kSystemFont, 20);
    ASSERT_NE(font, nullptr);
    LabelTTF* oneLine = LabelTTF::create("one two three four", kSystemFont, 20.f);
    // Fixes the width at 70 and leaves the height at 0, so the height follows from the number of
    // lines.
    LabelTTF* wrapped = LabelTTF::create("one two three four", kSystemFont, 20.f, Size(70.f, 0.f));
    ASSERT_TRUE(oneLine && wrapped);
    EXPECT_GT(oneLine->getContentSize().width, 70.f);
    EXPECT_EQ(oneLine->getContentSize().height, static_cast<float>(font->getLineHeight()));
    // The box keeps the requested width even though the wrapped lines are shorter.
    EXPECT_EQ(wrapped->getContentSize().width, 70.f);
    // "one two" / "three" / "four" at about 11 px per letter.
    float lines = wrapped->getContentSize().height / static_cast<float>(font->getLineHeight());
    EXPECT_GE(lines, 3.f);
    EXPECT_LE(lines, 4.f);
    // The height must be a whole number of lines; this compares the ratio with its truncated
    // value.
    EXPECT_EQ(lines, static_cast<float>(static_cast<int>(lines)));

    LabelTTF* breaks = LabelTTF::create("a\nb\n\nc", kSystemFont, 20.f);
    ASSERT_NE(breaks, nullptr);
    // The empty line between the two consecutive breaks counts, which makes four.
    EXPECT_EQ(breaks->getContentSize().height, 4.f * static_cast<float>(font->getLineHeight()));
}

TEST_F(LabelTTFTest, AlignsTheInkWithinTheBox)
{
    TrueTypeFont* font = TrueTypeFont::create(kSystemFont, 20);
    ASSERT_NE(font, nullptr);
    const struct {
        TextHAlignment h;
        TextVAlignment v;
        // Whether the ink should come within 10 pixels of each edge of the 200 x 100 box. The
        // centred case expects none of the four.
        bool nearLeft, nearRight, nearTop, nearBottom;
    } cases[] = {
        {TextHAlignment::eLeft, TextVAlignment::eTop, true, false, true, false},
        {TextHAlignment::eRight, TextVAlignment::eBottom, false, true, false, true},
        {TextHAlignment::eCenter, TextVAlignment::eCenter, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        TextBitmap bitmap = LabelTTF::renderText(*font, "Hi", 200, 100, c.h, c.v);
        ASSERT_EQ(bitmap.width, 200);
        ASSERT_EQ(bitmap.height, 100);
        Ink ink = inkOf(bitmap);
        EXPECT_EQ(ink.minX < 10, c.nearLeft);
        // Columns run from 0 to 199, so this covers the last ten, 190 to 199; the bottom check
        // does the same with rows 90 to 99.
        EXPECT_EQ(ink.maxX > 189, c.nearRight);
        EXPECT_EQ(ink.minY < 10, c.nearTop);
        EXPECT_EQ(ink.maxY > 89, c.nearBottom);
        if (c.h == TextHAlignment::eCenter) {
            EXPECT_NEAR((ink.minX + ink.maxX) / 2.f, 100.f, 3.f);
            // The vertical tolerance is wider because a line also reserves room for descenders,
            // which "Hi" leaves empty.
            EXPECT_NEAR((ink.minY + ink.maxY) / 2.f, 50.f, 6.f);
        }
    }
}

TEST_F(LabelTTFTest, RendersAgainOnlyWhenWhatItShowsChanges)
{
    LabelTTF* label = LabelTTF::create("12", "Helvetica", 18.f);
    ASSERT_NE(label, nullptr);
    unsigned int renders = label->getRenderCount();
    // Setting the same text again must not render, nor must colour, opacity and position, which
    // are applied when the quad is drawn.
    label->setString("12");
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(100);
    label->setPosition(Vec2(30.f, 40.f));
    EXPECT_EQ(label->getRenderCount(), renders);
    float oldWidth = label->getContentSize().width;
    label->setString("12345");
    EXPECT_EQ(label->getRenderCount(), renders + 1);
    EXPECT_GT(label->getContentSize().width, oldWidth);
    label->setFontSize(36.f);
    label->setDimensions(Size(300.f, 0.f));
    // One render for the text and one each for the font size and the dimensions, so changes are
    // not merged.
    EXPECT_EQ(label->getRenderCount(), renders + 3);
    EXPECT_EQ(label->getContentSize().width, 300.f);
}

TEST_F(LabelTTFTest, TintsTheQuadWithColourAndOpacity)
{
    LabelTTF* label = LabelTTF::create("A", kSystemFont, 20.f);
    ASSERT_NE(label, nullptr);
    label->setColor(Color3B(255, 0, 51));
    label->setOpacity(128);
    label->setPosition(Vec2(100.f, 50.f));
    QuadRecorder recorder;
    label->visit(recorder, AffineTransform::IDENTITY);
    ASSERT_EQ(recorder.quads.size(), 1u);
    EXPECT_EQ(recorder.states[0].texture, label->getTexture());
    // White premultiplied glyphs: colour channels carry the opacity too.
    EXPECT_EQ(recorder.quads[0].topLeft.color, Color4B(128, 0, 25, 128));
    const Size& size = label->getContentSize();
    // The anchor is the centre, so the quad reaches half the content size to each side of the
    // position.
    EXPECT_FLOAT_EQ(recorder.quads[0].bottomLeft.position.x, 100.f - size.width / 2.f);
    EXPECT_FLOAT_EQ(recorder.quads[0].topRight.position.y, 50.f + size.height / 2.f);
}

TEST_F(LabelTTFTest, EmptyTextDrawsNothing)
{
    LabelTTF* label = LabelTTF::create("", kSystemFont, 20.f);
    // Empty text is a valid label: creation succeeds, but there is no texture to draw and the size
    // is zero.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0.f, 0.f));
    QuadRecorder recorder;
    label->visit(recorder, AffineTransform::IDENTITY);
    EXPECT_TRUE(recorder.quads.empty());
}

TEST_F(LabelTTFTest, UnknownOrBrokenFontsFallBackToTheSystemFace)
{
    EXPECT_EQ(TrueTypeFont::resolveFontFile("Arial"), kSystemFont);
    EXPECT_EQ(TrueTypeFont::resolveFontFile("Helvetica"), kSystemFont);
    EXPECT_EQ(TrueTypeFont::resolveFontFile("Arial-BoldMT"),
              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    // Names with a known substitute, including the bold one, are resolved without a log line.
    EXPECT_TRUE(gLogLines.empty());

    EXPECT_EQ(TrueTypeFont::resolveFontFile("No Such Typeface"), kSystemFont);
    EXPECT_EQ(TrueTypeFont::resolveFontFile("No Such Typeface"), kSystemFont);
    // The same unknown name was resolved twice but is reported only once.
    EXPECT_EQ(gLogLines.size(), 1u);

    // A file that is not a font at all.
    std::string broken = ::testing::TempDir() + "labels_not_a_font.ttf";
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("this is not a font", broken));
    // Cleared so that the count below covers the broken file alone.
    gLogLines.clear();
    LabelTTF* label = LabelTTF::create("ok", broken, 20.f);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(gLogLines.size(), 1u);
    TrueTypeFont* font = TrueTypeFont::create(broken, 20);
    ASSERT_NE(font, nullptr);
    // The font reports the file it really uses, not the one that was asked for.
    EXPECT_EQ(font->getFontFile(), kSystemFont);
    std::remove(broken.c_str());
}

} // namespace
