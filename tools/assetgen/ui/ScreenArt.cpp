// Whole-screen pictures: the splash, the about screen's background, the studio logo and the
// team portraits with their titles.
#include "tools/assetgen/ui/GameLogo.h"
#include "tools/assetgen/ui/Scenery.h"
#include "tools/assetgen/ui/UiArt.h"
#include "tools/assetgen/ui/UiKit.h"

#include <cmath>

namespace assetgen {

using namespace palette;
using namespace ui;

namespace {

// The layout hangs on h: the mark takes the left h by h square, and the lettering is centred at (h
// + w) / 2, the middle of what remains. At 340 by 96 the sun has its centre at x = 48 and a radius
// of 34.56, and the words are centred on x = 218. Drawing starts at the origin, so a caller that
// wants the logo elsewhere must translate the context first.
void studioLogo(cairo_t* cr, double w, double h)
{
    // A sun rising over a leaf: the Velmora mark, then the name.
    const double cx = h * 0.5, cy = h * 0.52, r = h * 0.36;
    draw::paintShaded(cr, [=](cairo_t* c) { draw::circle(c, cx, cy, r); }, kCoinGold, kUiOrange, kCoinLight, r * 0.2,
                      r * 0.1, 4);
    // Painted after the sun so that it lies over the sun's lower part. The second curve ends on
    // the starting point, so closing the path adds no extra edge.
    auto leaf = [=](cairo_t* c) {
        cairo_move_to(c, cx - r * 0.9, cy + r * 0.55);
        cairo_curve_to(c, cx - r * 0.4, cy - r * 0.3, cx + r * 0.5, cy - r * 0.2, cx + r * 1.0, cy + r * 0.1);
        cairo_curve_to(c, cx + r * 0.5, cy + r * 0.8, cx - r * 0.4, cy + r * 0.9, cx - r * 0.9, cy + r * 0.55);
        cairo_close_path(c);
    };
    draw::paintShaded(cr, leaf, kUiGreen, 5, 2, 3.5);
    TextStyle s = captionStyle(6);
    s.fill = kWhite;
    s.fillBottom = Rgb{0.88, 0.94, 1.0};
    s.shadowOffset = 3;
    TextPainter::drawCentered(cr, "VELMORA", (h + w) / 2, h * 0.46, h * 0.52, s, w - h - 10);
    TextStyle small = captionStyle(3);
    // Equal colours at both ends turn off the gradient that captionStyle sets.
    small.fill = small.fillBottom = kCoinLight;
    TextPainter::drawCentered(cr, "GAMES", (h + w) / 2, h * 0.84, h * 0.18, small);
}

// Team portraits: three friendly farm faces in round frames.
void portrait(cairo_t* cr, double w, double h, int who)
{
    const double cx = w / 2, cy = h / 2, r = w / 2 - 4;
    const Rgb backs[] = {kUiBlue, kUiOrange, kUiGreen};
    // The modulo keeps the colour index in range for larger values of who, but the faces below do
    // not wrap: 3 would give the blue disc with the chicken.
    draw::paintShaded(cr, [=](cairo_t* c) { draw::circle(c, cx, cy, r); }, backs[who % 3], 8, 4, 4);
    cairo_save(cr);
    cairo_new_path(cr);
    // The face offsets are fixed units that do not scale with w. At 160 the clip radius is 74 and
    // the farmer's brim, 56 to each side, fits; in a much smaller frame this circle would cut the
    // features off.
    draw::circle(cr, cx, cy, r - 2);
    cairo_clip(cr);
    if (who == 0) {
        // Cow: white head, black patch, pink muzzle, two horns.
        for (int s = -1; s <= 1; s += 2) {
            // The ears reach from 24 to 56 units off centre. They go first so that the head,
            // painted later, hides their inner ends.
            draw::paintFlat(cr, [=](cairo_t* c) { draw::ellipse(c, cx + s * 40, cy - 30, 16, 9); }, kWhite, 3);
            draw::paintFlat(cr, [=](cairo_t* c) { draw::ellipse(c, cx + s * 20, cy - 50, 6, 10); }, kStraw, 3);
        }
        draw::paintShaded(cr, [=](cairo_t* c) { draw::ellipse(c, cx, cy, 38, 42); }, kWhite, Rgb{0.86, 0.86, 0.88},
                          kWhite, 6, 0);
        draw::paintFlat(cr, [=](cairo_t* c) { draw::ellipse(c, cx + 16, cy - 18, 14, 12); }, kCowBlack, 0);
        draw::paintShaded(cr, [=](cairo_t* c) { draw::ellipse(c, cx, cy + 24, 28, 18); }, kPink, kPinkShade, kWhite, 4, 0);
    } else if (who == 1) {
        // Farmer: straw hat, skin, moustache.
        draw::paintShaded(cr, [=](cairo_t* c) { draw::ellipse(c, cx, cy + 8, 34, 38); }, kSkin,
                          draw::darker(kSkin, 0.15), kWhite, 6, 0);
        // The hat goes over the finished head, brim first, then the crown standing on it, then the
        // band across the crown's foot. Another order would show the skin or the brim through the
        // crown.
        draw::paintFlat(cr, [=](cairo_t* c) { draw::ellipse(c, cx, cy - 26, 56, 12); }, kStraw, 3);
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, cx - 28, cy - 58, 56, 34, 12); }, kStraw,
                          kHayShade, kWhite, 5, 2);
        draw::paintFlat(cr, [=](cairo_t* c) { cairo_rectangle(c, cx - 28, cy - 34, 56, 7); }, kUiRed, 2.5);
        draw::paintFlat(cr, [=](cairo_t* c) { draw::ellipse(c, cx, cy + 24, 20, 7); }, kEarthDark, 2.5);
        draw::paintFlat(cr, [=](cairo_t* c) { draw::ellipse(c, cx, cy + 12, 8, 6); }, kPinkShade, 2.5);
    } else {
        // Chicken: white head, red comb, yellow beak.
        draw::paintFlat(cr, [=](cairo_t* c) {
            draw::circle(c, cx - 10, cy - 44, 10);
            draw::circle(c, cx + 4, cy - 48, 11);
            draw::circle(c, cx + 16, cy - 42, 9);
        }, kUiRed, 3);
        draw::paintShaded(cr, [=](cairo_t* c) { draw::ellipse(c, cx, cy, 36, 40); }, kWhite, Rgb{0.86, 0.86, 0.88},
                          kWhite, 6, 0);
        draw::paintFlat(cr, [=](cairo_t* c) {
            cairo_move_to(c, cx - 12, cy + 8);
            cairo_line_to(c, cx + 12, cy + 8);
            cairo_line_to(c, cx, cy + 26);
            cairo_close_path(c);
        }, kCoinGold, 3);
    }
    // Eyes.
    for (int s = -1; s <= 1; s += 2) {
        // The farmer's eyes sit lower because of the hat: the brim ends at cy - 14, and an eye 9
        // units high above its centre tops out at cy - 11. At the other faces' height it would
        // reach cy - 17 and overlap the brim.
        const double ex = cx + s * 14, ey = cy - (who == 1 ? 2 : 8);
        draw::paintFlat(cr, [=](cairo_t* c) { draw::ellipse(c, ex, ey, 7, 9); }, kWhite, 2.5);
        draw::paintFlat(cr, [=](cairo_t* c) { draw::circle(c, ex + 1.5, ey + 1.5, 4); }, kCowBlack, 0);
        draw::gloss(cr, ex + 0, ey - 1, 1.6, 1.6, 0.9);
    }
    cairo_restore(cr);
    // Drawn after the restore has lifted the clip, which would otherwise cut the ring off at r -
    // 2. It also covers the seam where the clipped face meets the disc.
    draw::strokeOutline(cr, [=](cairo_t* c) { draw::circle(c, cx, cy, r); }, 4);
}

} // namespace

