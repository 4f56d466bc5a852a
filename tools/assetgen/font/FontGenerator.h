#pragma once

#include <string>

namespace assetgen {

// Writes the four bitmap fonts ("font.fnt", "font_green.fnt", "font_white_numbers.fnt",
// "font_white_description.fnt"), each with one straight-alpha PNG page beside it; with a
// non-empty sheetsDir also a copy of each page on a dark background for review.
void generateFonts(const std::string& outDir, const std::string& sheetsDir);

} // namespace assetgen
