// Plain but finished drawings of the world items and the icons that double as items, used
// for any such name the character and item art does not provide.
#include "tools/assetgen/ui/FillInDrawings.h"

#include "tools/assetgen/ui/Scenery.h"
#include "tools/assetgen/ui/UiKit.h"

#include <cmath>
#include <functional>
#include <map>

namespace assetgen {

using namespace palette;
using namespace ui;

namespace {

// A block seen slightly from above: a front face and a top face `top` units deep.
void block(cairo_t* cr, double w, double h, double top, const Rgb& face, const Rgb& topFace)
{
    // The front face starts `top` units below the upper margin. With h = 100 and top = 20 it
    // covers y = 23 to 97.
    const double m = 3;
    draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, m, m + top, w - 2 * m, h - 2 * m - top, 6); }, face,
                      draw::darker(face, 0.25), draw::lighter(face, 0.2), 8, 0);
    // Painted second and 6 units taller than `top`, here y = 3 to 29, so that it covers the
    // rounded upper corners of the front face. In the other order those corners would show as a
    // notch between the faces.
    draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, m, m, w - 2 * m, top + 6, 6); }, topFace,
                      draw::darker(topFace, 0.1), draw::lighter(topFace, 0.3), 0, 3);
}

// Strokes one segment with round ends, which reach half the width beyond both end points.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c, double width)
{
    // Clears whatever path is still on the context; cairo_move_to alone would keep it and the
    // stroke would draw it too.
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    draw::setColor(cr, c);
    cairo_set_line_width(cr, width);
    // The cap, like the width and colour, stays set on the context after the call unless the
    // caller wraps it in cairo_save and cairo_restore.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void box(cairo_t* cr, double w, double h)
{
    const Rgb kraft{0.84, 0.64, 0.40};
    block(cr, w, h, 20, kraft, draw::lighter(kraft, 0.15));
    // The tape is painted over the finished block from margin to margin, so one strip crosses the
    // top and the front face.
    draw::paintFlat(cr, [=](cairo_t* c) { cairo_rectangle(c, w / 2 - 9, 3, 18, h - 6); }, Rgb{0.93, 0.84, 0.62}, 2.5);
    line(cr, 14, h * 0.62, w * 0.34, h * 0.62, draw::darker(kraft, 0.3), 2.5);
}

void crate(cairo_t* cr, double w, double h)
{
    block(cr, w, h, 20, kWood, kWoodLight);
    // These heights are fixed, not scaled: they divide the front face of a 100-unit crate, y = 23
    // to 97, into three boards. A change of frame height or top depth needs new values here.
    for (double y : {42.0, 64.0}) line(cr, 8, y, w - 8, y, kWoodShade, 3);
    line(cr, 12, h - 12, w - 12, 32, kWoodShade, 7);
    // 12.0 has to be written as a double. A braced list mixing the int 12 with the double w - 12
    // has no single element type, and the loop would not compile.
    for (double x : {12.0, w - 12}) {
        for (double y : {32.0, h - 12}) draw::paintFlat(cr, [=](cairo_t* c) { draw::circle(c, x, y, 3); }, kMetal, 1.5);
    }
}

void hayBale(cairo_t* cr, double w, double h)
{
    block(cr, w, h, 22, kHay, draw::lighter(kHay, 0.2));
    // The fixed seed gives the same straws on each run, so the generated picture does not change
    // between builds.
    Random rnd(5);
    for (int i = 0; i < 26; ++i) {
        // The declarators are evaluated from left to right, so each straw takes x, y and length in
        // that order and its slant last. Adding or reordering a draw changes the straws that
        // follow.
        const double x = rnd.range(10, w - 10), y = rnd.range(30, h - 12), l = rnd.range(6, 12);
        line(cr, x, y, x + l, y + rnd.range(-2, 2), kHayShade, 1.8);
    }
    // The two strings come after the straws so that they lie on top of them.
    for (double x : {w * 0.3, w * 0.7}) line(cr, x, 4, x, h - 4, Rgb{0.62, 0.36, 0.18}, 4);
}

void stoneBlock(cairo_t* cr, double w, double h)
{
    block(cr, w, h, 20, kStone, draw::lighter(kStone, 0.2));
    // The first two strokes share the point (0.40 w, 55) and read as one bent crack; the third
    // stands alone.
    line(cr, w * 0.30, 30, w * 0.40, 55, kStoneShade, 2.5);
    line(cr, w * 0.40, 55, w * 0.32, 72, kStoneShade, 2.5);
    line(cr, w * 0.70, 60, w * 0.82, 80, kStoneShade, 2.5);
}

void chunk(cairo_t* cr, double w, double h, const Rgb& c)
{
    // The context is named p here because c is already the colour, which the paint call below
    // needs. Most points scale with the frame, while the outermost ones keep 3 or 4 units from its
    // edges.
    auto shape = [=](cairo_t* p) {
        cairo_move_to(p, w * 0.15, h * 0.35);
        cairo_line_to(p, w * 0.45, 3);
        cairo_line_to(p, w - 4, h * 0.30);
        cairo_line_to(p, w * 0.85, h - 4);
        cairo_line_to(p, w * 0.25, h - 3);
        cairo_line_to(p, 3, h * 0.65);
        cairo_close_path(p);
    };
    draw::paintShaded(cr, shape, c, draw::darker(c, 0.25), draw::lighter(c, 0.25), h * 0.2, h * 0.08);
}

void cage(cairo_t* cr, double w, double h)
{
    const double m = 4;
    for (int i = 0; i < 6; ++i) {
        // Spaces six bars evenly between the two end positions: in a 112-unit frame the step is 88
        // / 5 = 17.6, from x = 12 to x = 100.
        const double x = m + 8 + i * (w - 2 * m - 16) / 5;
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, x - 3.5, 14, 7, h - 28, 3); }, kMetal, kStoneShade,
                          kWhite, 0, 0, 2.5);
    }
    // The rails go on after the bars. A bar starts at y = 14 and the upper rail ends at y = 20, so
    // 6 units of each bar end are hidden, and the same holds at the bottom.
    for (double y : {m, h - m - 16}) {
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, m, y, w - 2 * m, 16, 5); }, kWood, kWoodShade,
                          kWoodLight, 5, 2);
    }
}

