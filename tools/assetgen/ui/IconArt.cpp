// Power-up and store icons (shown on the HUD's power-up buttons, in dialogs and in the store
// rows' holders), the holders themselves and the avatar frame.
#include "tools/assetgen/ui/UiArt.h"
#include "tools/assetgen/ui/UiKit.h"

#include <cmath>

namespace assetgen {

using namespace palette;
using namespace ui;

namespace {

// Several painters mix fractions of w and h with fixed offsets tuned to this size. The udder's
// teats, for example, centre on x = 32, which is the middle only while the icon is 64 wide, so a
// new size needs those offsets redone.
constexpr int kIcon = 64;
constexpr int kPack = 76;

void boostIcon(cairo_t* cr, double w, double h)
{
    // A lightning bolt with speed streaks.
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Each streak starts 3 further right and is 4 shorter than the one above, so at i = 0, 1,
        // 2 they span x 4 to 22, 7 to 21 and 10 to 20. The left ends step in while the right ends
        // stay nearly level.
        draw::roundedRect(cr, 4 + i * 3, 18 + i * 12, 18 - i * 4, 5, 2.5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        // The path has to survive the fill because the stroke below outlines the same rectangle; a
        // plain fill would clear it and leave nothing to stroke.
        cairo_fill_preserve(cr);
        draw::setColor(cr, kOutline);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    auto bolt = [=](cairo_t* c) {
        cairo_move_to(c, w * 0.60, 4);
        cairo_line_to(c, w * 0.26, h * 0.55);
        cairo_line_to(c, w * 0.50, h * 0.55);
        cairo_line_to(c, w * 0.36, h - 4);
        cairo_line_to(c, w * 0.86, h * 0.40);
        cairo_line_to(c, w * 0.60, h * 0.40);
        cairo_line_to(c, w * 0.78, 4);
        cairo_close_path(c);
    };
    draw::paintShaded(cr, bolt, kCoinGold, kUiOrange, kCoinLight, 6, 3);
}

// Only the body's width follows w. Its height, the teats and the drops use fixed coordinates,
// which is why h goes unused. The body is painted first so that the teats overlap its lower edge.
void udderIcon(cairo_t* cr, double w, double h)
{
    // A pink udder with four teats and drops of milk below.
    auto udder = [=](cairo_t* c) {
        cairo_move_to(c, 8, 8);
        cairo_line_to(c, w - 8, 8);
        cairo_curve_to(c, w - 6, 30, w - 16, 38, w / 2, 38);
        cairo_curve_to(c, 16, 38, 6, 30, 8, 8);
        cairo_close_path(c);
    };
    draw::paintShaded(cr, udder, kPink, kPinkShade, kWhite, 6, 3);
    for (int i = 0; i < 4; ++i) {
        const double x = 17 + i * 10;
        // The outer teats start at y = 30 and the inner two at 34, following the body's curve,
        // whose lowest point is 38. All four tops therefore begin inside the body and leave no
        // gap.
        const double y = 32 + (i == 0 || i == 3 ? -2 : 2);
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, x - 4, y, 8, 13, 4); }, kPink, kPinkShade, kWhite,
                          3, 0, 2.5);
    }
    for (int i = 0; i < 3; ++i) {
        // The drops at x = 22, 32 and 42 fall midway between the teats centred on 17, 27, 37 and
        // 47. The middle one hangs 2 lower.
        const double x = 22 + i * 10, y = 56 + (i % 2) * 2;
        auto drop = [=](cairo_t* c) {
            cairo_move_to(c, x, y - 7);
            cairo_curve_to(c, x + 4.5, y - 1, x + 4.5, y + 3.5, x, y + 3.5);
            cairo_curve_to(c, x - 4.5, y + 3.5, x - 4.5, y - 1, x, y - 7);
            cairo_close_path(c);
        };
        draw::paintFlat(cr, drop, kWhite, 2.5);
    }
    (void)h;
}

