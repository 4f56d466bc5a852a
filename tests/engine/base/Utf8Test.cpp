/*
 * Converts text between UTF-8 and UTF-32 and pins down what happens to malformed input. Decoding
 * does not stop at a bad byte: it writes a replacement, carries on and returns false at the end.
 */
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(Utf8Test, DecodesEveryLength)
{
    std::u32string out;
    // Sequences of one, two, three and four bytes: ten bytes become four code points.
    EXPECT_TRUE(utf8ToUtf32("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x84", out));
    EXPECT_EQ(out, (std::u32string{U'a', 0xE9, 0x20AC, 0x1F404}));
    EXPECT_EQ(utf32ToUtf8(out), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x84");
    EXPECT_EQ(utf8Length("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x84"), 4u);
}

TEST(Utf8Test, ReplacesEachInvalidByteAndReportsIt)
{
    // Some literals are split because a hex escape takes in every hex digit after it, such as the
    // b after \x80.
    const struct {
        const char* name;
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"stray continuation",
         "a\x80"
         "b",
         {U'a', kUnicodeReplacement, U'b'}},
        {"overlong slash", "\xC0\xAF", {kUnicodeReplacement, kUnicodeReplacement}},
        {"overlong three bytes",
         "\xE0\x80\xAF",
         {kUnicodeReplacement, kUnicodeReplacement, kUnicodeReplacement}},
        {"surrogate", "\xED\xA0\x80", {kUnicodeReplacement, kUnicodeReplacement, kUnicodeReplacement}},
        {"past U+10FFFF",
         "\xF4\x90\x80\x80",
         {kUnicodeReplacement, kUnicodeReplacement, kUnicodeReplacement, kUnicodeReplacement}},
        {"cut at the end", "ok\xE2\x82", {U'o', U'k', kUnicodeReplacement, kUnicodeReplacement}},
        {"lead then ascii",
         "\xC3"
         "A",
         {kUnicodeReplacement, U'A'}},
        {"invalid lead", "\xFF", {kUnicodeReplacement}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u32string out;
        EXPECT_FALSE(utf8ToUtf32(c.text, out));
        EXPECT_EQ(out, c.expected);
        // The length counts replacements too: "ok" plus two stray bytes gives 4.
        EXPECT_EQ(utf8Length(c.text), c.expected.size());
    }
}

TEST(Utf8Test, EncodesInvalidCodePointsAsReplacement)
{
    EXPECT_EQ(utf32ToUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
