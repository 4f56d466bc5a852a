// Effect sprites: the ground shadow, particle textures (mostly white, so the particle colours
// tint them), the explosion, the shine rays, the star, the farmer's warning sign and the soft
// flight cloud.

#include "tools/assetgen/art/Obstacles.h"

#include <cmath>

namespace assetgen::art {

namespace {

// Draws a unit circle and lets the scale stretch it into the ellipse, so one radial gradient fades
// evenly along both axes. For 120 x 28 the radii become 59 and 13, one unit short of the frame on
// each side. Both sizes must be above 2, since a zero scale puts the cairo context into an error
// state.
void drawShadow(cairo_t* cr, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2 - 1, h / 2 - 1);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.08, 0.06, 0.10, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 0.08, 0.06, 0.10, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.08, 0.06, 0.10, 0.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference once the pattern is the source, so this gives up only
    // the creator's.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// A puff of dust: a cluster of soft round blobs, white with a faint warm shade underneath.
void drawDust(cairo_t* cr, double size)
{
    double c = size / 2;
    // The fixed seed gives the same puff on every run. Adding or reordering a draw changes the
    // blobs after it.
    Rng rng(41);
    for (int i = 0; i < 9; ++i) {
        double a = 2 * kPi * i / 9 + rng.range(-0.2, 0.2);
        // At the upper limits a blob's edge lies 0.2 + 0.23 + 0.03 = 0.46 of the size from the
        // centre, about 59 of the 64 units there are at size 128, so the frame does not cut it.
        double d = size * rng.range(0.12, 0.2);
        double r = size * rng.range(0.17, 0.23);
        softDot(cr, c + std::cos(a) * d, c + std::sin(a) * d + size * 0.03, r, Rgb{0.86, 0.84, 0.82}, 0.75, 0.45);
    }
    softDot(cr, c, c, size * 0.3, palette::kWhite, 0.9, 0.55);
    for (int i = 0; i < 5; ++i) {
        double a = 2 * kPi * i / 5 + 0.5;
        // White moves up by 0.03 of the size where the shade blobs moved down by as much, which
        // leaves the warm tone showing along the lower edge.
        softDot(cr, c + std::cos(a) * size * 0.13, c + std::sin(a) * size * 0.13 - size * 0.03, size * 0.16, palette::kWhite,
                0.95, 0.5);
    }
}

void drawMilkDrop(cairo_t* cr, double size)
{
    double c = size / 2;
    softDot(cr, c, c + 1, size * 0.46, Rgb{0.92, 0.95, 1.0}, 0.9, 0.55);
    softDot(cr, c, c, size * 0.36, palette::kWhite, 1.0, 0.7);
    softDot(cr, c - size * 0.12, c - size * 0.12, size * 0.1, palette::kWhite, 1.0, 0.5);
}

void drawConfetti(cairo_t* cr, double size)
{
    // There is no save and restore here: the moved and turned axes stay in force after the return,
    // so nothing may follow that expects frame coordinates.
    cairo_translate(cr, size / 2, size / 2);
    cairo_rotate(cr, deg(20));
    auto piece = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -size * 0.3, -size * 0.16);
        cairo_curve_to(cr, -size * 0.1, -size * 0.24, size * 0.1, -size * 0.08, size * 0.3, -size * 0.16);
        cairo_line_to(cr, size * 0.3, size * 0.16);
        // The lower edge mirrors the upper one, so the piece swells on the left and narrows on the
        // right.
        cairo_curve_to(cr, size * 0.1, size * 0.08, -size * 0.1, size * 0.24, -size * 0.3, size * 0.16);
        cairo_close_path(cr);
    };
    fillShaded(cr, piece, palette::kWhite, Rgb{0.80, 0.80, 0.82}, -1.5, -1.5);
}

void drawGlow(cairo_t* cr, double size, Rgb colour, Rgb core)
{
    double c = size / 2;
    softDot(cr, c, c, size * 0.48, colour, 0.55, 0.1);
    softDot(cr, c, c, size * 0.32, colour, 0.9, 0.35);
    softDot(cr, c, c, size * 0.16, core, 1.0, 0.4);
}

