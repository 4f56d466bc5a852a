/*
 * Checks text laid out from a bitmap font: glyph positions, wrapping, alignment, kerning, texture
 * coordinates, colours and failure handling. Most tests read the quads and content size straight
 * from the label, where positions are local with y pointing up from the bottom of the text box.
 * The drawing tests visit the label with a recorder in place of a real renderer and so see the
 * final transformed and tinted quads. Log output is captured through a sink that the fixture
 * installs and removes, and the font and texture caches are emptied after each test.
 */
#include "engine/scene/LabelBMFont.h"

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BMFontConfiguration.h"
#include "tests/support/HeadlessDirector.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// The fixture font: lineHeight 20 on a 64 x 32 page.
//   glyph  rect (x y w h)   xoffset yoffset xadvance
//   ' '    0  0  0  0        0       0       5
//   'A'    0  0 10 12        1       4      12
//   'B'   10  0  8 12        0       4      10
//   'V'   18  0 10 12        0       4      11
// kerning A->V -2, V->A -3.
const std::string kFont = std::string(HOPLARK_TEST_DATA) + "/scene/labels/test_font.fnt";

// Lives at namespace scope because the log sink below is a lambda without captures and has no
// other way to reach it.
std::vector<std::string> gLogLines;

// Keeps what the label submits. The count grows across visits, while the state and the quads are
// those of the latest call only.
class QuadRecorder : public NullRenderer {
public:
    void drawQuads(const DrawState& state, const Quad* quads, std::size_t count) override
    {
        ++submissions;
        lastState = state;
        // Copies the quads so that they can be inspected after the call; the parameter hides the
        // member of the same name, hence this->.
        this->quads.assign(quads, quads + count);
    }
    int submissions = 0;
    DrawState lastState;
    std::vector<Quad> quads;
};

class LabelBMFontTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gLogLines.clear();
        setLogSink([](const char* line) { gLogLines.emplace_back(line); });
    }
    void TearDown() override
    {
        // The sink goes first, so anything logged by the clean-up after it no longer lands in
        // gLogLines. Emptying the caches makes the next test load its font and page anew.
        setLogSink(nullptr);
        BMFontConfiguration::purgeCache();
        TextureCache::destroyInstance();
        HeadlessTest::TearDown();
    }
};

TEST_F(LabelBMFontTest, LaysOutWrappedLinesForEachAlignment)
{
    // "AB A\nV" within 30 units: "AB" (22 wide), "A" (12), "V" (11); three lines 20 apart.
    const struct {
        TextHAlignment alignment;
        std::vector<float> lefts; // the glyphs' left edges: A, B on line 1, A on line 2, V on line 3
    } cases[] = {
        {TextHAlignment::eLeft, {1.f, 12.f, 1.f, 0.f}},
        {TextHAlignment::eCenter, {1.f, 12.f, 6.f, 5.5f}},
        {TextHAlignment::eRight, {1.f, 12.f, 11.f, 11.f}},
    };
    // Lines are 20 high in a box of 60 and each glyph starts 4 below its line's top: 60 - 4 = 56,
    // then 36 and 16. Alignment does not affect these.
    const std::vector<float> tops = {56.f, 56.f, 36.f, 16.f};
    const std::vector<float> widths = {10.f, 8.f, 10.f, 10.f};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        LabelBMFont* label = LabelBMFont::create("AB A\nV", kFont, 30.f, c.alignment);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getLineCount(), 3u);
        // The space after "AB" would still fit (27 of 30), yet the width is 22: a space at which
        // the line breaks is not counted.
        EXPECT_EQ(label->getContentSize(), Size(22.f, 60.f));
        const std::vector<Quad>& quads = label->getQuads();
        ASSERT_EQ(quads.size(), 4u);
        for (std::size_t i = 0; i < quads.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(quads[i].bottomLeft.position.x, c.lefts[i]);
            EXPECT_FLOAT_EQ(quads[i].topLeft.position.y, tops[i]);
            EXPECT_FLOAT_EQ(quads[i].bottomLeft.position.y, tops[i] - 12.f);
            EXPECT_FLOAT_EQ(quads[i].topRight.position.x - quads[i].topLeft.position.x, widths[i]);
        }
    }
}