void coinFrame(cairo_t* cr, double w, double h, int index)
{
    // Twelve frames make one full turn at 30 degrees each. Index 0 gives 1, the front seen
    // straight on; index 2 gives 0.5, half width; index 6 gives -1, the back seen straight on.
    const double turn = std::cos(index * 2 * M_PI / 12);
    // The lower limit leaves a thin sliver when the coin is edge-on. A scale near zero would make
    // the matrix singular for cairo and let 2.5 / sx below grow without bound; with 0.12 it stays
    // under 21.
    const double sx = std::max(0.12, std::fabs(turn));
    cairo_save(cr);
    // Moving the origin to the centre before scaling makes the coin narrow towards its own middle
    // instead of the left edge.
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, sx, 1);
    if (turn < 0) {
        // The back: plain gold.
        draw::paintShaded(cr, [=](cairo_t* c) { draw::circle(c, 0, 0, w / 2 - 2); }, kCoinGold, kCoinShade, kCoinLight,
                          4, 2, 2.5 / sx);
    } else {
        coin(cr, 0, 0, w / 2 - 2);
    }
    cairo_restore(cr);
}

void softBlob(cairo_t* cr, double w, double h, const Rgb& c, double alpha)
{
    // The radius is half the shorter side, so the fade is finished at the nearest edges. Beyond
    // the last stop cairo continues its colour, which has alpha 0 here, so the rest of the
    // rectangle stays clear.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::min(w, h) / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    // The context takes its own reference to the pattern, so it may be destroyed below; that call
    // gives up the reference held by this function.
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void trampoline(cairo_t* cr, double w, double h, int frame)
{
    // Frames 0, 1 and 2 lower the board by 0, 10 and 20 units. In a 200-unit frame boardY is 124,
    // 134 and 144.
    const double press = frame * 10.0;
    const double boardY = h * 0.62 + press;
    // The legs use h * 0.62 without the press, so they stand still while the board sinks between
    // them.
    for (double x : {w * 0.2, w * 0.8}) {
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, x - 6, h * 0.62, 12, h * 0.38 - 4, 4); }, kMetal,
                          kStoneShade, kWhite, 3, 1, 2.5);
    }
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.28 + 0.11 * i);
        cairo_new_path(cr);
        for (int k = 0; k <= 8; ++k) {
            // Runs from 8 units below the board's centre line to 8 above the frame's bottom. The
            // lower end is fixed, so the spring shortens with the board: 60 units long in frame 0,
            // 40 in frame 2.
            const double y = boardY + 8 + (h - 16 - boardY) * k / 8.0;
            // Alternates 6 units left and right over nine points. On an empty path the first
            // cairo_line_to acts as a move, so no separate starting point is needed.
            cairo_line_to(cr, x + (k % 2 ? 6 : -6), y);
        }
        draw::setColor(cr, kOutline);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The board is painted last, over the tops of the springs.
    draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, 6, boardY - 8, w - 12, 16, 8); }, kUiRed, 5, 2);
}