// A cartoon explosion: spiky outer burst, a yellow one inside, a white-hot core.
void drawBlast(cairo_t* cr, double size)
{
    double c = size / 2;
    // Builds a star polygon of 2 * spikes points: even points are tips between 0.85 and 1.0 of r1,
    // odd points are notches at r0. The generator is created inside the lambda on purpose:
    // paintPart runs the path for the fill and again for the outline, and a generator kept outside
    // would give each run different tips, so the outline would not fit the fill.
    auto burst = [&](double r0, double r1, int spikes, double turn) {
        std::vector<Pt> pts;
        Rng rng(spikes * 7 + 1);
        for (int i = 0; i < spikes * 2; ++i) {
            double a = turn + kPi * i / spikes;
            double r = i % 2 ? r0 : r1 * rng.range(0.85, 1.0);
            pts.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
        }
        return pts;
    };
    // The bursts differ in spike count and turn, so their tips do not line up; they are painted
    // from large to small because each covers the middle of the one before.
    auto outer = [&] { polygonPath(cr, burst(size * 0.3, size * 0.47, 12, 0.1)); };
    paintPart(cr, outer, palette::kUiRed, darker(palette::kUiRed, 0.25), -3, -3);
    auto mid = [&] { polygonPath(cr, burst(size * 0.22, size * 0.36, 10, 0.4)); };
    paintPart(cr, mid, palette::kUiOrange, darker(palette::kUiOrange, 0.2), -2, -2, 0.8);
    auto inner = [&] { polygonPath(cr, burst(size * 0.14, size * 0.24, 8, 0.0)); };
    paintPart(cr, inner, palette::kCoinGold, palette::kCoinShade, -2, -2, 0.7);
    softDot(cr, c, c, size * 0.16, palette::kWhite, 1.0, 0.5);
}

// Rays from the centre, brightest near it, fading out.
void drawShine(cairo_t* cr, double size)
{
    double c = size / 2;
    // The gradient is centred on the frame, not on a ray, so one pattern serves the whole loop and
    // reaches zero alpha at the frame's edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1.0, 1.0, 0.9, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1.0, 0.97, 0.70, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1.0, 0.95, 0.60, 0.0);
    const int rays = 14;
    for (int i = 0; i < rays; ++i) {
        double a = 2 * kPi * i / rays;
        // Rays are 360 / 14 = 25.7 degrees apart and this half-width is 7.1 degrees, so 55 percent
        // of the circle is lit and the rest is gap.
        double half = kPi / rays * 0.55;
        cairo_new_path(cr);
        cairo_move_to(cr, c, c);
        // cairo_arc first draws a line from the current point, here the centre, to the arc's
        // start; that line and the closing one make the wedge.
        cairo_arc(cr, c, c, c, a - half, a + half);
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(g);
    softDot(cr, c, c, size * 0.22, Rgb{1.0, 1.0, 0.92}, 0.9, 0.3);
}

void drawStar(cairo_t* cr, double size)
{
    double c = size / 2;
    double r = size * 0.46;
    auto star = [&] {
        std::vector<Pt> pts;
        for (int k = 0; k < 10; ++k) {
            // Starts straight up and steps 36 degrees, alternating tip and notch. A five-pointed
            // star reaches less far down than up, so the centre is lowered by 2: at size 80 the
            // points span y 5.2 to 71.8, not 3.2 to 69.8.
            double a = -kPi / 2 + k * kPi / 5;
            double rr = k % 2 ? r * 0.48 : r;
            pts.push_back({c + std::cos(a) * rr, c + 2 + std::sin(a) * rr});
        }
        blobPath(cr, pts, 0.25);
    };
    paintPart(cr, star, palette::kCoinGold, palette::kCoinShade, -size * 0.05, -size * 0.06);
    highlight(cr, c - r * 0.22, c - r * 0.18, r * 0.16, r * 0.09, palette::kCoinLight, 0.95, deg(-30));
    highlight(cr, c - r * 0.02, c - r * 0.42, r * 0.07, r * 0.05, palette::kWhite, 0.9);
}

// The farmer's warning: a bold yellow triangle with an exclamation mark and a little pitchfork.
void drawWarning(cairo_t* cr, double w, double h)
{
    Pt a{w / 2, 8};
    Pt b{w - 8, h - 10};
    Pt c{8, h - 10};
    // The midpoints of the sides are extra curve points, so each side still passes through its
    // straight middle while the corners are rounded.
    auto tri = [&] { blobPath(cr, {a, lerp(a, b, 0.5), b, lerp(b, c, 0.5), c, lerp(c, a, 0.5)}, 0.25); };
    auto border = [&] {
        cairo_save(cr);
        cairo_new_path(cr);
        tri();
        // cairo does not keep the current path in the saved state, so the triangle survives this
        // restore and can be filled or stroked.
        cairo_restore(cr);
    };
    paintPart(cr, border, palette::kUiRed, darker(palette::kUiRed, 0.25), -3, -4, 1.2);
    // Inner yellow panel.
    cairo_save(cr);
    // Shrinks the triangle about (w / 2, h * 0.6). At 170 x 150 the pivot is (85, 90), so the top
    // corner moves from y 8 to 29.3 and the base from 140 to 127, leaving a red border around the
    // panel.
    cairo_translate(cr, w / 2, h * 0.6);
    cairo_scale(cr, 0.74, 0.74);
    cairo_translate(cr, -w / 2, -h * 0.6);
    paintPart(cr, tri, palette::kCoinGold, palette::kCoinShade, -3, -3, 0.9);
    cairo_restore(cr);
    // Exclamation mark.
    auto bar = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, w / 2 - 9, h * 0.34);
        cairo_line_to(cr, w / 2 + 9, h * 0.34);
        cairo_line_to(cr, w / 2 + 5, h * 0.68);
        cairo_line_to(cr, w / 2 - 5, h * 0.68);
        cairo_close_path(cr);
    };
    paintPart(cr, bar, palette::kOutline, palette::kOutline, 0, 0, 0.6);
    circlePath(cr, w / 2, h * 0.78, 7.5);
    setColor(cr, palette::kOutline);
    cairo_fill(cr);
    highlight(cr, w / 2 - 3, h * 0.38, 2, 6, Rgb{0.45, 0.42, 0.40}, 0.9);
}