TEST_F(LabelBMFontTest, LayoutFollowsTextWidthAndAlignmentChanges)
{
    LabelBMFont* label = LabelBMFont::create("AB A", kFont);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getContentSize(), Size(39.f, 20.f)); // 12 + 10 + 5 + 12
    label->setWidth(30.f);
    EXPECT_EQ(label->getContentSize(), Size(22.f, 40.f));
    label->setAlignment(TextHAlignment::eRight);
    // Quad 2 is the second A, since the space produces no quad: 22 - 12 + 1 = 11.
    EXPECT_FLOAT_EQ(label->getQuads()[2].bottomLeft.position.x, 11.f);
    label->setString("ABABAB"); // no space: cut where it must
    // "AB" takes 22, and another A would make 34, which is over 30, so each line holds one pair.
    EXPECT_EQ(label->getLineCount(), 3u);
    EXPECT_EQ(label->getContentSize(), Size(22.f, 60.f));
    // A width of 0 turns wrapping off and the text returns to a single line of 3 x 22 = 66.
    label->setWidth(0.f);
    EXPECT_EQ(label->getContentSize(), Size(66.f, 20.f));
    label->setString("");
    EXPECT_TRUE(label->getQuads().empty());
    EXPECT_EQ(label->getContentSize(), Size(0.f, 0.f));
}

TEST_F(LabelBMFontTest, AppliesKerningBetweenPairs)
{
    const struct {
        const char* text;
        float secondLeft;
        float width;
    } cases[] = {
        {"AB", 12.f, 22.f},
        {"AV", 10.f, 21.f}, // 12 - 2, then V's advance 11
        {"VA", 9.f, 20.f},  // 11 - 3 + A's offset 1; 11 - 3 + 12
    };
    // The kerning amount moves the second glyph and shortens the whole line; "AB" has no kerning
    // entry and serves as the baseline.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LabelBMFont* label = LabelBMFont::create(c.text, kFont);
        ASSERT_EQ(label->getQuads().size(), 2u);
        EXPECT_FLOAT_EQ(label->getQuads()[1].bottomLeft.position.x, c.secondLeft);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
    }
}

TEST_F(LabelBMFontTest, ExplicitLineBreaksKeepEmptyLines)
{
    LabelBMFont* label = LabelBMFont::create("A\n\nB", kFont);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLineCount(), 3u);
    // The empty middle line adds its 20 to the height but nothing to the width, which comes from A
    // alone (12 against B's 10).
    EXPECT_EQ(label->getContentSize(), Size(12.f, 60.f));
    ASSERT_EQ(label->getQuads().size(), 2u);
    EXPECT_FLOAT_EQ(label->getQuads()[0].topLeft.position.y, 56.f);
    // B sits on the third line: 60 - 2 x 20 - 4 = 16.
    EXPECT_FLOAT_EQ(label->getQuads()[1].topLeft.position.y, 16.f);
}

TEST_F(LabelBMFontTest, SkipsCharactersTheFontLacksWithOneLogLine)
{
    // The last two bytes are one UTF-8 character, so the text holds two characters that the font
    // lacks, the question mark and this one.
    LabelBMFont* label = LabelBMFont::create("A?B\xC3\xA9", kFont);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->getQuads().size(), 2u);
    // B follows A directly at 12, so a missing character takes up no room.
    EXPECT_FLOAT_EQ(label->getQuads()[1].bottomLeft.position.x, 12.f);
    EXPECT_EQ(label->getContentSize().width, 22.f);
    // Two characters are missing but a single line is logged, and it names the first of them.
    ASSERT_EQ(gLogLines.size(), 1u);
    EXPECT_NE(gLogLines[0].find("U+003F"), std::string::npos) << gLogLines[0];
}

TEST_F(LabelBMFontTest, MapsGlyphsToTheirPageRectangle)
{
    LabelBMFont* label = LabelBMFont::create("B", kFont);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getPixelsWide(), 64);
    const Quad& quad = label->getQuads()[0];
    EXPECT_EQ(quad.topLeft.texCoord, Vec2(10.f / 64.f, 0.f));
    // B's rectangle starts at x 10 and is 8 x 12, so its far corner is at pixel (18, 12), divided
    // by the page size of 64 x 32.
    EXPECT_EQ(quad.bottomRight.texCoord, Vec2(18.f / 64.f, 12.f / 32.f));

    // The last argument shifts each lookup on the page: (10 + 2, 0 + 3) in pixels. A width of 0
    // means no wrapping.
    LabelBMFont* shifted = LabelBMFont::create("B", kFont, 0.f, TextHAlignment::eLeft, Vec2(2.f, 3.f));
    EXPECT_EQ(shifted->getQuads()[0].topLeft.texCoord, Vec2(12.f / 64.f, 3.f / 32.f));
}

