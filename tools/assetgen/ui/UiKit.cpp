/*
 * Supplies the parts from which interface pictures are put together. makeFrame wraps a drawing
 * callback as a FrameArt, and inside such callbacks two kinds of function are used: painters,
 * which put colour on the context, and path functions, which just add shapes to its current path.
 * paintGlyph joins the two by running a path function twice, for the outline and for the fill. The
 * functions share nothing but the cairo context, whose current path is not covered by cairo_save
 * and cairo_restore, so a painter that builds a path itself clears the old one first. Coordinates
 * follow cairo: y grows downwards and positive angles turn clockwise.
 */
#include "tools/assetgen/ui/UiKit.h"

#include <cmath>
#include <utility>

namespace assetgen::ui {

using namespace palette;

FrameArt makeFrame(const std::string& name, int width, int height, DrawFn draw)
{
    FrameArt art;
    art.name = name;
    art.width = width;
    art.height = height;
    // Turns the integer canvas size into doubles, so that halves in the callbacks keep their
    // fraction: 75 / 2 is 37.5, not 37. The size comes from whoever calls `draw`, not from the
    // width and height stored above. An empty callback is accepted here and throws when the frame
    // is drawn.
    art.draw = [draw](cairo_t* cr, int w, int h) { draw(cr, w, h); };
    return art;
}

DrawFn shrunk(DrawFn draw, double scale)
{
    return [draw = std::move(draw), scale](cairo_t* cr, double w, double h) {
        // Moves by half of the space gained, so the drawing stays centred: at width 100 and scale
        // 0.8 it covers 10 to 90. The callback still receives the full w and h. The changed matrix
        // stays on the context afterwards, so further drawing on it needs a save and restore
        // around this call.
        cairo_translate(cr, w * (1 - scale) / 2, h * (1 - scale) / 2);
        cairo_scale(cr, scale, scale);
        draw(cr, w, h);
    };
}

// Fields not set here keep the TextStyle defaults. The style is returned by value, so callers can
// adjust their copy, as logoText does with the fill and the shadow.
TextStyle captionStyle(double outline)
{
    TextStyle s;
    s.fill = kWhite;
    s.fillBottom = Rgb{0.90, 0.92, 0.95};
    s.outline = kOutline;
    s.outlineWidth = outline;
    return s;
}

TextStyle greenStyle(double outline)
{
    TextStyle s;
    s.fill = Rgb{0.62, 0.92, 0.30};
    s.fillBottom = kUiGreenDark;
    s.outline = kOutline;
    s.outlineWidth = outline;
    return s;
}

void buttonBody(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgb& base)
{
    // The lip is 12 percent of the height but at least 4, so small buttons keep a visible one: a
    // height of 46 gives 5.52, while 30 would give 3.6 and is raised to 4.
    const double lip = std::max(4.0, h * 0.12);
    auto body = [=](cairo_t* c) { draw::roundedRect(c, x, y, w, h, radius); };
    draw::paintShaded(cr, body, base, draw::darker(base, 0.35), draw::lighter(base, 0.3), lip, lip * 0.45);
    // Gloss band across the upper half.
    cairo_save(cr);
    cairo_new_path(cr);
    // The band runs from 10 to 42 percent of the height and so stays above the middle. Its radius
    // is half its own height, which rounds the ends fully.
    draw::roundedRect(cr, x + radius * 0.45, y + h * 0.10, w - radius * 0.9, h * 0.32, h * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_fill(cr);
    cairo_restore(cr);
}

void textButton(cairo_t* cr, double w, double h, const Rgb& base, const std::string& text, double size)
{
    const double m = 3;
    // The corner radius grows with the height up to 22: a 52-high button gets 16.64, an 84-high
    // one would get 26.88 and is held at 22. The caption sits 4 percent of the height above the
    // middle, to look centred on the face above the lip.
    buttonBody(cr, m, m, w - 2 * m, h - 2 * m, std::min(h * 0.32, 22.0), base);
    TextPainter::drawCentered(cr, text, w / 2, h / 2 - h * 0.04, size, captionStyle(std::max(4.0, size * 0.16)),
                              w - 28);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, const Rgb& base)
{
    auto body = [=](cairo_t* c) { draw::circle(c, cx, cy, r); };
    draw::paintShaded(cr, body, base, draw::darker(base, 0.35), draw::lighter(base, 0.3), r * 0.16, r * 0.08);
    draw::gloss(cr, cx - r * 0.12, cy - r * 0.48, r * 0.55, r * 0.24, 0.32);
}

void plate(cairo_t* cr, double x, double y, double w, double h, double radius, double border)
{
    auto outer = [=](cairo_t* c) { draw::roundedRect(c, x, y, w, h, radius); };
    draw::paintShaded(cr, outer, kUiPanelBorder, draw::darker(kUiPanelBorder, 0.3), draw::lighter(kUiPanelBorder, 0.25),
                      border * 0.5, border * 0.3);
    auto inner = [=](cairo_t* c) {
        // Taking the border off the radius keeps the corners concentric, so the border is equally
        // wide round the bend: radius 20 and border 7 give 13. Below 2 the radius is held at 2.
        // The width and height are not limited, so both must exceed twice the border.
        draw::roundedRect(c, x + border, y + border, w - 2 * border, h - 2 * border, std::max(2.0, radius - border));
    };
    draw::paintShaded(cr, inner, kUiPanel, Rgb{0.93, 0.87, 0.72}, kWhite, border * 0.6, 0, 2.0);
}

void coin(cairo_t* cr, double cx, double cy, double r)
{
    // Line widths scale with r but have lower limits that keep small coins readable. At r = 11.5
    // the outline, inner ring and star edge all use the limits 2, 1.2 and 1; at r = 19 they come
    // to 2.28, 1.71 and 1.14.
    draw::paintShaded(cr, [=](cairo_t* c) { draw::circle(c, cx, cy, r); }, kCoinGold, kCoinShade, kCoinLight, r * 0.18,
                      r * 0.1, std::max(2.0, r * 0.12));
    cairo_save(cr);
    cairo_new_path(cr);
    draw::circle(cr, cx, cy, r * 0.68);
    draw::setColor(cr, kCoinShade);
    cairo_set_line_width(cr, std::max(1.2, r * 0.09));
    cairo_stroke(cr);
    cairo_new_path(cr);
    draw::star(cr, cx, cy + r * 0.03, r * 0.46, r * 0.2, 5);
    draw::setColor(cr, kCoinLight);
    // Keeps the star's path for the stroke below; a plain fill would clear it.
    cairo_fill_preserve(cr);
    draw::setColor(cr, kCoinShade);
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
    cairo_restore(cr);
    draw::gloss(cr, cx - r * 0.3, cy - r * 0.45, r * 0.32, r * 0.16, 0.55);
}

void coinEdge(cairo_t* cr, double cx, double cy, double r, double t)
{
    // The side wall lies between the front halves of two ellipses: along the lower one from right
    // to left, up the left side, and back along the upper one. (cx, cy) is the centre of the lower
    // ellipse and the top face is centred t above it. With r = 20, t = 8 and cy = 50 the wall's
    // front runs from y = 49 to 57. The top face is painted afterwards and covers the wall's upper
    // edge.
    auto side = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_scale(c, r, r * 0.35);
        cairo_arc(c, 0, 0, 1, 0, M_PI);
        // Points already added keep their squashed position; the restore matters for the line that
        // follows, whose coordinates are in plain units.
        cairo_restore(c);
        cairo_line_to(c, cx - r, cy - t);
        cairo_save(c);
        cairo_translate(c, cx, cy - t);
        cairo_scale(c, r, r * 0.35);
        cairo_arc_negative(c, 0, 0, 1, M_PI, 0);
        cairo_restore(c);
        cairo_close_path(c);
    };
    draw::paintFlat(cr, side, kCoinShade, 2.5);
    auto top = [=](cairo_t* c) { draw::ellipse(c, cx, cy - t, r, r * 0.35); };
    draw::paintShaded(cr, top, kCoinGold, kCoinShade, kCoinLight, r * 0.08, r * 0.05, 2.5);
}

// The arrow is laid out pointing up, with its tip at half of `size` above the centre, and then
// rotated: 90 points right, -90 left. The restore brings back the matrix but leaves the turned
// path in place for the caller to paint.
void arrowPath(cairo_t* cr, double cx, double cy, double size, double angleDegrees)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angleDegrees * M_PI / 180);
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -s);
    cairo_line_to(cr, s * 0.95, s * 0.05);
    cairo_line_to(cr, s * 0.38, s * 0.05);
    cairo_line_to(cr, s * 0.38, s * 0.95);
    cairo_line_to(cr, -s * 0.38, s * 0.95);
    cairo_line_to(cr, -s * 0.38, s * 0.05);
    cairo_line_to(cr, -s * 0.95, s * 0.05);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void crossPath(cairo_t* cr, double cx, double cy, double size, double thickness)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, M_PI / 4);
    // Turning by 45 degrees shortens the reach along the axes to about 0.71, which the factor 1.3
    // largely makes up for. The full width is (1.3 * size + thickness) * 0.71, so size 40 with
    // thickness 10 spans about 44.
    plusPath(cr, 0, 0, size * 1.3, thickness);
    cairo_restore(cr);
}

