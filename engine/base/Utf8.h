#pragma once

#include <cstddef>
#include <string>

namespace engine {

constexpr char32_t kUnicodeReplacement = 0xFFFD;

// Decodes UTF-8 text. Bytes that do not form a valid sequence (bad lead or continuation
// bytes, overlong forms, surrogates, values past U+10FFFF, a cut-off sequence) each give
// U+FFFD; the result is false when that happened.
bool utf8ToUtf32(const std::string& text, std::u32string& out);
std::u32string utf8ToUtf32(const std::string& text);

// Encodes code points; invalid ones (surrogates, past U+10FFFF) are written as U+FFFD.
std::string utf32ToUtf8(const std::u32string& text);
void appendUtf8(char32_t codepoint, std::string& out);

// Number of code points, counting each invalid byte as one.
std::size_t utf8Length(const std::string& text);

} // namespace engine
