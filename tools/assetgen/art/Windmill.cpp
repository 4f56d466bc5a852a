// The windmill: a smock mill's tower (hub 50 units below its top), a sail hanging from the hub
// (its hub end is the top edge, so it hangs when unrotated) and the hub cap.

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
    // A smock mill: an eight-sided tapered body clad in tarred weatherboards (three faces seen),
    // on a brick base, with a boat-shaped cap carrying the axle at (110, 50).
    const double topY = 96;
    const double baseY = 540;
    const Rgb boards{0.45, 0.36, 0.30};
    const Rgb boardsShade{0.33, 0.26, 0.22};
    const Rgb boardsLight{0.56, 0.46, 0.38};
    auto left = [&] { polygonPath(cr, {{62, topY}, {84, topY}, {66, baseY}, {20, baseY}}); };
    auto front = [&] { polygonPath(cr, {{84, topY}, {136, topY}, {154, baseY}, {66, baseY}}); };
    auto right = [&] { polygonPath(cr, {{136, topY}, {158, topY}, {200, baseY}, {154, baseY}}); };
    fillFlat(cr, left, boardsLight);
    fillFlat(cr, front, boards);
    fillFlat(cr, right, boardsShade);
    for (const PathFn& face : {PathFn(left), PathFn(front), PathFn(right)}) {
        withClip(cr, face, [&] {
            for (double y = topY + 14; y < baseY; y += 15)
                line(cr, {0, y}, {220, y + 3}, 1.6, darker(boardsShade, 0.35), 0.8);
        });
        strokeOutline(cr, face);
    }
    highlight(cr, 44, 330, 5, 150, palette::kWhite, 0.25, deg(-5));
    // Brick base with its wider foot.
    auto base = [&] { polygonPath(cr, {{14, baseY - 4}, {206, baseY - 4}, {212, 600}, {8, 600}}); };
    paintPart(cr, base, kBrick, darker(kBrick, 0.2), -3, 0);
    withClip(cr, base, [&] {
        for (double y = baseY + 8; y < 600; y += 12)
            line(cr, {0, y}, {220, y}, 1.4, darker(kBrick, 0.3));
        for (int row = 0; row < 5; ++row)
            for (double x = 10 + (row % 2) * 12; x < 220; x += 24)
                line(cr, {x, baseY + 2 + row * 12.0}, {x, baseY + 8 + row * 12.0}, 1.2, darker(kBrick, 0.3));
    });
    strokeOutline(cr, base);
    // Windows up the front face and the door in the base.
    window(cr, 110, 190, 22, 30);
    window(cr, 110, 380, 26, 34);
    auto door = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 88, 600);
        cairo_line_to(cr, 88, 566);
        cairo_arc(cr, 110, 566, 22, kPi, 2 * kPi);
        cairo_line_to(cr, 132, 600);
        cairo_close_path(cr);
    };
    paintPart(cr, door, kWood, kWoodShade, -3, -3);
    withClip(cr, door, [&] {
        for (double x = 95; x < 132; x += 9)
            line(cr, {x, 540}, {x, 600}, 1.4, kWoodShade);
    });
    strokeOutline(cr, door);

    // The cap: a boat-shaped roof of grey shingles over a white rim, pointing at the sails.
    auto cap = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 40, 100);
        cairo_curve_to(cr, 44, 50, 80, 18, 110, 16);
        cairo_curve_to(cr, 140, 18, 176, 50, 180, 100);
        cairo_close_path(cr);
    };
    const Rgb shingle{0.55, 0.57, 0.62};
    fillShaded(cr, cap, shingle, darker(shingle, 0.25), -6, -4);
    withClip(cr, cap, [&] {
        for (int i = 1; i < 6; ++i) {
            double y = 16 + i * 15;
            line(cr, {30, y}, {190, y}, 1.6, darker(shingle, 0.3), 0.9);
        }
        highlight(cr, 84, 40, 18, 6, palette::kWhite, 0.5, deg(-30));
    });
    strokeOutline(cr, cap);
    auto rim = [&] { roundRectPath(cr, 34, 92, 152, 12, 4); };
    paintPart(cr, rim, palette::kWhite, kPlasterShade, -2, -2);
    // The axle's housing, where the sails turn.
    auto axle = [&] { circlePath(cr, 110, 50, 18); };
    paintPart(cr, axle, kWoodShade, darker(kWoodShade, 0.3), -2, -2);
}

void drawWing(cairo_t* cr)
{
    // A sail: the wooden stock from the hub to the tip, and on its trailing side a canvas
    // blade that widens towards the tip, with a few bars showing through.
    const double stockX = 16;
    const double top = 60;
    const double bottom = kWingH - 8;
    auto blade = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, stockX, top);
        cairo_line_to(cr, stockX + 26, top + 10);
        cairo_curve_to(cr, kWingW - 6.0, top + 140, kWingW - 4.0, bottom - 120, kWingW - 4.0, bottom - 10);
        cairo_curve_to(cr, kWingW - 4.0, bottom - 2, kWingW - 10.0, bottom, kWingW - 16.0, bottom);
        cairo_line_to(cr, stockX, bottom);
        cairo_close_path(cr);
    };
    fillShaded(cr, blade, kSail, kSailShade, -5, 0);
    withClip(cr, blade, [&] {
        for (double y = top + 60; y < bottom; y += 70)
            line(cr, {stockX, y}, {double(kWingW), y - 8}, 2, kSailShade, 0.9);
        // Soft folds along the canvas.
        line(cr, {stockX + 14, top + 40}, {kWingW - 14.0, bottom - 20}, 1.2, kSailShade, 0.7);
    });
    strokeOutline(cr, blade);
    auto stock = [&] { roundRectPath(cr, stockX - 6, 0, 12, kWingH - 4, 5); };
    paintPart(cr, stock, kWood, kWoodShade, -2, 0);
    for (double y = top + 60; y < bottom; y += 70) {
        circlePath(cr, stockX, y, 2);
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
