/*
 * Measures and draws short texts through cairo with two FreeType fonts that are loaded once, on
 * first use. Drawing first fits the size to the allowed width by measuring the ink, then paints
 * from back to front: shadow, outline, gradient fill. The caller's font, colour and line settings
 * are saved and restored around the work.
 */
#include "tools/assetgen/TextPainter.h"

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/FontFiles.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <stdexcept>

namespace assetgen {
namespace {

cairo_font_face_t* loadFace(const std::string& path)
{
    // Kept across calls so both faces share one library. Nothing locks it here: face() calls this
    // inside call_once, which keeps two threads from entering together.
    static FT_Library library = nullptr;
    if (!library && FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType init failed");
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) throw std::runtime_error("cannot load " + path);
    // The face lives as long as the program; cairo locks it around every use.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

} // namespace

cairo_font_face_t* TextPainter::face(bool display)
{
    static std::once_flag once;
    static cairo_font_face_t* displayFace = nullptr;
    static cairo_font_face_t* textFace = nullptr;
    // An exception from loadFace leaves the flag unset, so the next call tries again.
    std::call_once(once, [] {
        displayFace = loadFace(displayFontPath());
        textFace = loadFace(textFontPath());
    });
    return display ? displayFace : textFace;
}

double TextPainter::inkWidth(cairo_t* cr, const std::string& text, double size, bool display)
{
    cairo_save(cr);
    cairo_set_font_face(cr, face(display));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext.width;
}

double TextPainter::drawCentered(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                                 const TextStyle& style, double maxWidth)
{
    if (maxWidth > 0) {
        const double w = inkWidth(cr, text, size, style.display) + style.outlineWidth;
        // One proportional step: ink 196 plus stroke 4 against maxWidth 100 halves the size.
        if (w > maxWidth) size *= maxWidth / w;
    }
    cairo_save(cr);
    cairo_set_font_face(cr, face(style.display));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Bearings run from the text origin to the ink, so they are subtracted: cx 100, bearing 2 and
    // width 40 give x 78 and ink from 80 to 120.
    const double x = cx - ext.x_bearing - ext.width / 2;
    const double y = cy - ext.y_bearing - ext.height / 2;

    auto textPath = [&](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + dy);
        cairo_text_path(cr, text.c_str());
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadowOffset > 0) {
        textPath(style.shadowOffset);
        draw::setColor(cr, style.outline);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_stroke(cr);
    }
    if (style.outlineWidth > 0) {
        textPath(0);
        draw::setColor(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_stroke(cr);
    }
    // The fill goes last so that it covers the inner half of the outline stroke.
    textPath(0);
    draw::fillVerticalGradient(cr, y + ext.y_bearing, y + ext.y_bearing + ext.height, style.fill, style.fillBottom);
    cairo_restore(cr);
    return size;
}

} // namespace assetgen