void windmillBody(cairo_t* cr, double w, double h)
{
    auto tower = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.38, 40);
        cairo_line_to(c, w * 0.62, 40);
        cairo_line_to(c, w - 8, h - 4);
        cairo_line_to(c, 8, h - 4);
        cairo_close_path(c);
    };
    draw::paintShaded(cr, tower, Rgb{0.92, 0.90, 0.84}, Rgb{0.80, 0.78, 0.72}, kWhite, 0, 0);
    // A clip can only be narrowed, so it is undone by restoring the saved state. Without that the
    // roof, which is wider than the tower's top, would be cut off.
    cairo_save(cr);
    cairo_new_path(cr);
    tower(cr);
    cairo_clip(cr);
    // The lines cross the full frame and the clip trims them to the sloping walls. At h = 600 they
    // run from y = 90 to y = 580.
    for (double y = 90; y < h; y += 70) line(cr, 0, y, w, y, Rgb{0.80, 0.78, 0.72}, 3);
    cairo_restore(cr);
    draw::paintFlat(cr, [=](cairo_t* c) { draw::roundedRect(c, w / 2 - 22, h - 90, 44, 86, 20); }, kWoodShade);
    draw::paintShaded(cr, [=](cairo_t* c) {
        cairo_move_to(c, w * 0.30, 50);
        cairo_line_to(c, w / 2, 4);
        cairo_line_to(c, w * 0.70, 50);
        cairo_close_path(c);
    }, kBarnRed, kBarnRedShade, draw::lighter(kBarnRed, 0.3), 6, 2);
}

void windmillWing(cairo_t* cr, double w, double h)
{
    // The spar is painted before the sail, which covers it from a quarter of the height down. At h
    // = 500 the bare part is y = 4 to 125.
    draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, w / 2 - 4, 4, 8, h - 8, 3); }, kWoodShade, 0, 0, 2.5);
    draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, 4, h * 0.25, w - 8, h * 0.72, 6); },
                      Rgb{0.96, 0.94, 0.88}, Rgb{0.84, 0.82, 0.76}, kWhite, 6, 0);
    // Slats follow every 40 units from the sail's upper edge: y = 165, 205 and so on, stopping
    // before the last 10 units of the frame.
    for (double y = h * 0.25 + 40; y < h - 10; y += 40) line(cr, 6, y, w - 6, y, kWoodShade, 2.5);
}

void shelter(cairo_t* cr, double w, double h)
{
    // Height at which the roof meets the side walls, 105 in a 250-unit frame. The body and the
    // white roof trim both build on it, so they move together.
    const double wall = h * 0.42;
    auto body = [=](cairo_t* c) {
        cairo_move_to(c, 10, h - 4);
        cairo_line_to(c, 10, wall);
        cairo_line_to(c, w / 2, 30);
        cairo_line_to(c, w - 10, wall);
        cairo_line_to(c, w - 10, h - 4);
        cairo_close_path(c);
    };
    draw::paintShaded(cr, body, kBarnRed, kBarnRedShade, draw::lighter(kBarnRed, 0.25), 10, 4);
    draw::paintFlat(cr, [=](cairo_t* c) {
        cairo_move_to(c, 2, wall + 6);
        cairo_line_to(c, w / 2, 20);
        cairo_line_to(c, w - 2, wall + 6);
        cairo_line_to(c, w - 2, wall - 6);
        cairo_line_to(c, w / 2, 6);
        cairo_line_to(c, 2, wall - 6);
        cairo_close_path(c);
    }, kWhite);
    // The open door at the left, dark inside.
    draw::paintFlat(cr, [=](cairo_t* c) { cairo_rectangle(c, 26, h * 0.55, w * 0.34, h * 0.45 - 4); }, kOutline);
    draw::paintFlat(cr, [=](cairo_t* c) { cairo_rectangle(c, w * 0.62, h * 0.50, w * 0.22, h * 0.16); }, kHay);
}

