/*
 * Turns text into a list of index ranges, one per line, without copying characters, so the ranges
 * mean something only together with the same text. Newlines first cut the text into paragraphs;
 * each paragraph is then taken whole or measured and wrapped, and its lines are appended in
 * reading order.
 */
#include "engine/scene/TextLineBreaker.h"

namespace engine {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool isSpace(char32_t c)
{
    return c == U' ';
}

bool hasWordBefore(const std::u32string& text, std::size_t begin, std::size_t end)
{
    for (std::size_t i = begin; i < end; ++i) {
        if (!isSpace(text[i])) return true;
    }
    return false;
}
} // namespace

std::vector<TextLine> TextLineBreaker::breakLines(const std::u32string& text, float maxWidth,
                                                  bool breakAnywhere, const AdvanceFunc& advance)
{
    std::vector<TextLine> lines;
    if (text.empty()) return lines;
    std::size_t paragraph = 0;
    while (true) {
        std::size_t newline = text.find(U'\n', paragraph);
        std::size_t end = newline == std::u32string::npos ? text.size() : newline;
        if (maxWidth > 0.f) {
            breakParagraph(text, paragraph, end, maxWidth, breakAnywhere, advance, lines);
        } else {
            lines.push_back({paragraph, end});
        }
        if (newline == std::u32string::npos) break;
        // A newline at the very end leaves one more, empty paragraph: "a\n" gives [0, 1) and [2,
        // 2).
        paragraph = newline + 1;
    }
    return lines;
}

void TextLineBreaker::breakParagraph(const std::u32string& text, std::size_t begin, std::size_t end,
                                     float maxWidth, bool breakAnywhere, const AdvanceFunc& advance,
                                     std::vector<TextLine>& lines)
{
    if (begin == end) {
        lines.push_back({begin, end});
        return;
    }
    std::size_t start = begin;
    while (start < end) {
        float width = 0.f;
        std::size_t lastSpace = kNone;
        std::size_t i = start;
        for (; i < end; ++i) {
            float step = advance(i > start ? text[i - 1] : 0, text[i]);
            if (isSpace(text[i])) {
                // Spaces never overflow a line; a break lands on them instead.
                lastSpace = i;
            } else if (width + step > maxWidth && i > start) {
                break;
            }
            width += step;
        }
        if (i == end) {
            lines.push_back({start, end});
            return;
        }
        std::size_t lineEnd = i;
        // A space with no word before it is not used, as the line would come out empty. With "ab
        // cd", one unit per character and maxWidth 4, the loop stops at d (index 4), the break
        // goes back to the space at 2, and the lines are [0, 2) and [3, 5).
        if (!breakAnywhere && lastSpace != kNone && hasWordBefore(text, start, lastSpace))
            lineEnd = lastSpace;
        // Taken before the trimming below and at least one character past start, so the outer loop
        // moves on.
        std::size_t next = lineEnd;
        while (lineEnd > start && isSpace(text[lineEnd - 1]))
            --lineEnd;
        while (next < end && isSpace(text[next]))
            ++next;
        lines.push_back({start, lineEnd});
        start = next;
    }
}

} // namespace engine
