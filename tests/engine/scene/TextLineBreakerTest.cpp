#include "engine/scene/TextLineBreaker.h"

#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Every character advances 10, so a width of 35 holds three characters.
std::vector<std::string> breakMonospace(const std::string& text, float width, bool breakAnywhere = false)
{
    std::u32string chars = utf8ToUtf32(text);
    auto advance = [](char32_t, char32_t) { return 10.f; };
    std::vector<std::string> out;
    for (const TextLine& line : TextLineBreaker::breakLines(chars, width, breakAnywhere, advance)) {
        out.push_back(utf32ToUtf8(chars.substr(line.begin, line.end - line.begin)));
    }
    return out;
}

TEST(TextLineBreakerTest, BreaksAtSpacesAndCutsWordsOnlyWhenTheyCannotFit)
{
    using Lines = std::vector<std::string>;
    const struct {
        const char* text;
        float width;
        bool breakAnywhere;
        Lines expected;
    } cases[] = {
        {"", 35.f, false, {}},
        {"ab cd", 0.f, false, {"ab cd"}},
        {"ab cd", 50.f, false, {"ab cd"}},
        {"ab cd", 35.f, false, {"ab", "cd"}},
        {"ab cd ef", 55.f, false, {"ab cd", "ef"}},
        {"ab   cd", 35.f, false, {"ab", "cd"}},        // every space at the break goes
        {"abcdefg", 35.f, false, {"abc", "def", "g"}}, // a word longer than the line
        {"a bcdefg", 35.f, false, {"a", "bcd", "efg"}},
        {"  abcd", 35.f, false, {"  a", "bcd"}}, // leading spaces are not a break
        {"ab\ncd", 0.f, false, {"ab", "cd"}},
        {"ab\n\ncd\n", 35.f, false, {"ab", "", "cd", ""}},
        {"ab cd", 35.f, true, {"ab", "cd"}},
        {"abcd ef", 25.f, true, {"ab", "cd", "ef"}},
        {"a", 5.f, false, {"a"}},      // never an empty line from wrapping
        {"ab ", 25.f, false, {"ab "}}, // trailing spaces of the last line stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" width " + std::to_string(c.width));
        EXPECT_EQ(breakMonospace(c.text, c.width, c.breakAnywhere), c.expected);
    }
}

TEST(TextLineBreakerTest, MeasuresWithThePairAdvance)
{
    // "AV" is kerned 15 closer: "AVA" fits in 20 only because of it.
    std::u32string text = U"AVA AV";
    auto advance = [](char32_t previous, char32_t current) {
        return 10.f - ((previous == U'A' && current == U'V') ? 15.f : 0.f);
    };
    std::vector<TextLine> lines = TextLineBreaker::breakLines(text, 20.f, false, advance);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].begin, 0u);
    EXPECT_EQ(lines[0].end, 3u);
    EXPECT_EQ(lines[1].begin, 4u);
    EXPECT_EQ(lines[1].end, 6u);
}

} // namespace
