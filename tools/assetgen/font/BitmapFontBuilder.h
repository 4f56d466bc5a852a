#pragma once

#include "tools/assetgen/Palette.h"

#include <string>

namespace assetgen {

// How one bitmap font looks.
struct BitmapFontStyle {
    std::string name;     // file base name: "<name>.fnt" and "<name>.png"
    std::string facePath; // the outline font it is rendered from
    int lineHeight = 37;
    double pixelSize = 30;          // the face's size; ascent + descent are fitted into lineHeight
    palette::Rgb fillTop{1, 1, 1};  // vertical gradient from the cap height to the baseline
    palette::Rgb fillBottom{1, 1, 1};
    palette::Rgb outline = palette::kOutline;
    double outlineWidth = 3;  // outline thickness outside the glyph
    double outlineSoftness = 0; // blur radius of the outline, for a soft edge
    double outlineAlpha = 1;
    double shadowDrop = 0; // a copy of the outline this far below the glyph, for light grounds
    double shadowAlpha = 0.55;
    int extraAdvance = 0;     // added to every advance, for outlined faces
};

struct BitmapFontMetrics {
    int lineHeight = 0;
    int base = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    int charCount = 0;
    int kerningCount = 0;
};

// Renders printable ASCII (32..126) with FreeType through cairo, packs the glyphs on one page
// and writes "<name>.fnt" (BMFont text format) and "<name>.png" (straight alpha) into outDir.
BitmapFontMetrics buildBitmapFont(const BitmapFontStyle& style, const std::string& outDir,
                                  const std::string& previewPath);

} // namespace assetgen