// Everything is placed relative to the ball's centre and radius, so moving cx, cy or r carries the
// neck, fuse and spark along. Painting order matters: the ball covers part of the neck, and the
// spark covers the end of the fuse.
void bombIcon(cairo_t* cr, double w, double h)
{
    const double cx = w * 0.45, cy = h * 0.58, r = 22;
    draw::paintFlat(cr, [=](cairo_t* c) { draw::roundedRect(c, cx + 8, cy - r - 6, 12, 12, 3); }, kMetal);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 15, cy - r - 5);
    // The fuse starts 1 unit below the neck's top edge and ends exactly at the point used as the
    // spark's centre below. Change both ends together or the spark comes loose.
    cairo_curve_to(cr, cx + 18, cy - r - 14, cx + 24, cy - r - 10, cx + 26, cy - r - 13);
    draw::setColor(cr, kOutline);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    draw::paintShaded(cr, [=](cairo_t* c) { draw::circle(c, cx, cy, r); }, kCowBlack, kCowBlack, Rgb{0.40, 0.40, 0.46},
                      0, 4);
    draw::gloss(cr, cx - 8, cy - 9, 7, 4, 0.6);
    draw::paintShaded(
        cr, [=](cairo_t* c) { draw::star(c, cx + 26, cy - r - 13, 8, 3.6, 6); }, kCoinGold, kUiOrange,
        kCoinLight, 3, 1, 2.5);
}

void magnetIcon(cairo_t* cr, double w, double h)
{
    const double cx = w / 2, cy = h * 0.42, outer = 25, inner = 12;
    auto horseshoe = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc_negative(c, cx, cy, outer, M_PI, 0);
        cairo_line_to(c, cx + outer, cy + 20);
        cairo_line_to(c, cx + inner, cy + 20);
        cairo_arc(c, cx, cy, inner, 0, M_PI);
        cairo_line_to(c, cx - inner, cy + 20);
        cairo_line_to(c, cx - outer, cy + 20);
        cairo_close_path(c);
    };
    draw::paintShaded(cr, horseshoe, kUiRed, 5, 3);
    for (int side = -1; side <= 1; side += 2) {
        // A rectangle is placed by its left side, so the left tip starts at the outer radius and
        // the right one at the inner radius. At w = 64 they cover x 7 to 20 and 44 to 57, each
        // outer - inner = 13 wide.
        const double x = side < 0 ? cx - outer : cx + inner;
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, x, cy + 16, outer - inner, 14, 2); }, kMetal,
                          kStoneShade, kWhite, 3, 2);
    }
    (void)h;
}

// Adds the outline to the current path without painting it, so shieldIcon can use it for both the
// blue rim and the white inset. The right half runs down from the top point and the left half
// mirrors it back up, so a change to one side needs its twin.
void shieldShape(cairo_t* c, double w, double h)
{
    cairo_move_to(c, w / 2, 4);
    cairo_curve_to(c, w * 0.70, 11, w * 0.84, 11, w - 6, 10);
    cairo_curve_to(c, w - 6, h * 0.55, w * 0.72, h * 0.80, w / 2, h - 4);
    cairo_curve_to(c, w * 0.28, h * 0.80, 6, h * 0.55, 6, 10);
    cairo_curve_to(c, w * 0.16, 11, w * 0.30, 11, w / 2, 4);
    cairo_close_path(c);
}

void shieldIcon(cairo_t* cr, double w, double h)
{
    draw::paintShaded(cr, [=](cairo_t* c) { shieldShape(c, w, h); }, kUiBlue, 7, 4);
    cairo_save(cr);
    // These three calls scale about the icon's centre instead of its top left corner. At h = 64
    // the top point moves from y = 4 to 32 - 28 * 0.62 = 14.64, which leaves an even rim. Line
    // widths set under this matrix shrink as well.
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, 0.62, 0.62);
    cairo_translate(cr, -w / 2, -h / 2);
    draw::paintShaded(cr, [=](cairo_t* c) { shieldShape(c, w, h); }, kWhite, Rgb{0.8, 0.85, 0.95}, kWhite, 5, 0, 3);
    cairo_restore(cr);
    // The star comes after the restore, so its radii are in full icon units and are not reduced by
    // 0.62.
    draw::paintShaded(cr, [=](cairo_t* c) { draw::star(c, w / 2, h * 0.47, 12, 5, 5); }, kCoinGold, kCoinShade,
                      kCoinLight, 2, 1, 2.5);
}

// The second coin overlaps the first, and the caption goes on last so that it stays readable over
// both.
void doubleCoinIcon(cairo_t* cr, double w, double h)
{
    coin(cr, w * 0.38, h * 0.42, 20);
    coin(cr, w * 0.58, h * 0.52, 20);
    TextStyle s = captionStyle(5);
    TextPainter::drawCentered(cr, "x2", w * 0.70, h * 0.80, 24, s);
}

