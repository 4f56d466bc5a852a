// The windmill: a tapered tower (hub 50 units below its top), a sail hanging from the hub (its
// hub end is the top edge, so it hangs when unrotated) and the hub cap.

#include "tools/assetgen/art/Obstacles.h"

#include <cmath>

namespace assetgen::art {

namespace {

constexpr int kTowerW = 220;
constexpr int kTowerH = 600;
constexpr int kWingW = 60;
constexpr int kWingH = 500;

const Rgb kPlaster{0.97, 0.93, 0.84};
const Rgb kPlasterShade{0.84, 0.78, 0.68};
const Rgb kPlasterSide{0.88, 0.83, 0.74};
const Rgb kBrick{0.72, 0.42, 0.30};
const Rgb kCap = palette::kBarnRed;
const Rgb kCapShade = palette::kBarnRedShade;
const Rgb kWood = palette::kWood;
const Rgb kWoodShade = palette::kWoodShade;
const Rgb kSail{0.98, 0.95, 0.86};
const Rgb kSailShade{0.86, 0.82, 0.72};
const Rgb kGlass{0.55, 0.78, 0.95};

void line(cairo_t* cr, Pt a, Pt b, double w, Rgb c, double alpha = 1.0)
{
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, c, alpha);
    cairo_stroke(cr);
}

void window(cairo_t* cr, double cx, double cy, double w, double h)
{
    auto frame = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - w / 2, cy + h / 2);
        cairo_line_to(cr, cx - w / 2, cy - h / 2 + w / 2);
        cairo_arc(cr, cx, cy - h / 2 + w / 2, w / 2, kPi, 2 * kPi);
        cairo_line_to(cr, cx + w / 2, cy + h / 2);
        cairo_close_path(cr);
    };
    fillFlat(cr, frame, kGlass);
    line(cr, {cx, cy - h / 2}, {cx, cy + h / 2}, 2.5, palette::kWhite);
    line(cr, {cx - w / 2, cy + 2}, {cx + w / 2, cy + 2}, 2.5, palette::kWhite);
    highlight(cr, cx - w * 0.22, cy - h * 0.15, w * 0.1, h * 0.18, palette::kWhite, 0.8);
    strokeOutline(cr, frame);
    // Shutters.
    for (double s : {-1.0, 1.0}) {
        auto sh = [&] { roundRectPath(cr, cx + s * (w / 2 + 2) - (s < 0 ? w * 0.45 : 0), cy - h / 2 + 4, w * 0.45, h - 4, 2); };
        paintPart(cr, sh, palette::kUiGreen, palette::kUiGreenDark, -1, -1, 0.8);
    }
}

void drawTower(cairo_t* cr)
{
    // Tapered body: the front face and a narrow shaded side face (three-quarter view).
    const double topY = 92;
    const double baseY = 600;
    auto front = [&] { polygonPath(cr, {{58, topY}, {146, topY}, {176, baseY}, {18, baseY}}); };
    auto side = [&] { polygonPath(cr, {{146, topY}, {166, topY - 4}, {206, baseY - 8}, {176, baseY}}); };
    fillFlat(cr, side, kPlasterSide);
    withClip(cr, side, [&] {
        ellipsePath(cr, 200, 560, 60, 140);
        setColor(cr, kPlasterShade, 0.7);
        cairo_fill(cr);
    });
    strokeOutline(cr, side);
    fillShaded(cr, front, kPlaster, kPlasterShade, -6, 0);
    withClip(cr, front, [&] {
        // Brick base and a few bricks showing through the plaster.
        cairo_rectangle(cr, 0, 540, 220, 60);
        setColor(cr, kBrick);
        cairo_fill(cr);
        for (double y = 548; y < 600; y += 12)
            line(cr, {0, y}, {220, y}, 1.4, darker(kBrick, 0.3));
        for (int row = 0; row < 5; ++row)
            for (double x = 10 + (row % 2) * 12; x < 220; x += 24)
                line(cr, {x, 542 + row * 12.0}, {x, 548 + row * 12.0}, 1.2, darker(kBrick, 0.3));
        Rng rng(13);
        for (int i = 0; i < 6; ++i) {
            double x = rng.range(50, 140);
            double y = rng.range(150, 500);
            auto b = [&] { roundRectPath(cr, x, y, 14, 7, 1.5); };
            fillFlat(cr, b, kPlasterShade);
        }
        highlight(cr, 70, 300, 8, 180, palette::kWhite, 0.5, deg(-3));
    });
    strokeOutline(cr, front);
    // A wooden gallery round the middle.
    auto deck = [&] { polygonPath(cr, {{10, 352}, {196, 352}, {212, 346}, {212, 356}, {196, 364}, {10, 364}}); };
    paintPart(cr, deck, kWood, kWoodShade, -2, -2);
    for (double x = 16; x < 200; x += 16)
        line(cr, {x, 352}, {x, 326}, 3, kWoodShade);
    line(cr, {12, 326}, {200, 326}, 4, kWood);
    strokeOutline(cr, [&] {
        cairo_move_to(cr, 12, 326);
        cairo_line_to(cr, 200, 326);
    }, 0.6);
    // Windows and the door.
    window(cr, 102, 200, 24, 34);
    window(cr, 98, 430, 26, 36);
    auto door = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 74, 600);
        cairo_line_to(cr, 74, 540);
        cairo_arc(cr, 96, 540, 22, kPi, 2 * kPi);
        cairo_line_to(cr, 118, 600);
        cairo_close_path(cr);
    };
    paintPart(cr, door, kWood, kWoodShade, -3, -3);
    withClip(cr, door, [&] {
        for (double x = 81; x < 118; x += 9)
            line(cr, {x, 515}, {x, 600}, 1.4, kWoodShade);
    });
    strokeOutline(cr, door);
    circlePath(cr, 110, 566, 2.5);
    setColor(cr, palette::kCoinGold);
    cairo_fill(cr);

    // The cap: a rounded roof with the hub's axle at (110, 50).
    auto cap = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 44, 98);
        cairo_curve_to(cr, 40, 40, 70, 6, 110, 6);
        cairo_curve_to(cr, 150, 6, 176, 38, 176, 96);
        cairo_close_path(cr);
    };
    fillShaded(cr, cap, kCap, kCapShade, -6, -4);
    withClip(cr, cap, [&] {
        for (int i = 1; i < 6; ++i) {
            double y = 6 + i * 16;
            line(cr, {30, y}, {190, y}, 1.6, kCapShade, 0.9);
        }
        highlight(cr, 84, 30, 18, 6, Rgb{1.0, 0.5, 0.45}, 0.7, deg(-30));
    });
    strokeOutline(cr, cap);
    auto rim = [&] { roundRectPath(cr, 36, 90, 148, 12, 4); };
    paintPart(cr, rim, kWood, kWoodShade, -2, -2);
    // Axle housing behind the hub.
    auto axle = [&] { circlePath(cr, 110, 50, 18); };
    paintPart(cr, axle, kWoodShade, darker(kWoodShade, 0.3), -2, -2);
}

