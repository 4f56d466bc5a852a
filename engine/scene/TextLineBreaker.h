#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A line of laid-out text: the characters [begin, end) of the text it came from.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Splits text into lines for the labels. "\n" always starts a new line. With a positive
// maxWidth, a paragraph is wrapped greedily at spaces: the spaces at a break are dropped and
// a word that does not fit on a line of its own is cut where it must (at least one
// character per line). With breakAnywhere, lines are cut between any two characters.
// `advance(previous, current)` gives the pen movement of `current` after `previous`
// (0 at the start of a line), kerning included.
class TextLineBreaker {
public:
    using AdvanceFunc = std::function<float(char32_t previous, char32_t current)>;

    static std::vector<TextLine> breakLines(const std::u32string& text, float maxWidth, bool breakAnywhere,
                                            const AdvanceFunc& advance);

private:
    static void breakParagraph(const std::u32string& text, std::size_t begin, std::size_t end, float maxWidth,
                               bool breakAnywhere, const AdvanceFunc& advance, std::vector<TextLine>& lines);
};

} // namespace engine