// Builds one wing; side must be 1 for the right or -1 for the left, since it multiplies each x
// offset from the centre line. At w = 64 the right wing runs from x = 35 to its tip at 61 and the
// left from 29 to 3, leaving a gap of 6 between them.
void wingShape(cairo_t* c, double side, double w, double h)
{
    const double cx = w / 2;
    cairo_move_to(c, cx + side * 3, h * 0.62);
    cairo_curve_to(c, cx + side * 10, h * 0.20, cx + side * 22, h * 0.10, cx + side * (w / 2 - 3), h * 0.14);
    cairo_curve_to(c, cx + side * (w / 2 - 6), h * 0.35, cx + side * 24, h * 0.40, cx + side * 26, h * 0.42);
    cairo_curve_to(c, cx + side * 24, h * 0.55, cx + side * 20, h * 0.60, cx + side * 18, h * 0.62);
    cairo_curve_to(c, cx + side * 16, h * 0.75, cx + side * 10, h * 0.80, cx + side * 3, h * 0.62);
    cairo_close_path(c);
}

void wingsIcon(cairo_t* cr, double w, double h)
{
    for (int side = -1; side <= 1; side += 2) {
        draw::paintShaded(cr, [=](cairo_t* c) { wingShape(c, side, w, h); }, kWhite, Rgb{0.78, 0.84, 0.92}, kWhite, 6, 0);
    }
}

void holderIcon(cairo_t* cr, double w, double h)
{
    auto slot = [=](cairo_t* c) { draw::roundedRect(c, 3, 3, w - 6, h - 6, 18); };
    // The second colour is lighter than the base and the third darker, the reverse of the raised
    // icons above, so the slot reads as a hollow for an icon to sit in.
    draw::paintShaded(cr, slot, Rgb{0.98, 0.90, 0.70}, Rgb{0.99, 0.96, 0.86}, Rgb{0.86, 0.72, 0.48}, 0, 8);
    draw::strokeOutline(cr, slot, 3.5);
}

// Both radii come from w alone while the centre uses h too, so the frame must be square. At 80 the
// ring lies between radii 37.5 and 30, and the 2.5 margin leaves room for the outline.
void avatarBorder(cairo_t* cr, double w, double h)
{
    const double cx = w / 2, cy = h / 2;
    auto frame = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, cx, cy, w / 2 - 2.5, 0, 2 * M_PI);
        cairo_close_path(c);
        cairo_new_sub_path(c);
        // The inner circle runs the opposite way round, so under cairo's default winding rule it
        // cancels the outer one and leaves a hole. Traced in the same direction, the whole disc
        // would be filled and hide the avatar.
        cairo_arc_negative(c, cx, cy, w / 2 - 10, 2 * M_PI, 0);
        cairo_close_path(c);
    };
    draw::paintShaded(cr, frame, kCoinGold, kCoinShade, kCoinLight, 3, 2, 3);
    (void)h;
}

// Coin packs: more coins the bigger the pack; the free offers show what earns them.
void coinPile(cairo_t* cr, double w, double h, int stacks, int height)
{
    for (int s = 0; s < stacks; ++s) {
        // Centres the row of stacks on w / 2. The division by 2.0 keeps the half step for even
        // counts: with w = 76, two stacks stand at 28 and 48, and three at 18, 38 and 58.
        const double x = w / 2 + (s - (stacks - 1) / 2.0) * 20;
        // Every second stack is one coin lower, so three stacks of height 6 hold 6, 5 and 6 coins.
        const int count = height - (s % 2);
        // Coins go down from the bottom up, 6 apart, so each one overlaps the coin beneath it.
        for (int i = 0; i < count; ++i) coinEdge(cr, x, h - 12 - i * 6, 14, 5);
    }
}

