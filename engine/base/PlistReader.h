#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

#include <cstddef>
#include <string>

namespace engine {

// Reads Apple XML property lists into a Value tree.
//   dict -> ValueMap, array -> ValueVector, string/key/date/data -> string,
//   integer -> int (a double when it does not fit), real -> double, true/false -> bool.
// The root element of <plist> (usually a dict) becomes `out`. Malformed text, entity
// declarations, nesting deeper than kMaxPlistDepth or text larger than kMaxPlistBytes
// make the read fail: it returns false, logs why, sets *error if given and leaves
// `out` null.
constexpr int kMaxPlistDepth = 64;
constexpr std::size_t kMaxPlistBytes = 16u * 1024u * 1024u;

bool readPlistFromText(const std::string& xml, Value& out, std::string* error = nullptr);
bool readPlistFromData(const char* data, std::size_t length, Value& out, std::string* error = nullptr);
// The path goes through FileUtils (search paths apply).
bool readPlistFromFile(const std::string& path, Value& out, std::string* error = nullptr);

// The text forms used by atlas frame lists, lenient with spaces:
//   "{x,y}" -> Vec2, "{w,h}" -> Size, "{{x,y},{w,h}}" -> Rect.
// Text of another shape or a number that is not finite returns false, logs the text and
// leaves `out` unchanged.
bool parseVec2FromString(const std::string& text, Vec2& out);
bool parseSizeFromString(const std::string& text, Size& out);
bool parseRectFromString(const std::string& text, Rect& out);

} // namespace engine