// Walks the twelve corners of the plus in one outline, so the arms do not overlap in the middle.
// `thickness` must be less than `size`, or there are no arms left.
void plusPath(cairo_t* cr, double cx, double cy, double size, double thickness)
{
    const double s = size / 2, t = thickness / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - t, cy - s);
    cairo_line_to(cr, cx + t, cy - s);
    cairo_line_to(cr, cx + t, cy - t);
    cairo_line_to(cr, cx + s, cy - t);
    cairo_line_to(cr, cx + s, cy + t);
    cairo_line_to(cr, cx + t, cy + t);
    cairo_line_to(cr, cx + t, cy + s);
    cairo_line_to(cr, cx - t, cy + s);
    cairo_line_to(cr, cx - t, cy + t);
    cairo_line_to(cr, cx - s, cy + t);
    cairo_line_to(cr, cx - s, cy - t);
    cairo_line_to(cr, cx - t, cy - t);
    cairo_close_path(cr);
}

// The tick is one closed polygon with six corners. It is `size` wide but runs from 0.95 s above to
// 0.75 s below cy, so its middle lies a little high: 2 units for size 40.
void checkPath(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s, cy - s * 0.05);
    cairo_line_to(cr, cx - s * 0.55, cy - s * 0.5);
    cairo_line_to(cr, cx - s * 0.2, cy - s * 0.12);
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.95);
    cairo_line_to(cr, cx + s, cy - s * 0.5);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.75);
    cairo_close_path(cr);
}

