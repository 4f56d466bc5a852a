#pragma once

#include <string>

namespace assetgen {

// The Debian fonts the pictures and bitmap fonts are drawn with: a bold, rounded, friendly
// face for titles and buttons (Comic Neue Bold, package fonts-comic-neue) with DejaVu Sans
// Bold (fonts-dejavu-core) in its place when it is not installed.
const std::string& displayFontPath();
// A plain, very legible bold face for small text and numbers (DejaVu Sans Bold).
const std::string& textFontPath();

} // namespace assetgen
