/*
 * Walks a name one code point at a time and stops at the first problem, whose text it returns.
 */
#include "server/PlayerName.h"

namespace server {

namespace {

// Decodes the UTF-8 sequence at `bytes[at]`, moving `at` past it; -1 when it is not valid.
long decode(const std::string& bytes, std::size_t& at)
{
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    int extra = 0;
    long codePoint = 0;
    // The lowest code point that needs this many bytes; anything below it is an overlong form, as
    // C0 80, which decodes to 0.
    long smallest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return -1;
    }
    // The last byte must lie inside the string: a lone C3 has at 0, extra 1 and size 1, so it
    // fails.
    if (at + static_cast<std::size_t>(extra) >= bytes.size()) return -1;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char next = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return -1;
        // Each further byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    if (codePoint < smallest || codePoint > 0x10FFFF) return -1;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return -1;
    return codePoint;
}

// Besides the ASCII controls this covers DEL, the C1 range and the Unicode line and paragraph
// separators.
bool isControl(long codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || codePoint == 0x2028 ||
           codePoint == 0x2029;
}

} // namespace

std::string PlayerName::problemWith(const std::string& name, bool required)
{
    if (required && name.empty()) return "must not be empty";
    std::size_t characters = 0;
    for (std::size_t at = 0; at < name.size();) {
        long codePoint = decode(name, at);
        if (codePoint < 0) return "is not valid UTF-8";
        if (isControl(codePoint)) return "must not hold control characters";
        // Counts code points, not bytes: 32 two-byte letters pass at 64 bytes.
        if (++characters > kMaxCharacters)
            return "is longer than " + std::to_string(kMaxCharacters) + " characters";
    }
    return {};
}

} // namespace server