// Levels 1 to 3 are growing piles and level 4 is a sack. Any other value, including the 5 that
// addIconArt passes, falls to the chest.
void packIcon(cairo_t* cr, double w, double h, int level)
{
    switch (level) {
    case 1: coinPile(cr, w, h, 1, 4); coin(cr, w * 0.70, h * 0.32, 13); break;
    case 2: coinPile(cr, w, h, 2, 5); break;
    case 3: coinPile(cr, w, h, 3, 6); break;
    case 4: {
        // A sack of coins.
        auto sack = [=](cairo_t* c) {
            cairo_move_to(c, w * 0.36, h * 0.28);
            cairo_curve_to(c, w * 0.05, h * 0.45, w * 0.05, h - 6, w / 2, h - 6);
            cairo_curve_to(c, w * 0.95, h - 6, w * 0.95, h * 0.45, w * 0.64, h * 0.28);
            cairo_close_path(c);
        };
        draw::paintShaded(cr, sack, Rgb{0.82, 0.66, 0.42}, 8, 4);
        // The band hides the sack's straight top edge: at h = 76 it covers y 16.7 to 24.7, and the
        // sack begins at 21.3. The two coins above are painted after it so that they stand in
        // front.
        draw::paintFlat(cr, [=](cairo_t* c) { draw::roundedRect(c, w * 0.33, h * 0.22, w * 0.34, 8, 4); }, kUiRed, 3);
        coin(cr, w * 0.42, h * 0.16, 10);
        coin(cr, w * 0.60, h * 0.13, 10);
        coin(cr, w / 2, h * 0.64, 14);
        break;
    }
    default: {
        // A treasure chest brimming with coins.
        coin(cr, w * 0.30, h * 0.30, 12);
        coin(cr, w * 0.52, h * 0.24, 12);
        coin(cr, w * 0.72, h * 0.31, 12);
        // The chest goes over the coins already painted, hiding their lower parts so that they
        // seem to lie inside it.
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, 6, h * 0.38, w - 12, h * 0.56, 8); }, kWood,
                          kWoodShade, kWoodLight, 8, 3);
        draw::paintFlat(cr, [=](cairo_t* c) { cairo_rectangle(c, 6, h * 0.50, w - 12, 7); }, kCoinShade, 2.5);
        // The clasp is centred on w / 2 and taller than the strap, so at h = 76 it spans y 35.7 to
        // 51.7 across the strap's 38 to 45.
        draw::paintFlat(cr, [=](cairo_t* c) { draw::roundedRect(c, w / 2 - 7, h * 0.47, 14, 16, 3); }, kCoinGold, 2.5);
        break;
    }
    }
}

// The glyph's path must be in coordinates of the whole icon, not of the inset tile. The coin is
// painted last and covers whatever the glyph puts in the lower right corner.
void offerBadge(cairo_t* cr, double w, double h, const Rgb& base, const draw::PathFn& glyph)
{
    auto tile = [=](cairo_t* c) { draw::roundedRect(c, 6, 6, w - 12, h - 12, 16); };
    draw::paintShaded(cr, tile, base, 7, 4);
    paintGlyph(cr, glyph);
    coin(cr, w - 16, h - 16, 12);
}

// Builds only the nut, with s as the scale for each offset from (cx, cy). Its top is a straight
// edge at cy - 0.05 * s, which the caller has to cover with the cap.
void acornPath(cairo_t* c, double cx, double cy, double s)
{
    cairo_new_sub_path(c);
    cairo_move_to(c, cx - s * 0.45, cy - s * 0.05);
    cairo_curve_to(c, cx - s * 0.45, cy + s * 0.45, cx - s * 0.1, cy + s * 0.6, cx, cy + s * 0.7);
    cairo_curve_to(c, cx + s * 0.1, cy + s * 0.6, cx + s * 0.45, cy + s * 0.45, cx + s * 0.45, cy - s * 0.05);
    cairo_close_path(c);
}

void acornIcon(cairo_t* cr, double w, double h, bool seasons)
{
    auto tile = [=](cairo_t* c) { draw::roundedRect(c, 6, 6, w - 12, h - 12, 16); };
    draw::paintShaded(cr, tile, seasons ? Rgb{0.55, 0.40, 0.80} : kUiGreen, 7, 4);
    const double cx = w / 2, cy = h / 2 + 2, s = 34;
    draw::paintShaded(cr, [=](cairo_t* c) { acornPath(c, cx, cy, s); }, kWood, kWoodShade, kWoodLight, 6, 3);
    // The cap reaches slightly below the nut's top edge, to cy - 0.02 * s, so no seam shows. It is
    // also wider, at 0.55 * s either side against 0.45 * s, which with s = 34 gives an overhang of
    // 3.4.
    auto cap = [=](cairo_t* c) {
        cairo_move_to(c, cx - s * 0.55, cy - s * 0.02);
        cairo_curve_to(c, cx - s * 0.55, cy - s * 0.45, cx + s * 0.55, cy - s * 0.45, cx + s * 0.55, cy - s * 0.02);
        cairo_close_path(c);
    };
    draw::paintShaded(cr, cap, kEarthDark, kEarthDark, kEarth, 0, 4);
    // The stem's lower end overlaps the top of the cap, so it must be painted after it to look
    // attached.
    draw::paintFlat(cr, [=](cairo_t* c) { draw::roundedRect(c, cx - 2.5, cy - s * 0.52, 5, 8, 2); }, kEarthDark, 2.5);
    if (seasons) {
        auto flake = [=](cairo_t* c) { draw::star(c, w - 19, 19, 9, 3, 6); };
        draw::paintFlat(cr, flake, kWhite, 2.5);
    }
}

} // namespace