void drawWing(cairo_t* cr)
{
    // Stock (the spar) along the middle from the hub down to the tip.
    const double cx = kWingW / 2.0;
    // Lattice frame covered with canvas, from a little below the hub to the tip.
    const double top = 70;
    const double bottom = kWingH - 6;
    auto sail = [&] { roundRectPath(cr, 5, top, kWingW - 10, bottom - top, 4); };
    fillShaded(cr, sail, kSail, kSailShade, -4, 0);
    withClip(cr, sail, [&] {
        for (double y = top + 24; y < bottom; y += 28)
            line(cr, {0, y}, {double(kWingW), y}, 3, kWood);
        line(cr, {8, top}, {8, bottom}, 3, kWood);
        line(cr, {kWingW - 8.0, top}, {kWingW - 8.0, bottom}, 3, kWood);
        // Folded canvas creases.
        for (double x = 16; x < kWingW - 10; x += 10)
            line(cr, {x, top + 4}, {x, bottom - 4}, 1, kSailShade, 0.8);
    });
    strokeOutline(cr, sail);
    auto stock = [&] { roundRectPath(cr, cx - 5, 0, 10, kWingH, 4); };
    paintPart(cr, stock, kWood, kWoodShade, -2, 0);
    for (double y = top + 24; y < bottom; y += 28) {
        circlePath(cr, cx, y, 2);
        setColor(cr, palette::kOutline);
        cairo_fill(cr);
    }
}

void drawPivot(cairo_t* cr)
{
    auto boss = [&] { circlePath(cr, 35, 35, 30); };
    paintPart(cr, boss, kWood, kWoodShade, -4, -4);
    auto ring = [&] { circlePath(cr, 35, 35, 20); };
    paintPart(cr, ring, palette::kMetal, Rgb{0.46, 0.49, 0.56}, -2, -2);
    for (int i = 0; i < 4; ++i) {
        double a = kPi / 4 + i * kPi / 2;
        circlePath(cr, 35 + std::cos(a) * 25, 35 + std::sin(a) * 25, 2.6);
        setColor(cr, palette::kOutline);
        cairo_fill(cr);
    }
    auto cap = [&] { circlePath(cr, 35, 35, 10); };
    paintPart(cr, cap, kCap, kCapShade, -1.5, -1.5);
    highlight(cr, 31, 30, 4, 2.5, palette::kWhite, 0.8);
}

} // namespace

void addWindmillArt(FrameArtList& out)
{
    addFrame(out, "windmill_body.png", kTowerW, kTowerH, drawTower);
    addFrame(out, "windmill_wing.png", kWingW, kWingH, drawWing);
    addFrame(out, "windmill_pivot.png", 70, 70, drawPivot);
}

} // namespace assetgen::art