void gearPath(cairo_t* cr, double cx, double cy, double r)
{
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        // Four points per tooth stand 11.25 degrees apart: two on the outer radius, then two on
        // the inner one. The half step taken off centres the first tooth on 0 degrees, with its
        // points at -5.625 and 5.625.
        const double a = i * 2 * M_PI / (teeth * 4) - M_PI / (teeth * 4);
        const double rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.76;
        const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // The hole, drawn the other way round so that it stays empty with the winding rule.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r * 0.34, 2 * M_PI, 0);
    cairo_close_path(cr);
}

void musicNotePath(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    draw::ellipse(cr, cx - s * 0.55, cy + s * 0.62, s * 0.36, s * 0.28);
    draw::ellipse(cr, cx + s * 0.55, cy + s * 0.45, s * 0.36, s * 0.28);
    cairo_new_sub_path(cr);
    // Stems and beam form a single outline whose feet overlap the note heads. An even-odd fill
    // would leave holes there, which is one reason for the winding rule in paintGlyph.
    cairo_move_to(cr, cx - s * 0.3, cy + s * 0.6);
    cairo_line_to(cr, cx - s * 0.3, cy - s * 0.55);
    cairo_line_to(cr, cx + s * 0.8, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.8, cy + s * 0.45);
    cairo_line_to(cr, cx + s * 0.6, cy + s * 0.45);
    cairo_line_to(cr, cx + s * 0.6, cy - s * 0.45);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.25);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.6);
    cairo_close_path(cr);
}

