// The run's HUD pieces, the digit frames of the counters and the end-of-run plates.
#include "tools/assetgen/ui/UiArt.h"
#include "tools/assetgen/ui/UiKit.h"

#include <cmath>
#include <string>

namespace assetgen {

using namespace palette;
using namespace ui;

namespace {

// Digits and the "m" unit share one look: white, heavy outline, readable over the sky.
// Narrowed a little, so that three-digit numbers fit the distance banner's counter space.
void counterGlyph(cairo_t* cr, double w, double h, const std::string& text)
{
    constexpr double kNarrow = 0.82;
    TextStyle s = captionStyle(5.5);
    s.display = false;
    cairo_save(cr);
    // Moves the origin to the middle of the frame before narrowing, so the glyph shrinks evenly
    // from both sides and can be centred at x = 0.
    cairo_translate(cr, w / 2, 0);
    cairo_scale(cr, kNarrow, 1);
    // The width is given in units before narrowing, hence the division: for a 21-unit digit frame
    // 20 / 0.82 is about 24.4, which comes out as 20 on the picture.
    TextPainter::drawCentered(cr, text, 0, h / 2, h * 0.92, s, (w - 1) / kNarrow);
    cairo_restore(cr);
}

// Adds two circles running in opposite directions. Under the winding rule their counts cancel
// inside the inner one, which leaves the hole; with equal directions the whole disc would be
// filled.
void ring(cairo_t* cr, double cx, double cy, double outer, double inner)
{
    // Starts a separate subpath, since cairo_arc otherwise draws a line from the current point to
    // the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, inner, 2 * M_PI, 0);
    cairo_close_path(cr);
}

void scallopedDisc(cairo_t* cr, double cx, double cy, double r, int bumps)
{
    cairo_new_sub_path(cr);
    // Takes eight samples for each bump. The last point falls on the first one again, so closing
    // the path adds no visible edge.
    for (int i = 0; i <= bumps * 8; ++i) {
        const double a = i * 2 * M_PI / (bumps * 8);
        // The radius swings between 0.84 r and r. For r = 94 the valleys lie at about 79 units and
        // the tips at 94.
        const double rr = r * (0.92 + 0.08 * std::cos(a * bumps));
        const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

} // namespace

void addHudArt(FrameArtList& out)
{
    out.push_back(makeFrame("btn_arrow.png", 112, 112, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w / 2, h / 2, w / 2 - 4, kUiBlue);
        paintGlyph(cr, [=](cairo_t* c) { arrowPath(c, w / 2, h / 2 - 2, 58, 0); }, kWhite, 5);
    }));
    out.push_back(makeFrame("pause.png", 62, 62, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w / 2, h / 2, w / 2 - 3, kUiOrange);
        paintGlyph(cr, [=](cairo_t* c) {
            draw::roundedRect(c, w / 2 - 12, h / 2 - 13, 8, 26, 2.5);
            draw::roundedRect(c, w / 2 + 4, h / 2 - 13, 8, 26, 2.5);
        });
    }));
    out.push_back(makeFrame("power_up_bar.png", 92, 92, [](cairo_t* cr, double w, double h) {
        const double cx = w / 2, cy = h / 2;
        cairo_new_path(cr);
        // One unit larger than the ring's inner radius of 32, so the translucent disc runs under
        // the ring and no gap shows at the seam.
        draw::circle(cr, cx, cy, 33);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
        // The hole in ring() depends on this rule, so it is set here instead of relying on the
        // context's current state.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        draw::paintShaded(cr, [=](cairo_t* c) { ring(c, cx, cy, 43, 32); }, kUiOrange, draw::darker(kUiOrange, 0.3),
                          kCoinLight, 3, 2);
    }));
    out.push_back(makeFrame("toggler.png", 52, 52, [](cairo_t* cr, double w, double h) {
        // Two curved arrows chasing each other: "next power-up".
        for (int i = 0; i < 2; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            // The second pass draws the same arrow turned by half a circle.
            cairo_rotate(cr, i * M_PI);
            auto arc = [](cairo_t* c) {
                cairo_new_sub_path(c);
                // Out along radius 19 from 189 to 315 degrees and back along radius 11, which
                // gives a curved band 8 units thick around radius 15.
                cairo_arc(c, 0, 0, 19, M_PI * 1.05, M_PI * 1.75);
                cairo_arc_negative(c, 0, 0, 11, M_PI * 1.75, M_PI * 1.05);
                cairo_close_path(c);
                cairo_new_sub_path(c);
                const double a = M_PI * 1.75;
                const double tx = 15 * std::cos(a), ty = 15 * std::sin(a);
                // The head's base lies across the end of the band, from radius 25 to radius 5, and
                // its tip is 11 units further along the tangent, in the direction the arc was
                // drawn.
                cairo_move_to(c, tx + 10 * std::cos(a), ty + 10 * std::sin(a));
                cairo_line_to(c, tx - 10 * std::cos(a), ty - 10 * std::sin(a));
                cairo_line_to(c, tx + 11 * std::cos(a + M_PI / 2), ty + 11 * std::sin(a + M_PI / 2));
                cairo_close_path(c);
            };
            paintGlyph(cr, arc, kWhite, 3.5);
            cairo_restore(cr);
        }
    }));
    out.push_back(makeFrame("power_up_counter.png", 32, 32, [](cairo_t* cr, double w, double h) {
        draw::paintShaded(cr, [=](cairo_t* c) { draw::circle(c, w / 2, h / 2, w / 2 - 2.5); }, kUiRed, 3, 2, 3);
    }));
    out.push_back(makeFrame("coin_icon.png", 38, 38, [](cairo_t* cr, double w, double h) {
        coin(cr, w / 2, h / 2, w / 2 - 2);
    }));
    out.push_back(makeFrame("x.png", 22, 22, [](cairo_t* cr, double w, double h) {
        paintGlyph(cr, [=](cairo_t* c) { crossPath(c, w / 2, h / 2, 11, 4.5); }, kWhite, 3);
    }));
    // Passing 33 instead of the frame's 30 units makes the letter larger and moves its centre down
    // from y = 15 to y = 16.5.
    out.push_back(makeFrame("m.png", 24, 30, [](cairo_t* cr, double w, double h) { counterGlyph(cr, w, h * 1.1, "m"); }));
    for (int d = 0; d <= 9; ++d) {
        // d is captured by value, so each frame keeps its own digit whenever it is drawn.
        out.push_back(makeFrame(std::to_string(d) + ".png", 21, 32, [d](cairo_t* cr, double w, double h) {
            counterGlyph(cr, w, h, std::to_string(d));
        }));
    }

    out.push_back(makeFrame("meter_flach.png", 264, 80, [](cairo_t* cr, double w, double h) {
        // A wooden sign with a little checkered flag: holds the metres and the "m" on its right.
        auto board = [=](cairo_t* c) { draw::roundedRect(c, 4, 8, w - 8, h - 14, 16); };
        draw::paintShaded(cr, board, kWood, kWoodShade, kWoodLight, 8, 4);
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 28 + i * 22);
            cairo_line_to(cr, w - 14, 28 + i * 22);
            draw::setColor(cr, kWoodShade);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        draw::paintFlat(cr, [](cairo_t* c) { draw::roundedRect(c, 28, 14, 5, 54, 2); }, kMetal, 2.5);
        auto flag = [](cairo_t* c) {
            cairo_move_to(c, 33, 16);
            cairo_curve_to(c, 50, 10, 62, 24, 80, 16);
            cairo_line_to(c, 80, 44);
            // The lower edge repeats the wave of the upper one 28 units further down, traced from
            // right to left, so the cloth has the same height throughout.
            cairo_curve_to(c, 62, 52, 50, 38, 33, 44);
            cairo_close_path(c);
        };
        draw::paintFlat(cr, flag, kWhite, 3);
        // The clip trims the squares to the waving cloth and must be undone before the outline is
        // drawn, or its outer half would be lost.
        cairo_save(cr);
        cairo_new_path(cr);
        flag(cr);
        cairo_clip(cr);
        draw::setColor(cr, kCowBlack);
        for (int gx = 0; gx < 6; ++gx) {
            for (int gy = 0; gy < 4; ++gy) {
                // Collects every second square of a 6 x 4 grid in one path, filled once after the
                // loops. The columns span x = 33 to 81, just past the flag's edge at 80.
                if ((gx + gy) % 2 == 0) cairo_rectangle(cr, 33 + gx * 8, 10 + gy * 9 + gx * 0.0, 8, 9);
            }
        }
        cairo_fill(cr);
        cairo_restore(cr);
        // Stroked again because the dark squares have covered the inner half of the first outline.
        draw::strokeOutline(cr, flag, 3);
    }));
    out.push_back(makeFrame("warning.png", 152, 134, [](cairo_t* cr, double w, double h) {
        auto sign = [=](cairo_t* c) {
            const double r = 14;
            cairo_move_to(c, w / 2, 6 + r);
            cairo_line_to(c, w - 6 - r, h - 8);
            cairo_line_to(c, 6 + r, h - 8);
            cairo_close_path(c);
        };
        cairo_save(cr);
        // Round joins on the very wide strokes below turn the sharp triangle into a sign with
        // rounded corners.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_new_path(cr);
        sign(cr);
        draw::setColor(cr, kOutline);
        cairo_set_line_width(cr, 30);
        cairo_stroke(cr);
        cairo_new_path(cr);
        sign(cr);
        draw::setColor(cr, kCoinGold);
        cairo_set_line_width(cr, 22);
        // The 22-unit stroke over the 30-unit one leaves a dark rim 4 units wide. The path is kept
        // because the fill after it has to close the middle.
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        TextStyle s = captionStyle(0);
        s.fill = s.fillBottom = kOutline;
        TextPainter::drawCentered(cr, "!", w / 2, h * 0.6, 84, s);
    }));
    out.push_back(makeFrame("marked.png", 46, 42, [](cairo_t* cr, double w, double h) {
        paintGlyph(cr, [=](cairo_t* c) { checkPath(c, w / 2, h / 2 + 1, 36); }, kUiGreen, 3.5);
    }));
    out.push_back(makeFrame("badgeholder.png", 200, 200, [](cairo_t* cr, double w, double h) {
        const double cx = w / 2, cy = h / 2;
        // Layers go from large to small: the scalloped edge, a gold disc of radius 68 and an
        // engraved circle of radius 58, each painted over the one before.
        draw::paintShaded(cr, [=](cairo_t* c) { scallopedDisc(c, cx, cy, 94, 14); }, kUiBlue, 10, 5, 4);
        draw::paintShaded(cr, [=](cairo_t* c) { draw::circle(c, cx, cy, 68); }, kCoinGold, kCoinShade, kCoinLight, 8, 5,
                          4);
        cairo_new_path(cr);
        draw::circle(cr, cx, cy, 58);
        draw::setColor(cr, kCoinShade);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }));
    out.push_back(makeFrame("high_score.png", 196, 116, [](cairo_t* cr, double w, double h) {
        auto burst = [=](cairo_t* c) {
            cairo_new_sub_path(c);
            const int spikes = 18;
            for (int i = 0; i < spikes * 2; ++i) {
                const double a = i * M_PI / spikes;
                const double r = i % 2 == 0 ? 1.0 : 0.82;
                // Half the width and half the height scale the two axes separately, so the burst
                // is oval: its tips reach 93 units sideways and 53 up and down. Every other point
                // is pulled in to 82%.
                const double x = w / 2 + (w / 2 - 5) * r * std::cos(a), y = h / 2 + (h / 2 - 5) * r * std::sin(a);
                if (i == 0) cairo_move_to(c, x, y);
                else cairo_line_to(c, x, y);
            }
            cairo_close_path(c);
        };
        draw::paintShaded(cr, burst, kUiRed, 8, 4);
        TextPainter::drawCentered(cr, "NEW", w / 2, h / 2 - 17, 30, captionStyle(5));
        TextStyle s = captionStyle(5);
        s.fill = kCoinLight;
        s.fillBottom = kCoinGold;
        TextPainter::drawCentered(cr, "BEST!", w / 2, h / 2 + 15, 34, s, w - 50);
    }));
    out.push_back(makeFrame("score_title.png", 420, 128, [](cairo_t* cr, double w, double h) {
        // The total score is written at 45 units above the bottom edge, on the cream board.
        plate(cr, 4, 26, w - 8, h - 30, 22, 8);
        auto ribbon = [=](cairo_t* c) { draw::roundedRect(c, w / 2 - 100, 4, 200, 44, 14); };
        // The ribbon covers y = 4 to 48 and the plate begins at y = 26, so it must be painted
        // after the plate to lie across its upper edge.
        draw::paintShaded(cr, ribbon, kUiGreen, 7, 3);
        TextPainter::drawCentered(cr, "SCORE", w / 2, 24, 32, captionStyle(5));
    }));
    out.push_back(makeFrame("sub_flach.png", 384, 42, [](cairo_t* cr, double w, double h) {
        // A radius of half the band's height, 18 units in a 42-unit frame, makes both ends full
        // half circles.
        auto band = [=](cairo_t* c) { draw::roundedRect(c, 3, 3, w - 6, h - 6, (h - 6) / 2); };
        draw::paintShaded(cr, band, kUiGreenDark, draw::darker(kUiGreenDark, 0.3), kUiGreen, 5, 3);
    }));
}

} // namespace assetgen
