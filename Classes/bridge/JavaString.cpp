/*
 * Text crosses as an array of UTF-16 units, with whole code points as the step between the two
 * encodings. Going out, code points are split into units and the VM copies the array; coming in,
 * the units are copied from the VM and surrogate pairs are joined before encoding. Both directions
 * check for a pending exception after their VM calls and clear it before returning a null or empty
 * result.
 */
#include "Classes/bridge/JavaString.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

#include <vector>

namespace {

void appendUtf16(char32_t codepoint, std::vector<jchar>& out)
{
    if (codepoint < 0x10000) {
        out.push_back(static_cast<jchar>(codepoint));
        return;
    }
    // The 20 bits left are split into two halves of ten: U+1F600 leaves 0xF600, which gives 0xD83D
    // and 0xDE00.
    codepoint -= 0x10000;
    out.push_back(static_cast<jchar>(0xD800 + (codepoint >> 10)));
    out.push_back(static_cast<jchar>(0xDC00 + (codepoint & 0x3FF)));
}

bool isHighSurrogate(jchar unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(jchar unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

jstring JavaString::newString(JNIEnv* env, const std::string& utf8)
{
    std::vector<jchar> units;
    units.reserve(utf8.size());
    for (char32_t codepoint : engine::utf8ToUtf32(utf8))
        appendUtf16(codepoint, units);
    jstring result = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (!result || env->ExceptionCheck()) {
        engine::logWarning("JNI: could not make a Java string of %zu bytes", utf8.size());
        env->ExceptionClear();
        return nullptr;
    }
    return result;
}

std::string JavaString::toUtf8(JNIEnv* env, jstring text)
{
    if (!text) return std::string();
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    if (env->ExceptionCheck()) {
        engine::logWarning("JNI: could not read a Java string");
        env->ExceptionClear();
        return std::string();
    }
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        jchar unit = units[i];
        // The bound check keeps a high surrogate in last place from reading past the end.
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            char32_t codepoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                 (static_cast<char32_t>(units[i + 1]) - 0xDC00);
            engine::appendUtf8(codepoint, out);
            ++i;
        } else {
            // appendUtf8 writes a lone surrogate as U+FFFD.
            engine::appendUtf8(static_cast<char32_t>(unit), out);
        }
    }
    return out;
}