void speakerPath(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.9, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.45, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.15, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.15, cy + s * 0.85);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.9, cy + s * 0.3);
    cairo_close_path(cr);
    for (int i = 0; i < 2; ++i) {
        // The two waves are closed bands, not strokes, so that paintGlyph can outline them. For
        // size 40 they cover radii 8.4 to 11.6 and 15.6 to 18.8. The outer one ends 22.8 right of
        // cx, beyond half of `size`, so leave room on that side.
        const double r0 = s * (0.42 + 0.36 * i), r1 = r0 + s * 0.16;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * 0.2, cy, r1, -0.8, 0.8);
        cairo_arc_negative(cr, cx + s * 0.2, cy, r0, 0.8, -0.8);
        cairo_close_path(cr);
    }
}

void trophyPath(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.62, cy - s * 0.85);
    cairo_line_to(cr, cx + s * 0.62, cy - s * 0.85);
    cairo_curve_to(cr, cx + s * 0.62, cy - s * 0.1, cx + s * 0.35, cy + s * 0.15, cx + s * 0.12, cy + s * 0.25);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.55);
    cairo_line_to(cr, cx + s * 0.5, cy + s * 0.62);
    cairo_line_to(cr, cx + s * 0.5, cy + s * 0.9);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.9);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.62);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.55);
    cairo_line_to(cr, cx - s * 0.12, cy + s * 0.25);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.15, cx - s * 0.62, cy - s * 0.1, cx - s * 0.62, cy - s * 0.85);
    cairo_close_path(cr);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_sub_path(cr);
        // A handle is half a ring: the outer arc goes one way and the inner arc comes back, with
        // cairo joining their ends by straight lines. The angles pick the right half for side 1
        // and the left half for side -1.
        cairo_arc(cr, cx + side * s * 0.62, cy - s * 0.45, s * 0.3, side > 0 ? -M_PI / 2 : M_PI / 2,
                  side > 0 ? M_PI / 2 : 1.5 * M_PI);
        cairo_arc_negative(cr, cx + side * s * 0.62, cy - s * 0.45, s * 0.15, side > 0 ? M_PI / 2 : 1.5 * M_PI,
                           side > 0 ? -M_PI / 2 : M_PI / 2);
        cairo_close_path(cr);
    }
}

void playTrianglePath(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2;
    cairo_new_sub_path(cr);
    // The box of the triangle is off centre on purpose of balance: the corners average (-0.6 - 0.6
    // + 1) / 3 = -0.07 of s, so its centre of mass lies almost on cx.
    cairo_move_to(cr, cx - s * 0.6, cy - s);
    cairo_line_to(cr, cx + s, cy);
    cairo_line_to(cr, cx - s * 0.6, cy + s);
    cairo_close_path(cr);
}

void paintGlyph(cairo_t* cr, const draw::PathFn& path, const Rgb& fill, double outline)
{
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The outline is stroked at double width and the fill then hides its inner half, leaving
    // `outline` units outside the shape: 4.5 from a stroke of 9. Glyphs need that much room around
    // them. As `path` runs twice, it must add the same shape both times.
    draw::strokeOutline(cr, path, outline * 2);
    cairo_new_path(cr);
    path(cr);
    draw::setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen::ui
