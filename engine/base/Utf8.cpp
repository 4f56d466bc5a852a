/*
 * Converts between UTF-8 bytes and UTF-32 code points; input that is not valid becomes U+FFFD and
 * the work goes on. decodeOne() holds the decoding rules for both utf8ToUtf32() and utf8Length(),
 * so a length matches the number of code points a conversion gives. appendUtf8() does the same job
 * in the other direction, one code point at a time.
 */
#include "engine/base/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Decodes one code point at text[pos]; advances pos past it (one byte when invalid).
bool decodeOne(const std::string& text, std::size_t& pos, char32_t& out)
{
    // Callers must pass pos < text.size().
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t value = 0;
    // Smallest value that needs this many bytes. C0 80 decodes to 0, below 0x80, so it is refused
    // as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        out = kUnicodeReplacement;
        ++pos;
        return false;
    }
    if (pos + length > text.size()) {
        out = kUnicodeReplacement;
        ++pos;
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        auto c = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(c)) {
            out = kUnicodeReplacement;
            // Skips the lead byte only, so the byte that broke the sequence is decoded afresh: C3
            // 41 gives U+FFFD and then 'A'.
            ++pos;
            return false;
        }
        value = (value << 6) | (c & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        out = kUnicodeReplacement;
        ++pos;
        return false;
    }
    out = value;
    pos += length;
    return true;
}

} // namespace

bool utf8ToUtf32(const std::string& text, std::u32string& out)
{
    out.clear();
    // Each code point uses at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    bool valid = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        if (!decodeOne(text, pos, c)) valid = false;
        out.push_back(c);
    }
    return valid;
}

std::u32string utf8ToUtf32(const std::string& text)
{
    std::u32string out;
    utf8ToUtf32(text, out);
    return out;
}

void appendUtf8(char32_t c, std::string& out)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kUnicodeReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC gives E2 82 AC: the top four bits are 2, the next six 0x02 and the last six 0x2C.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf32ToUtf8(const std::u32string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        appendUtf8(c, out);
    return out;
}

std::size_t utf8Length(const std::string& text)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    char32_t c = 0;
    while (pos < text.size()) {
        decodeOne(text, pos, c);
        ++count;
    }
    return count;
}

} // namespace engine
