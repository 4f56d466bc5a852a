/*
 * Builds the shapes, shaded fills, outlines and blur that the generated pictures are made from.
 * The shape functions add to the current path without painting; the paint functions take a
 * callback that builds the path and run it again for each layer, as clipping, filling and stroking
 * use it up. A path callback must therefore give the same shape each time it is called.
 */
#include "tools/assetgen/Draw.h"

#include <algorithm>
#include <cmath>

namespace assetgen::draw {

void setColor(cairo_t* cr, const Rgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb darker(const Rgb& c, double amount) { return mix(c, palette::kOutline, amount); }
Rgb lighter(const Rgb& c, double amount) { return mix(c, Rgb{1, 1, 1}, amount); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side, so opposite corners cannot overlap.
    r = std::min({r, w / 2, h / 2});
    // Starts a fresh sub-path; otherwise cairo would draw a line from the last point to the first
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The scale applies just while the points are added and is undone before any stroke, so the
    // outline keeps an even width. Both radii must be non-zero, as cairo rejects a scale that
    // cannot be inverted.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards. With 5 points the step is
        // 36 degrees, alternating tips and notches.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Lays shade, light and base over each other, each within a smaller clip. For a shape from y 0 to
// 100 with shadeDepth 10 and lightDepth 5, the shade stays visible from 90 to 100, the light from
// 0 to 5 and the base between them.
void paintShaded(cairo_t* cr, const PathFn& path, const Rgb& base, const Rgb& shade, const Rgb& light,
                 double shadeDepth, double lightDepth, double outline)
{
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    setColor(cr, shade);
    cairo_paint(cr);

    cairo_save(cr);
    cairo_translate(cr, 0, -shadeDepth);
    cairo_new_path(cr);
    path(cr);
    cairo_restore(cr);
    // Clips add up until the outer restore. The inner restore has undone just the shift, so the
    // clip remains in force for the layers that follow.
    cairo_clip(cr);
    setColor(cr, light);
    cairo_paint(cr);

    cairo_save(cr);
    cairo_translate(cr, 0, lightDepth);
    cairo_new_path(cr);
    path(cr);
    cairo_restore(cr);
    cairo_clip(cr);
    setColor(cr, base);
    cairo_paint(cr);
    cairo_restore(cr);

    // Stroked after the clip is gone, which would cut off the outer half of the line.
    if (outline > 0) strokeOutline(cr, path, outline);
}

void paintShadedMerged(cairo_t* cr, const PathFn& path, const Rgb& base, const Rgb& shade, const Rgb& light,
                       double shadeDepth, double lightDepth, double outline, const Rgb& outlineColor)
{
    cairo_save(cr);
    // The nested paintShaded inherits this rule for its clips, so overlapping pieces wound the
    // same way fill as one shape without holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, outlineColor);
    // With outline 4 the stroke is 8 wide; the fill then hides the 4 inside the shape, along with
    // the lines between pieces.
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    paintShaded(cr, path, base, shade, light, shadeDepth, lightDepth, 0);
    cairo_restore(cr);
}

void paintShaded(cairo_t* cr, const PathFn& path, const Rgb& base, double shadeDepth, double lightDepth,
                 double outline)
{
    paintShaded(cr, path, base, darker(base), lighter(base), shadeDepth, lightDepth, outline);
}

void paintFlat(cairo_t* cr, const PathFn& path, const Rgb& fill, double outline)
{
    cairo_new_path(cr);
    path(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    if (outline > 0) strokeOutline(cr, path, outline);
}

void strokeOutline(cairo_t* cr, const PathFn& path, double width)
{
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, palette::kOutline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fillVerticalGradient(cairo_t* cr, double y0, double y1, const Rgb& top, const Rgb& bottom, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    // Above y0 and below y1 the end colours simply continue, cairo's default for gradients.
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(g);
}

} // namespace assetgen::draw

#include <cstdint>
#include <vector>

namespace assetgen::draw {
namespace {

// Averages one row or column with a sliding window; step is the distance in bytes between
// neighbouring pixels. Results go to the buffer first because the window still needs the old
// values. With radius 1, the values 0 0 90 0 0 become 0 30 30 30 0.
void blurLine(uint8_t* data, int count, int step, int radius, std::vector<int>& buffer)
{
    buffer.assign(static_cast<size_t>(count) * 4, 0);
    for (int c = 0; c < 4; ++c) {
        int sum = 0;
        const int window = 2 * radius + 1;
        auto at = [&](int i) { return data[static_cast<size_t>(std::clamp(i, 0, count - 1)) * step + c]; };
        // Pixels beyond the ends count as zero but the divisor stays the full window, so the
        // picture fades out at its edges.
        for (int i = -radius; i <= radius; ++i) sum += (i < 0 || i >= count) ? 0 : at(i);
        for (int i = 0; i < count; ++i) {
            buffer[static_cast<size_t>(i) * 4 + c] = sum / window;
            const int out = i - radius, in = i + radius + 1;
            if (out >= 0) sum -= at(out);
            if (in < count) sum += at(in);
        }
    }
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 4; ++c) data[static_cast<size_t>(i) * step + c] = static_cast<uint8_t>(buffer[i * 4 + c]);
    }
}

} // namespace

void blurSurface(cairo_surface_t* surface, int radius)
{
    // Pending drawing must reach the pixels before they are accessed directly, and cairo has to be
    // told afterwards that they changed.
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<int> buffer;
    // Each pass spreads colour by up to radius pixels, so three need a margin of 3 * radius for
    // the blur not to be cut off.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) blurLine(data + static_cast<size_t>(y) * stride, w, 4, radius, buffer);
        for (int x = 0; x < w; ++x) blurLine(data + static_cast<size_t>(x) * 4, h, stride, radius, buffer);
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace assetgen::draw
