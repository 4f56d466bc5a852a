#pragma once

#include "tools/assetgen/Palette.h"

#include <cairo.h>

#include <string>

namespace assetgen {

struct TextStyle {
    palette::Rgb fill = palette::kWhite;
    palette::Rgb fillBottom = palette::kWhite; // bottom colour of a vertical gradient
    palette::Rgb outline = palette::kOutline;
    double outlineWidth = 4;  // total stroke width; the outline shows half of it outside
    double shadowOffset = 0;  // a dark copy this far below, for depth
    bool display = true;      // the display face; false for the plain text face
};

// Text on pictures (button captions, logos), drawn as outlined glyph paths.
class TextPainter {
public:
    // Draws `text` with its ink box centred on (cx, cy); the size shrinks until the ink is
    // at most maxWidth wide (when maxWidth > 0). Returns the size used.
    static double drawCentered(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                               const TextStyle& style, double maxWidth = 0);
    // Ink width of `text` at `size`.
    static double inkWidth(cairo_t* cr, const std::string& text, double size, bool display = true);

    static cairo_font_face_t* face(bool display);
};

} // namespace assetgen