void shine(cairo_t* cr, double w, double h)
{
    for (int i = 0; i < 12; ++i) {
        // Rays start 30 degrees apart and are about 13 degrees wide, which leaves gaps of about 17
        // degrees.
        const double a0 = i * M_PI / 6, a1 = a0 + M_PI / 14;
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.8, 0);
        // Each ray is a triangle from the centre. cairo_fill empties the path, so the next ray
        // starts afresh and is not joined to this one.
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + w / 2 * std::cos(a0), h / 2 + h / 2 * std::sin(a0));
        cairo_line_to(cr, w / 2 + w / 2 * std::cos(a1), h / 2 + h / 2 * std::sin(a1));
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void blast(cairo_t* cr, double w, double h)
{
    draw::paintShaded(cr, [=](cairo_t* c) { draw::star(c, w / 2, h / 2, w / 2 - 4, w * 0.28, 10); }, kUiOrange,
                      kUiRed, kCoinGold, 10, 5);
    // A smaller star with 8 points instead of 10 and no outline makes the bright core, its points
    // out of step with most of the outer ones.
    draw::paintFlat(cr, [=](cairo_t* c) { draw::star(c, w / 2, h / 2, w * 0.3, w * 0.16, 8); }, kCoinLight, 0);
}

void gift(cairo_t* cr, double w, double h)
{
    block(cr, w, h, 18, Rgb{0.55, 0.35, 0.85}, Rgb{0.68, 0.50, 0.92});
    draw::paintFlat(cr, [=](cairo_t* c) { cairo_rectangle(c, w / 2 - 8, 3, 16, h - 6); }, kCoinGold, 2.5);
    draw::paintFlat(cr, [=](cairo_t* c) { cairo_rectangle(c, 3, h * 0.55, w - 6, 14); }, kCoinGold, 2.5);
    // Sits in the upper left field between the ribbons: in a 96-unit frame it is centred near (26,
    // 40), while the ribbons start at x = 40 and y = 53.
    TextPainter::drawCentered(cr, "?", w * 0.27, h * 0.42, 26, captionStyle(4));
}

// Draws a lying pill around the origin with fixed sizes; translation and a turn of 45 degrees set
// it upright at a slant in the middle of the frame.
void capsule(cairo_t* cr, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -M_PI / 4);
    draw::paintShaded(cr, [](cairo_t* c) { draw::roundedRect(c, -26, -13, 52, 26, 13); }, kWhite, Rgb{0.8, 0.8, 0.85},
                      kWhite, 5, 0);
    cairo_save(cr);
    // Limits painting to the right half, x >= 0, and repaints the identical pill in red. Using the
    // same shape makes both halves meet with matching edges.
    cairo_rectangle(cr, 0, -20, 30, 40);
    cairo_clip(cr);
    draw::paintShaded(cr, [](cairo_t* c) { draw::roundedRect(c, -26, -13, 52, 26, 13); }, kUiRed, 5, 3);
    cairo_restore(cr);
    // Comes after the inner restore because the clip would cut it off: it starts on the white
    // half. The outer state still applies, so it tilts with the pill.
    draw::gloss(cr, -10, -6, 10, 3, 0.7);
    cairo_restore(cr);
}

void cowAvatar(cairo_t* cr, double w, double h)
{
    const double cx = w / 2, cy = h / 2;
    draw::paintShaded(cr, [=](cairo_t* c) { draw::circle(c, cx, cy, w / 2 - 2); }, kSkyBottom, 4, 2, 3);
    // The ears are painted before the head, which then covers their inner ends.
    draw::paintFlat(cr, [=](cairo_t* c) {
        draw::ellipse(c, cx - 20, cy - 10, 8, 5);
        draw::ellipse(c, cx + 20, cy - 10, 8, 5);
    }, kWhite, 2.5);
    draw::paintShaded(cr, [=](cairo_t* c) { draw::ellipse(c, cx, cy + 2, 17, 20); }, kWhite, Rgb{0.86, 0.86, 0.88},
                      kWhite, 3, 0, 3);
    draw::paintFlat(cr, [=](cairo_t* c) { draw::ellipse(c, cx + 7, cy - 8, 6, 5); }, kCowBlack, 0);
    draw::paintShaded(cr, [=](cairo_t* c) { draw::ellipse(c, cx, cy + 13, 13, 8); }, kPink, kPinkShade, kWhite, 2, 0,
                      2.5);
    for (int s = -1; s <= 1; s += 2) {
        draw::paintFlat(cr, [=](cairo_t* c) { draw::circle(c, cx + s * 6, cy - 3, 2.5); }, kCowBlack, 0);
    }
}

