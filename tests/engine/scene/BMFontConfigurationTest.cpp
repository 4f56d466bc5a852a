/*
 * Checks how bitmap font descriptions are parsed, validated and cached. Fonts come either from
 * files found through the search path or from text in memory paired with a path, against which
 * page images are resolved. A log sink collects each line, because the tests check the complaints
 * as closely as the glyphs, pages and kernings that result. The sink, the search paths and the
 * font cache outlive a single test, so the fixture resets all of them.
 */
#include "engine/scene/BMFontConfiguration.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Kept outside the fixture because the sink lambda captures nothing and can reach only static
// storage. It therefore lasts from test to test and is cleared in SetUp.
std::vector<std::string> gLines;

const std::string kFonts = HOPLARK_TEST_DATA "/scene/fonts/";

class BMFontConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLines.clear();
        setLogSink([](const char* line) { gLines.emplace_back(line); });
        mSavedSearchPaths = FileUtils::getInstance().getSearchPaths();
        // The folder above the fonts, so that "fonts/x.fnt" and kFonts + "x.fnt" name the same
        // file.
        FileUtils::getInstance().setSearchPaths({HOPLARK_TEST_DATA "/scene"});
    }
    void TearDown() override
    {
        // A font left in the cache would be handed to a later test as it is, without being parsed
        // again.
        BMFontConfiguration::purgeCache();
        FileUtils::getInstance().setSearchPaths(mSavedSearchPaths);
        setLogSink(nullptr);
    }
    // Matches any part of any collected line, so expectations can leave out the folder and other
    // text around the message.
    static bool logged(const std::string& part)
    {
        for (const std::string& line : gLines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> mSavedSearchPaths;
};

TEST_F(BMFontConfigurationTest, ReadsFontMetricsPagesGlyphsAndKernings)
{
    BMFontConfiguration* font = BMFontConfiguration::create("fonts/hop_sans.fnt");
    ASSERT_NE(font, nullptr);
    // The streamed message is evaluated only when the check fails, that is, when there is a first
    // line to print.
    EXPECT_TRUE(gLines.empty()) << gLines.front();
    EXPECT_EQ(font->getFaceName(), "Hop Sans Bold");
    EXPECT_EQ(font->getFontSize(), 32);
    EXPECT_EQ(font->getLineHeight(), 38);
    EXPECT_EQ(font->getBase(), 30);
    EXPECT_EQ(font->getPageSize(), Size(128, 64));
    EXPECT_EQ(font->getPadding()[0], 1);
    EXPECT_EQ(font->getPadding()[3], 4);

    // Page images live next to the .fnt file, whatever their names hold.
    ASSERT_EQ(font->getPageCount(), 2);
    EXPECT_EQ(font->getPageFile(0), kFonts + "hop_sans_0.png");
    EXPECT_EQ(font->getPageFile(1), kFonts + "pages/hop sans 1.png");
    // An index outside the pages, on either side, gives an empty string.
    EXPECT_EQ(font->getPageFile(2), "");
    EXPECT_EQ(font->getPageFile(-1), "");

    EXPECT_EQ(font->getGlyphCount(), 5u);
    const GlyphDef* a = font->glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rect, Rect(1, 1, 20, 24));
    EXPECT_EQ(a->xOffset, -1);
    EXPECT_EQ(a->yOffset, 6);
    EXPECT_EQ(a->xAdvance, 19);
    EXPECT_EQ(a->page, 0);
    EXPECT_EQ(a->channel, 15);
    EXPECT_EQ(font->glyph(' ')->xAdvance, 9);
    EXPECT_EQ(font->glyph('B'), nullptr);

    // Non-ASCII code points, as the label finds them in UTF-8 text.
    std::u32string text = utf8ToUtf32("\xC3\xBC\xF0\x9F\x90\x84");
    // Two bytes and then four bytes make two code points. The second lies above 0xFFFF, so glyph
    // lookup has to work with full 32-bit values.
    ASSERT_EQ(text.size(), 2u);
    ASSERT_NE(font->glyph(text[0]), nullptr);
    EXPECT_EQ(font->glyph(text[0])->page, 1);
    ASSERT_NE(font->glyph(text[1]), nullptr);
    EXPECT_EQ(font->glyph(text[1])->xAdvance, 31);

    EXPECT_EQ(font->kerning('A', 'V'), -3);
    // Kerning depends on the order of the pair: A before V and V before A have separate amounts,
    // and a pair that is not listed gives 0.
    EXPECT_EQ(font->kerning('V', 'A'), -2);
    EXPECT_EQ(font->kerning('A', 'A'), 0);
}