void addScreenArt(FrameArtList& out)
{
    out.push_back(makeFrame("splash.png", 1000, 560, [](cairo_t* cr, double w, double h) {
        // The game logo ends at 0.68 of the height and the studio logo starts at 0.72, so they do
        // not meet. The latter runs from 0.31 to 0.69 of the width, which centres it.
        drawGameLogo(cr, w * 0.12, h * 0.06, w * 0.76, h * 0.62);
        cairo_save(cr);
        cairo_translate(cr, w * 0.31, h * 0.72);
        studioLogo(cr, w * 0.38, h * 0.22);
        cairo_restore(cr);
    }));
    out.push_back(makeFrame("background_about.png", 800, 600, nightBackdrop));
    // Low enough to end above the about screen's credits window (112 below the top).
    out.push_back(makeFrame("velmora.png", 340, 96, studioLogo));
    const char* titles[] = {"CODE", "ART", "SOUND"};
    for (int i = 0; i < 3; ++i) {
        // File numbers start at 1 while `who` starts at 0, so about_portrait_1.png is the cow and
        // pairs with the title CODE. The index is captured by value because the callback is stored
        // in `out` and can run after the loop has ended.
        out.push_back(makeFrame("about_portrait_" + std::to_string(i + 1) + ".png", 160, 160,
                                [i](cairo_t* cr, double w, double h) { portrait(cr, w, h, i); }));
        const std::string title = titles[i];
        out.push_back(makeFrame("about_title_" + std::to_string(i + 1) + ".png", 200, 48,
                                [title](cairo_t* cr, double w, double h) {
                                    buttonBody(cr, 3, 3, w - 6, h - 6, 16, kUiGreenDark);
                                    TextPainter::drawCentered(cr, title, w / 2, h / 2 - 2, 26, captionStyle(5));
                                }));
    }
}

} // namespace assetgen
