/*
 * Paints a packed atlas over a checkerboard, marks each frame with an outline and its name, and
 * saves the result as a PNG. Later drawing covers earlier drawing, so the order is squares,
 * texture, then outlines and labels.
 */
#include "tools/assetgen/ContactSheet.h"

#include "tools/assetgen/BinaryFiles.h"
#include "tools/assetgen/PngEncoder.h"
#include "tools/assetgen/TextPainter.h"

namespace assetgen {

void writeContactSheet(const PackedAtlas& atlas, const std::string& path)
{
    const int w = atlas.image.width(), h = atlas.image.height();
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(sheet);
    for (int y = 0; y < h; y += 16) {
        for (int x = 0; x < w; x += 16) {
            // The squares are 16 px wide and alternate between two greys, so transparent areas
            // stand out.
            const double v = ((x / 16 + y / 16) % 2 == 0) ? 0.80 : 0.92;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
    }
    cairo_surface_t* texture = atlas.image.toCairoSurface();
    cairo_set_source_surface(cr, texture, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(texture);

    cairo_set_font_face(cr, TextPainter::face(false));
    cairo_set_font_size(cr, 11);
    for (const PackedFrame& f : atlas.frames) {
        cairo_set_source_rgba(cr, 1, 0, 0.3, 0.9);
        cairo_set_line_width(cr, 1);
        // The half-pixel inset centres the 1 px line on whole pixels, so it stays sharp and inside
        // the frame.
        cairo_rectangle(cr, f.frame.x + 0.5, f.frame.y + 0.5, f.frame.width - 1, f.frame.height - 1);
        cairo_stroke(cr);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, f.name.c_str(), &ext);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_rectangle(cr, f.frame.x + 1, f.frame.y + 1, ext.x_advance + 4, 14);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0.4);
        cairo_move_to(cr, f.frame.x + 3, f.frame.y + 12);
        cairo_show_text(cr, f.name.c_str());
    }
    cairo_destroy(cr);
    const Image out = Image::fromCairoSurface(sheet);
    cairo_surface_destroy(sheet);
    // Cairo stores premultiplied colour while PNG expects straight alpha, hence the conversion.
    const std::vector<uint8_t> straight = out.straightAlphaPixels();
    writeFile(path, encodePng(straight.data(), w, h));
}

} // namespace assetgen