void bullIcon(cairo_t* cr, double w, double h)
{
    // The head sits 4 units below the middle to make room for the horns, whose tips reach cy - 30,
    // or y = 6 in a 64-unit frame.
    const double cx = w / 2, cy = h / 2 + 4;
    const Rgb hide{0.55, 0.33, 0.20};
    // Multiplying the x offsets by s mirrors one horn to both sides. They come before the head so
    // that it overlaps their bases.
    for (int s = -1; s <= 1; s += 2) {
        draw::paintShaded(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx + s * 12, cy - 14);
            cairo_curve_to(c, cx + s * 26, cy - 18, cx + s * 30, cy - 26, cx + s * 28, cy - 30);
            cairo_curve_to(c, cx + s * 24, cy - 22, cx + s * 18, cy - 20, cx + s * 10, cy - 20);
            cairo_close_path(c);
        }, kWhite, Rgb{0.85, 0.82, 0.75}, kWhite, 2, 0, 2.5);
    }
    draw::paintShaded(cr, [=](cairo_t* c) { draw::ellipse(c, cx, cy, 19, 21); }, hide, 4, 2, 3);
    draw::paintShaded(cr, [=](cairo_t* c) { draw::ellipse(c, cx, cy + 12, 14, 9); }, kPink, kPinkShade, kWhite, 2, 0,
                      2.5);
    // Without an empty path the arc would be joined by a line to any point left on the context.
    // From 0 to pi it runs through the lower half, as y grows downwards.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 20, 5, 0, M_PI);
    draw::setColor(cr, kMetal);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {
        draw::paintFlat(cr, [=](cairo_t* c) { draw::circle(c, cx + s * 7, cy - 4, 3); }, kCowBlack, 0);
    }
}

using Maker = std::function<FrameArt()>;