// A soft blurred cloud (no outline) for the flight's parallax strips.
void drawCloudBlur(cairo_t* cr, double w, double h)
{
    Rng rng(77);
    // Base shade along the bottom, then white puffs on top.
    for (int i = 0; i < 9; ++i) {
        // Dividing by 8 puts the first of the nine dots at 0.14 of the width and the last at 0.86.
        double x = w * (0.14 + 0.72 * i / 8.0);
        double r = h * rng.range(0.22, 0.3);
        softDot(cr, x, h * 0.64, r, Rgb{0.82, 0.88, 0.96}, 0.7, 0.35);
    }
    const Pt puffs[] = {{0.22, 0.56}, {0.36, 0.42}, {0.52, 0.36}, {0.68, 0.42}, {0.8, 0.55}, {0.45, 0.58}, {0.62, 0.6}};
    // Radii are fractions of the height alone, which keeps the puffs round in a wide frame. Both
    // arrays need the seven entries the loop reads.
    const double radii[] = {0.26, 0.34, 0.4, 0.34, 0.26, 0.3, 0.28};
    for (int i = 0; i < 7; ++i)
        softDot(cr, w * puffs[i].x, h * (puffs[i].y + 0.06), h * radii[i] * 0.92, palette::kWhite, 0.95, 0.45);
}

} // namespace

// Each size is given twice, once for the frame and once for the painter that scales itself by it;
// the two must agree. The lambdas capture nothing, so they do not depend on this call's locals.
void addEffectArt(FrameArtList& out)
{
    addFrame(out, "shadow.png", 120, 28, [](cairo_t* cr) { drawShadow(cr, 120, 28); });
    addFrame(out, "dust.png", 128, 128, [](cairo_t* cr) { drawDust(cr, 128); });
    addFrame(out, "milk.png", 32, 32, [](cairo_t* cr) { drawMilkDrop(cr, 32); });
    addFrame(out, "fire.png", 64, 64, [](cairo_t* cr) {
        softDot(cr, 32, 32, 31, palette::kWhite, 1.0, 0.25);
    });
    addFrame(out, "confeti.png", 32, 32, [](cairo_t* cr) { drawConfetti(cr, 32); });
    addFrame(out, "particle_blue.png", 64, 64,
             [](cairo_t* cr) { drawGlow(cr, 64, Rgb{0.30, 0.62, 1.0}, Rgb{0.85, 0.95, 1.0}); });
    addFrame(out, "particle_yellow.png", 64, 64,
             [](cairo_t* cr) { drawGlow(cr, 64, Rgb{1.0, 0.82, 0.18}, Rgb{1.0, 0.98, 0.80}); });
    addFrame(out, "blast.png", 128, 128, [](cairo_t* cr) { drawBlast(cr, 128); });
    addFrame(out, "shine_effect.png", 256, 256, [](cairo_t* cr) { drawShine(cr, 256); });
    addFrame(out, "star.png", 80, 80, [](cairo_t* cr) { drawStar(cr, 80); });
    addFrame(out, "warning.png", 170, 150, [](cairo_t* cr) { drawWarning(cr, 170, 150); });
    addFrame(out, "cloud_blur.png", 256, 128, [](cairo_t* cr) { drawCloudBlur(cr, 256, 128); });
}

} // namespace assetgen::art