TEST_F(LabelBMFontTest, DrawsEveryGlyphInOneSubmissionPlacedByTheNodeTransform)
{
    LabelBMFont* label = LabelBMFont::create("AB\nV", kFont); // 22 x 40
    label->setPosition(Vec2(100.f, 50.f));
    QuadRecorder recorder;
    label->visit(recorder, AffineTransform::IDENTITY);
    EXPECT_EQ(recorder.submissions, 1);
    ASSERT_EQ(recorder.quads.size(), 3u);
    EXPECT_EQ(recorder.lastState.texture, label->getTexture());
    // The anchor (0.5, 0.5) is the box centre: the box spans (89, 30) to (111, 70).
    EXPECT_EQ(recorder.quads[0].bottomLeft.position, Vec2(90.f, 54.f));

    label->setPosition(Vec2(0.f, 0.f));
    label->setScale(0.5f);
    label->visit(recorder, AffineTransform::IDENTITY);
    // Scaling works about the anchor: (1, 24) lies (-10, 4) from the centre (11, 20), and half of
    // that is (-5, 2).
    EXPECT_EQ(recorder.quads[0].bottomLeft.position, Vec2(-5.f, 2.f));
}

TEST_F(LabelBMFontTest, GlyphColoursFollowCascadedOpacityAndColour)
{
    NodeRGBA* group = NodeRGBA::create();
    // Both switches are needed for the group's later changes to reach the label, whose own red is
    // then multiplied with the group's values.
    group->setCascadeOpacityEnabled(true);
    group->setCascadeColorEnabled(true);
    LabelBMFont* label = LabelBMFont::create("AB", kFont);
    group->addChild(label);
    label->setColor(Color3B(255, 0, 0));
    QuadRecorder recorder;
    group->visit(recorder, AffineTransform::IDENTITY);
    EXPECT_EQ(recorder.quads[1].topRight.color, Color4B(255, 0, 0, 255));

    group->setOpacity(128);
    group->visit(recorder, AffineTransform::IDENTITY);
    // The page is premultiplied on upload, so colour is scaled by the opacity too.
    for (const Quad& q : recorder.quads) {
        for (const Vertex* v : {&q.topLeft, &q.bottomLeft, &q.topRight, &q.bottomRight}) {
            EXPECT_EQ(v->color, Color4B(128, 0, 0, 128));
        }
    }
    // The group's green times the label's red leaves no channel lit, while alpha keeps the 128 set
    // before.
    group->setColor(Color3B(0, 255, 0));
    group->visit(recorder, AffineTransform::IDENTITY);
    EXPECT_EQ(recorder.quads[0].topLeft.color, Color4B(0, 0, 0, 128));
}

TEST_F(LabelBMFontTest, BrokenFontsFailSafely)
{
    EXPECT_EQ(LabelBMFont::create("A", "no_such_font.fnt"), nullptr);
    EXPECT_FALSE(gLogLines.empty());

    gLogLines.clear();
    LabelBMFont* label =
        LabelBMFont::create("AA", std::string(HOPLARK_TEST_DATA) + "/scene/labels/missing_page.fnt");
    // The font description loads even though its page image does not, so the label exists and is
    // measured (2 x 12 by 20) but submits nothing.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(24.f, 20.f));
    EXPECT_FALSE(gLogLines.empty());
    QuadRecorder recorder;
    label->visit(recorder, AffineTransform::IDENTITY);
    EXPECT_EQ(recorder.submissions, 0);

    LabelBMFont* good = LabelBMFont::create("A", kFont);
    // A failed change of font leaves the previous file and the quads built from it in place.
    EXPECT_FALSE(good->setFntFile("no_such_font.fnt"));
    EXPECT_EQ(good->getFntFile(), kFont);
    EXPECT_EQ(good->getQuads().size(), 1u);
}

} // namespace