// Maps each file name to a function that makes its frame. Building the map draws nothing; the work
// is done when an entry is called.
std::map<std::string, Maker> drawings()
{
    std::map<std::string, Maker> m;
    auto add = [&m](const std::string& name, int w, int h, DrawFn fn) {
        // Copies name, size and drawing function into the entry. The name must be copied because
        // callers pass temporaries and a buffer local to a loop. Adding a name twice keeps the
        // later drawing.
        m[name] = [=] { return makeFrame(name, w, h, fn); };
    };
    add("box.png", 104, 100, box);
    add("wood.png", 108, 100, crate);
    add("hay.png", 110, 100, hayBale);
    add("stone.png", 104, 100, stoneBlock);
    add("box_part.png", 36, 30, [](cairo_t* cr, double w, double h) { chunk(cr, w, h, Rgb{0.84, 0.64, 0.40}); });
    add("wood_part.png", 44, 20, [](cairo_t* cr, double w, double h) {
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, 3, 3, w - 6, h - 6, 3); }, kWood, kWoodShade,
                          kWoodLight, 4, 2);
    });
    add("hay_part.png", 30, 22, [](cairo_t* cr, double w, double h) {
        // Wide dark strokes first, then thinner light ones shifted by one unit, which leaves a
        // dark edge along the straws.
        for (int i = 0; i < 5; ++i) line(cr, 4 + i * 2, h - 4 - i, w - 4 - i, 4 + i * 2, kHayShade, 3);
        for (int i = 0; i < 5; ++i) line(cr, 5 + i * 2, h - 5 - i, w - 5 - i, 5 + i * 2, kHay, 1.5);
    });
    add("stone_part.png", 64, 56, [](cairo_t* cr, double w, double h) { chunk(cr, w, h, kStone); });
    add("cage1.png", 112, 122, cage);
    add("cage_part.png", 44, 14, [](cairo_t* cr, double w, double h) {
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, 3, 3, w - 6, h - 6, 4); }, kMetal, kStoneShade,
                          kWhite, 2, 1, 2.5);
    });
    add("jumper_part.png", 36, 30, [](cairo_t* cr, double w, double h) { chunk(cr, w, h, kUiRed); });
    for (int i = 1; i <= 3; ++i) {
        // File names count from 1, the drawing from 0. i is captured by value because the entry
        // runs after the loop has ended.
        add("trampoline_0" + std::to_string(i) + ".png", 170, 200,
            [i](cairo_t* cr, double w, double h) { trampoline(cr, w, h, i - 1); });
    }
    add("shelter.png", 260, 250, shelter);
    add("wood_floor.png", 140, 26, [](cairo_t* cr, double w, double h) {
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, 3, 3, w - 6, h - 6, 5); }, kWood, kWoodShade,
                          kWoodLight, 6, 2);
    });
    add("chain.png", 16, 24, [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        draw::roundedRect(cr, 3, 2, w - 6, h - 4, (w - 6) / 2);
        draw::setColor(cr, kOutline);
        cairo_set_line_width(cr, 5);
        // Keeps the path so that the same link is stroked again: 2.5 units of metal over 5 of
        // outline leave 1.25 dark on either side.
        cairo_stroke_preserve(cr);
        draw::setColor(cr, kMetal);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    });
    add("chain_holder.png", 56, 300, [](cairo_t* cr, double w, double h) {
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, 12, 14, w - 24, h - 16, 6); }, kWood, kWoodShade,
                          kWoodLight, 0, 0);
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, 3, 3, w - 6, 20, 6); }, kMetal, kStoneShade,
                          kWhite, 4, 2);
    });
    add("windmill_body.png", 220, 600, windmillBody);
    add("windmill_wing.png", 60, 500, windmillWing);
    add("windmill_pivot.png", 50, 50, [](cairo_t* cr, double w, double h) {
        draw::paintShaded(cr, [=](cairo_t* c) { draw::circle(c, w / 2, h / 2, w / 2 - 3); }, kBarnRed, 5, 3);
        draw::gloss(cr, w / 2 - 5, h / 2 - 8, 8, 4);
    });
    for (int i = 1; i <= 12; ++i) {
        char name[32];
        // Pads to two digits, giving coin_spin_01.png to coin_spin_12.png, which match indices 0
        // to 11 of the turn.
        std::snprintf(name, sizeof name, "coin_spin_%02d.png", i);
        add(name, 40, 40, [i](cairo_t* cr, double w, double h) { coinFrame(cr, w, h, i - 1); });
    }
    add("surprise.png", 96, 96, gift);
    add("shadow.png", 64, 20, [](cairo_t* cr, double w, double h) { softBlob(cr, w, h * 3.2, kOutline, 0.9); });
    add("dust.png", 64, 64, [](cairo_t* cr, double w, double h) { softBlob(cr, w, h, kWhite, 0.9); });
    add("fire.png", 32, 32, [](cairo_t* cr, double w, double h) { softBlob(cr, w, h, kWhite, 1.0); });
    add("milk.png", 16, 16, [](cairo_t* cr, double w, double h) { softBlob(cr, w, h, kWhite, 1.0); });
    add("confeti.png", 14, 9, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 1, 1, w - 2, h - 2);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
    add("particle_blue.png", 32, 32, [](cairo_t* cr, double w, double h) { softBlob(cr, w, h, kUiBlue, 1.0); });
    add("particle_yellow.png", 32, 32, [](cairo_t* cr, double w, double h) { softBlob(cr, w, h, kCoinGold, 1.0); });
    add("shine_effect.png", 256, 256, shine);
    add("blast.png", 128, 128, blast);
    add("star.png", 64, 64, [](cairo_t* cr, double w, double h) {
        draw::paintShaded(cr, [=](cairo_t* c) { draw::star(c, w / 2, h / 2 + 2, w / 2 - 3, w * 0.22, 5); }, kCoinGold,
                          kCoinShade, kCoinLight, 6, 3);
    });
    add("capsule.png", 64, 64, capsule);
    add("shield_cow.png", 184, 160, [](cairo_t* cr, double w, double h) {
        // A soap-bubble shield around the cow: clear in the middle, blue at the rim, one gloss.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2 - 3);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.6, 0.85, 1, 0.05);
        cairo_pattern_add_color_stop_rgba(g, 0.8, 0.6, 0.85, 1, 0.25);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.6, 1, 0.7);
        // The gradient is circular with radius 89, but the ellipse is just 77 units high from its
        // centre. The top and bottom rim therefore stop at 0.87 of the gradient and are paler than
        // the sides.
        draw::ellipse(cr, w / 2, h / 2, w / 2 - 3, h / 2 - 3);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        draw::gloss(cr, w * 0.32, h * 0.25, w * 0.12, h * 0.06, 0.7);
    });
    add("cow_avatar.png", 64, 64, cowAvatar);
    add("bull.png", 64, 64, bullIcon);
    return m;
}

} // namespace

bool fillInDrawing(const std::string& name, FrameArt& out)
{
    // Built on the first call and kept for later ones; C++ guarantees that this initialisation
    // happens once, even with several threads.
    static const std::map<std::string, Maker> all = drawings();
    const auto it = all.find(name);
    // An unknown name leaves `out` untouched, so the caller must check the result before using it.
    if (it == all.end()) return false;
    out = it->second();
    return true;
}

} // namespace assetgen