TEST_F(BMFontConfigurationTest, SkipsLinesItCannotReadAndSaysWhich)
{
    // A bad line costs only what it describes; the font is still created from the remaining ones.
    BMFontConfiguration* font = BMFontConfiguration::create(kFonts + "broken_lines.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFaceName(), "Broken");
    EXPECT_EQ(font->getPageCount(), 1);
    EXPECT_NE(font->glyph('A'), nullptr);
    EXPECT_NE(font->glyph('D'), nullptr);
    for (char32_t skipped : {U'B', U'C', U'E'})
        EXPECT_EQ(font->glyph(skipped), nullptr) << char(skipped);
    EXPECT_EQ(font->getGlyphCount(), 2u);
    EXPECT_EQ(font->kerning('A', 'D'), 2);

    // Chars 66 and 69 are B and E. E is refused because it refers to page 2 while the font has one
    // page.
    const char* expectedComplaints[] = {
        "broken_lines.fnt:4: page 3 is past the 1 declared", "broken_lines.fnt:6: bad id \"abc\"",
        "broken_lines.fnt:7: char 66 lies outside the page", "broken_lines.fnt:8: bad width \"-4\"",
        "broken_lines.fnt:11: a char needs an id",           "broken_lines.fnt:12: unterminated quote",
        "broken_lines.fnt:13: bad amount \"two\"",           "char 69 is on page 2",
    };
    for (const char* complaint : expectedComplaints)
        EXPECT_TRUE(logged(complaint)) << complaint;
    // Equal counts mean that nothing was logged beyond the expected complaints, so good lines
    // passed silently.
    EXPECT_EQ(gLines.size(), std::size(expectedComplaints));
}

// The char lines come before the common line that gives the page size.
TEST_F(BMFontConfigurationTest, ChecksGlyphsAgainstThePageWhateverTheLineOrder)
{
    BMFontConfiguration* font = BMFontConfiguration::create(kFonts + "char_before_common.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->glyph('A'), nullptr);
    EXPECT_EQ(font->glyph('B'), nullptr);
    EXPECT_EQ(font->getPageCount(), 1);
    // The glyph can be judged only once the page size is known, further down the file, yet the
    // complaint still has to name the line the char stood on.
    EXPECT_TRUE(logged("char_before_common.fnt:3: char 66 lies outside the page"));
    EXPECT_TRUE(logged("pages past the 1 declared are dropped"));
}

TEST_F(BMFontConfigurationTest, RefusesFilesWithoutTheEssentials)
{
    // Each row lacks one thing a font cannot do without, or is in another format. A common line
    // without lineHeight counts as no common line, and a page without a file counts as no page.
    // With three pages declared and only 0 and 2 given, page 1 is the one reported.
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "no \"common\" line"},
        {"no common", "info face=\"x\"\npage id=0 file=\"a.png\"\n", "no \"common\" line"},
        {"common without line height", "common base=3 pages=1\npage id=0 file=\"a.png\"\n",
         "no \"common\" line"},
        {"no page", "common lineHeight=10 base=8 pages=1\nchar id=65 x=0 y=0 width=1 height=1\n", "no page"},
        {"page without file", "common lineHeight=10 pages=1\npage id=0\n", "no page"},
        {"missing middle page",
         "common lineHeight=10 pages=3\npage id=0 file=\"a.png\"\npage id=2 file=\"c.png\"\n",
         "page 1 has no file"},
        {"binary", std::string("BMF\x03\x01\x02", 6), "binary"},
        {"xml", "<?xml version=\"1.0\"?><font></font>", "XML"},
        {"crlf and garbage only", "\r\n\r\n\x01\x02\x03\r\n", "no \"common\" line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gLines.clear();
        // One pool per round, so objects autoreleased during a failed attempt are gone before the
        // next row starts.
        ScopedAutoreleasePool pool;
        EXPECT_EQ(BMFontConfiguration::createWithText(c.text, "fonts/test.fnt"), nullptr);
        EXPECT_TRUE(logged(c.message)) << (gLines.empty() ? "(nothing logged)" : gLines.back());
    }

    gLines.clear();
    EXPECT_EQ(BMFontConfiguration::create("fonts/no_common.fnt"), nullptr);
    EXPECT_TRUE(logged("no_common.fnt: no \"common\" line"));
    EXPECT_EQ(BMFontConfiguration::create("fonts/missing.fnt"), nullptr);
    EXPECT_TRUE(logged("fonts/missing.fnt not found"));
}

TEST_F(BMFontConfigurationTest, AcceptsWindowsLineEndingsAndUnknownTags)
{
    // Must outlive every use of the font below, since whatever is autoreleased while creating it
    // is released when this scope ends.
    ScopedAutoreleasePool pool;
    BMFontConfiguration* font = BMFontConfiguration::createWithText(
        "info face=\"A B\"\r\ncommon lineHeight=12 base=10 pages=1\r\npage id=0 file=\"f.png\"\r\n"
        "extra stuff=1\r\nchar id=49 x=0 y=0 width=3 height=4 xadvance=5\r\n",
        "/fonts/f.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFaceName(), "A B");
    // The folder comes from the path passed along with the text. The file name ends its line, so a
    // carriage return left in the value would show up here.
    EXPECT_EQ(font->getPageFile(0), "/fonts/f.png");
    ASSERT_NE(font->glyph('1'), nullptr);
    EXPECT_EQ(font->glyph('1')->xAdvance, 5);
    // Neither the unknown tag nor the Windows line endings may cause a complaint.
    EXPECT_TRUE(gLines.empty()) << gLines.front();
}

TEST_F(BMFontConfigurationTest, CachesByFullPathUntilPurged)
{
    BMFontConfiguration* first = BMFontConfiguration::create("fonts/hop_sans.fnt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BMFontConfiguration::create(kFonts + "hop_sans.fnt"), first);
    // The single reference is the cache's own; asking for the font twice adds none for the caller.
    EXPECT_EQ(first->getReferenceCount(), 1u);

    // Raises the count to 2, so that the purge takes it down to 1 instead of destroying the font.
    first->retain();
    BMFontConfiguration::purgeCache();
    // The caller's reference keeps it alive; the cache forgot it.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    BMFontConfiguration* second = BMFontConfiguration::create("fonts/hop_sans.fnt");
    // The comparison means something only because first is still alive: had it been freed, the new
    // font could have been given the same address.
    EXPECT_NE(second, first);
    first->release();

    // Counted after first is gone, so the drop by one can only be the cached second font. The
    // relative name must find the entry stored under the full path.
    std::size_t live = Ref::liveObjectCount();
    BMFontConfiguration::removeFromCache("fonts/hop_sans.fnt");
    EXPECT_EQ(Ref::liveObjectCount(), live - 1);
}

} // namespace