// Each painter takes the context, width and height, so most are handed to makeFrame as they are.
// Those needing one more argument are wrapped in a lambda that supplies it.
void addIconArt(FrameArtList& out)
{
    out.push_back(makeFrame("boost.png", kIcon, kIcon, boostIcon));
    out.push_back(makeFrame("nipples.png", kIcon, kIcon, udderIcon));
    // At full size the spark would spill over the top edge: its centre is at y = 37.12 - 22 - 13 =
    // 2.12 and its radius is 8. The whole bomb is therefore scaled down.
    out.push_back(makeFrame("bomb.png", kIcon, kIcon, shrunk(bombIcon, 0.8)));
    out.push_back(makeFrame("magnet.png", kIcon, kIcon, magnetIcon));
    out.push_back(makeFrame("shield.png", kIcon, kIcon, shieldIcon));
    out.push_back(makeFrame("double_coin.png", kIcon, kIcon, doubleCoinIcon));
    out.push_back(makeFrame("wings.png", kIcon, kIcon, wingsIcon));
    out.push_back(makeFrame("powerup_holder.png", 86, 86, holderIcon));
    out.push_back(makeFrame("avatar_border.png", 80, 80, avatarBorder));
    for (int level = 1; level <= 5; ++level) {
        // The level is captured by value so that each painter keeps its own number, whenever it is
        // run.
        out.push_back(
            makeFrame("coin_pack_" + std::to_string(level) + ".png", kPack, kPack,
                      shrunk([level](cairo_t* cr, double w, double h) { packIcon(cr, w, h, level); }, 0.92)));
    }
    out.push_back(makeFrame("coin_pack_facebook.png", kPack, kPack, [](cairo_t* cr, double w, double h) {
        // A thumbs-up: "like our page".
        offerBadge(cr, w, h, kUiBlue, [=](cairo_t* c) {
            // The cuff is a separate shape ending at 0.36 * w, and the hand starts at 0.40 * w. At
            // 76 wide that leaves a gap of about 3, which sets the two apart.
            draw::roundedRect(c, w * 0.22, h * 0.44, w * 0.14, h * 0.32, 3);
            cairo_new_sub_path(c);
            cairo_move_to(c, w * 0.40, h * 0.44);
            cairo_line_to(c, w * 0.50, h * 0.22);
            cairo_curve_to(c, w * 0.56, h * 0.16, w * 0.62, h * 0.22, w * 0.58, h * 0.38);
            cairo_line_to(c, w * 0.74, h * 0.38);
            cairo_curve_to(c, w * 0.80, h * 0.40, w * 0.80, h * 0.48, w * 0.74, h * 0.50);
            cairo_curve_to(c, w * 0.78, h * 0.56, w * 0.76, h * 0.64, w * 0.70, h * 0.64);
            cairo_curve_to(c, w * 0.72, h * 0.72, w * 0.66, h * 0.76, w * 0.62, h * 0.76);
            cairo_line_to(c, w * 0.40, h * 0.76);
            cairo_close_path(c);
        });
    }));
    out.push_back(makeFrame("coin_pack_video.png", kPack, kPack, [](cairo_t* cr, double w, double h) {
        offerBadge(cr, w, h, kUiRed, [=](cairo_t* c) { playTrianglePath(c, w / 2 + 2, h / 2, 32); });
    }));
    out.push_back(makeFrame("coin_pack_nibbetnuts.png", kPack, kPack,
                            [](cairo_t* cr, double w, double h) { acornIcon(cr, w, h, false); }));
    out.push_back(makeFrame("coin_pack_nibbetnuts_seasons.png", kPack, kPack,
                            [](cairo_t* cr, double w, double h) { acornIcon(cr, w, h, true); }));
    // Like the acorn tiles, this one is painted directly instead of through offerBadge, so it
    // carries no coin in its corner.
    out.push_back(makeFrame("coin_pack_zandoo.png", kPack, kPack, [](cairo_t* cr, double w, double h) {
        auto tile = [=](cairo_t* c) { draw::roundedRect(c, 6, 6, w - 12, h - 12, 16); };
        draw::paintShaded(cr, tile, kUiOrange, 7, 4);
        TextPainter::drawCentered(cr, "Z", w / 2, h / 2, 50, captionStyle(6));
    }));
}

} // namespace assetgen
