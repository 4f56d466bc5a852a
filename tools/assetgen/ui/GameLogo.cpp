/*
 * Draws the badge, a strip of grass clipped to it, and then the title letter by letter, in
 * coordinates moved to the given corner. The letters are measured first, so that their total width
 * fixes the scale and the starting point before any is drawn.
 */
#include "tools/assetgen/ui/GameLogo.h"

#include "tools/assetgen/ui/UiKit.h"

#include <cmath>
#include <string>

namespace assetgen::ui {

using namespace palette;

void drawGameLogo(cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    const double cx = w / 2, cy = h / 2;
    // Sunny oval with a strip of grass along its bottom.
    auto badge = [=](cairo_t* c) { draw::ellipse(c, cx, cy, w / 2 - 4, h / 2 - 4); };
    draw::paintShaded(cr, badge, kCoinGold, kUiOrange, kCoinLight, h * 0.08, h * 0.04, 4);
    cairo_save(cr);
    cairo_new_path(cr);
    badge(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 40; ++i) {
        const double px = w * i / 40.0;
        // Even points are raised by 0.05 h, which makes the blades; the sine adds a slow roll.
        cairo_line_to(cr, px, h * 0.80 - (i % 2 == 0 ? h * 0.05 : 0) - h * 0.03 * std::sin(i * 0.5));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    draw::setColor(cr, kGrassNear);
    cairo_fill_preserve(cr);
    draw::setColor(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The grass covered the inner half of the badge's outline, so it is stroked again after the
    // clip is gone.
    draw::strokeOutline(cr, badge, 4);

    // Letters that hop: each one a little higher or lower, slightly turned.
    const std::string title = "HOPLARK";
    const double size = h * 0.48;
    double total = 0;
    for (char ch : title) total += TextPainter::inkWidth(cr, std::string(1, ch), size) + size * 0.06;
    // Shrinks a title wider than 86% of the badge but never enlarges a shorter one.
    const double scale = std::min(1.0, (w * 0.86) / total);
    double pen = cx - total * scale / 2;
    TextStyle s = captionStyle(size * 0.16);
    s.fill = kWhite;
    s.fillBottom = Rgb{0.85, 0.93, 1.0};
    s.shadowOffset = size * 0.07;
    for (size_t i = 0; i < title.size(); ++i) {
        const std::string ch(1, title[i]);
        // Must use the same advance as the sum above, or the title would no longer be centred.
        const double cw = (TextPainter::inkWidth(cr, ch, size) + size * 0.06) * scale;
        cairo_save(cr);
        cairo_translate(cr, pen + cw / 2, cy - h * 0.04 + (i % 2 == 0 ? -1 : 1) * h * 0.035);
        cairo_rotate(cr, (i % 2 == 0 ? -1 : 1) * 0.06);
        TextPainter::drawCentered(cr, ch, 0, 0, size * scale, s);
        cairo_restore(cr);
        pen += cw;
    }
    cairo_restore(cr);
}

} // namespace assetgen::ui
