// The animal cage (drawn over the animal standing in it) and the trampoline.

#include "tools/assetgen/art/Obstacles.h"

#include "tools/assetgen/art/Block.h"

#include <cmath>

namespace assetgen::art {

namespace {

const Rgb kFrame = palette::kWood;
const Rgb kFrameShade = palette::kWoodShade;
const Rgb kFrameTop = palette::kWoodLight;
const Rgb kFrameSide{0.56, 0.36, 0.18};
const Rgb kBar = palette::kMetal;
const Rgb kBarShade{0.46, 0.49, 0.56};
const Rgb kLock = palette::kCoinGold;
const Rgb kLockShade = palette::kCoinShade;
const Rgb kMat{0.22, 0.48, 0.86};
const Rgb kMatShade{0.14, 0.32, 0.64};
const Rgb kPad = palette::kUiRed;
const Rgb kPadShade{0.70, 0.14, 0.14};
const Rgb kSpring{0.78, 0.80, 0.86};

void bar(cairo_t* cr, double x, double y0, double y1, double w)
{
    // x is the bar's centre line. A corner radius of half the width rounds the ends into half
    // circles.
    auto p = [&] { roundRectPath(cr, x - w / 2, y0, w, y1 - y0, w / 2); };
    paintPart(cr, p, kBar, kBarShade, -1.2, 0, 0.85);
    highlight(cr, x - w * 0.18, (y0 + y1) / 2, w * 0.14, (y1 - y0) * 0.42, palette::kWhite, 0.8);
}

// 110 x 120. The floor's front edge is at y 111, where the caged animal's feet are.
void drawCage(cairo_t* cr)
{
    // Back edge of the floor and roof, seen through the bars (the animal stands in between).
    BlockShape floor;
    // These numbers put the front face at y 110 to 118 and its right edge at x 101, which the bars
    // and posts below rely on. If the floor moves, they must follow.
    floor.x = 3;
    floor.y = 98;
    floor.w = 104;
    floor.h = 20;
    floor.depth = 12;
    floor.skew = 6;
    floor.corner = 2;
    drawBlock(cr, floor, {kFrame, kFrameShade, kFrameTop, kFrameSide}, nullptr, nullptr, nullptr);

    // Bars on the front.
    const double top = 20;
    const double bottom = 111;
    // The bars stand at x 22, 38.5, 55, 71.5 and 88. The padlock is placed separately at x 55, so
    // a new spacing would leave it off the middle bar.
    for (int i = 0; i < 5; ++i)
        bar(cr, 22 + i * 16.5, top, bottom, 4.8);
    // Side bars (the right side face), thinner.
    for (int i = 0; i < 2; ++i) {
        // The second bar is 3 units further right and 4 higher at both ends, following the side
        // face as it recedes.
        double x = 101 + i * 3;
        bar(cr, x, top - 4 - i * 4, bottom - 8 - i * 4, 3.5);
    }
    // Corner posts.
    auto post = [&](double x) {
        // The posts span x 3 to 13 and 91 to 101, flush with the left and right edges of the
        // floor's front face.
        auto p = [&] { roundRectPath(cr, x - 5, top - 2, 10, bottom - top + 4, 2); };
        paintPart(cr, p, kFrame, kFrameShade, -2, 0);
    };
    post(8);
    post(96);

    // Roof slab.
    BlockShape roof;
    // The front face covers y 13 to 25. Being painted after the bars and posts, the roof hides
    // their upper ends, which start between y 12 and 20.
    roof.x = 3;
    roof.y = 3;
    roof.w = 104;
    roof.h = 22;
    roof.depth = 10;
    roof.skew = 7;
    roof.corner = 2;
    drawBlock(
        cr, roof, {kFrame, kFrameShade, kFrameTop, kFrameSide},
        [&] {
            // A groove across the full front, at y 19. It can run from edge to edge because
            // drawBlock clips the decorator to the rounded face.
            cairo_new_path(cr);
            cairo_move_to(cr, roof.frontLeft(), roof.frontTop() + 6);
            cairo_line_to(cr, roof.frontRight(), roof.frontTop() + 6);
            cairo_set_line_width(cr, 1.2);
            setColor(cr, kFrameShade);
            cairo_stroke(cr);
        },
        nullptr, nullptr);

    // Padlock hanging on the middle bar.
    double lx = 55;
    double ly = 94;
    cairo_new_path(cr);
    // From pi to 2 pi is the upper half circle, as y grows downwards. Both ends stop at y 90, the
    // top of the lock's body, which is painted afterwards and covers them.
    cairo_arc(cr, lx, ly - 4, 5.5, kPi, 2 * kPi);
    cairo_set_line_width(cr, 3 + 2 * outlineWidth(cr));
    setColor(cr, palette::kOutline);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, lx, ly - 4, 5.5, kPi, 2 * kPi);
    cairo_set_line_width(cr, 3);
    setColor(cr, kBar);
    cairo_stroke(cr);
    auto lock = [&] { roundRectPath(cr, lx - 9, ly - 4, 18, 15, 3); };
    paintPart(cr, lock, kLock, kLockShade, -1.5, -1.5);
    circlePath(cr, lx, ly + 2, 2);
    setColor(cr, palette::kOutline);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, lx, ly + 2);
    cairo_line_to(cr, lx, ly + 7);
    // The slot uses the outline colour set for the keyhole's round part, because cairo keeps its
    // source after a fill.
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

void drawCagePart(cairo_t* cr)
{
    // Moves the origin to the centre of the 64 x 64 frame and does not restore it, so anything
    // drawn on this context afterwards is shifted and turned too.
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(30));
    bar(cr, 0, -17, 17, 5.5);
    auto bolt = [&] { roundRectPath(cr, -5, -19, 10, 6, 2); };
    paintPart(cr, bolt, kFrame, kFrameShade, -1, -1, 0.8);
}

// The trampoline's board sits at y 140 of its 140 x 200 frame (the height the cow lands on);
// `press` pushes the mat down (1) or lets it bulge up (negative).
void drawTrampoline(cairo_t* cr, double press)
{
    const double cx = 70;
    // The whole ring moves with the mat while the feet stay at y 197, so the legs shorten under
    // load. A press of 1 gives 149, and -0.3 gives 137.3.
    const double cy = 140 + press * 9;
    const double rx = 62;
    const double ry = 15;
    // Legs down to the ground.
    for (double lx : {20.0, 120.0, 70.0}) {
        // The middle leg starts at the ring's front rim and stands straight; the outer two start
        // near its centre line and splay out by 6. The middle one comes last in the list so that
        // it is painted in front.
        double top = lx == 70 ? cy + ry : cy + 4;
        double x1 = lx + (lx < 70 ? -6 : lx > 70 ? 6 : 0);
        auto leg = [&] { polygonPath(cr, {{lx - 4, top}, {lx + 4, top}, {x1 + 5, 197}, {x1 - 5, 197}}); };
        paintPart(cr, leg, kBar, kBarShade, -1.5, 0);
        auto foot = [&] { roundRectPath(cr, x1 - 8, 192, 16, 6, 3); };
        paintPart(cr, foot, Rgb{0.3, 0.28, 0.3}, Rgb{0.18, 0.16, 0.18}, -1, -1, 0.8);
    }
    // Frame ring: back half first.
    auto ringBack = [&] {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Squashes a circle into the ring's ellipse. Cairo transforms points as they are added, so
        // restoring before the stroke keeps the outline equally thick all round.
        cairo_scale(cr, 1, ry / rx);
        cairo_arc(cr, 0, 0, rx, kPi, 2 * kPi);
        cairo_arc_negative(cr, 0, 0, rx - 8, 2 * kPi, kPi);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    paintPart(cr, ringBack, kPadShade, darker(kPadShade, 0.2), 0, 0, 0.9);
    // The mat, sagging with the press.
    double sag = std::max(0.0, press) * 10;
    auto mat = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - rx + 12, cy);
        cairo_curve_to(cr, cx - rx + 12, cy - ry + 6 + sag * 0.3, cx + rx - 12, cy - ry + 6 + sag * 0.3, cx + rx - 12, cy);
        // The curve reaches three quarters of the way to its control points: 8.25 below the centre
        // at rest, and 15.75 at full press.
        cairo_curve_to(cr, cx + rx - 14, cy + ry - 4 + sag, cx - rx + 14, cy + ry - 4 + sag, cx - rx + 12, cy);
        cairo_close_path(cr);
    };
    paintPart(cr, mat, kMat, kMatShade, 2, 3, 0.8);
    highlight(cr, cx - 14, cy - 3 + sag * 0.4, 18, 2.5, lighter(kMat, 0.5), 0.7);
    // Springs from the ring to the mat's edge.
    for (int i = 0; i < 12; ++i) {
        double a = 2 * kPi * i / 12;
        Pt outer{cx + std::cos(a) * (rx - 4), cy + std::sin(a) * (ry - 1)};
        // Front springs follow the sag more than back ones, 5 units against 1.5 at full press, in
        // step with the two edges of the mat.
        Pt inner{cx + std::cos(a) * (rx - 13), cy + std::sin(a) * (ry - 5) + (std::sin(a) > 0 ? sag * 0.5 : sag * 0.15)};
        limb(cr, {outer, inner}, 2.5, kSpring, 0.6);
    }
    // Front half of the padded ring over everything.
    auto ringFront = [&] {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, ry / rx);
        cairo_arc(cr, 0, 0, rx, 0, kPi);
        cairo_arc_negative(cr, 0, 0, rx - 8, kPi, 0);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    paintPart(cr, ringFront, kPad, kPadShade, 0, -2.5);
    // A skirt of the pad's side below the ring.
    auto skirt = [&] {
        // Runs along the ring's lower rim from right to left, drops 6 units and returns along the
        // same curve, giving a band of even height.
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, ry / rx);
        cairo_arc(cr, 0, 0, rx, 0, kPi);
        cairo_restore(cr);
        cairo_line_to(cr, cx - rx, cy + 6);
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 6);
        cairo_scale(cr, 1, ry / rx);
        cairo_arc_negative(cr, 0, 0, rx, kPi, 0);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    paintPart(cr, skirt, kPadShade, darker(kPadShade, 0.25), 0, -2);
    // Stripes on the skirt.
    for (int i = 1; i < 6; ++i) {
        double x = cx - rx + i * (2 * rx / 6);
        // Height of the ellipse at this x, so that each stripe starts just under the rim: 15 in
        // the middle, about 11.2 for the first and last. The clamp keeps rounding from putting a
        // negative number under the root.
        double dy = ry * std::sqrt(std::max(0.0, 1 - std::pow((x - cx) / rx, 2)));
        cairo_new_path(cr);
        cairo_move_to(cr, x, cy + dy + 1);
        cairo_line_to(cr, x, cy + dy + 5);
        cairo_set_line_width(cr, 3);
        setColor(cr, palette::kWhite, 0.85);
        cairo_stroke(cr);
    }
}

void drawJumperPart(cairo_t* cr)
{
    // A loose coil spring.
    cairo_translate(cr, 32, 32);
    cairo_rotate(cr, deg(-30));
    std::vector<Pt> coil;
    for (int i = 0; i <= 48; ++i) {
        double t = i / 48.0;
        // Four waves over 48 steps, so 12 points per turn, which is enough for a smooth curve.
        coil.push_back({-16 + 32 * t, 6 * std::sin(t * 2 * kPi * 4)});
    }
    cairo_new_path(cr);
    limbOutline(cr, coil, 2.6, 0.7);
    limbFill(cr, coil, 2.6, kSpring);
}

} // namespace

void addCageAndJumperArt(FrameArtList& out)
{
    addFrame(out, "cage1.png", 110, 120, drawCage);
    addFrame(out, "cage_part.png", 64, 64, drawCagePart);
    const double presses[3] = {0.0, 1.0, -0.3};
    // The frames are numbered from 1: at rest, fully pressed, rebounding. Each callback holds its
    // own copy of the press value and so does not depend on the loop.
    for (int i = 0; i < 3; ++i) {
        double press = presses[i];
        addFrame(out, frameName("trampoline_", i + 1), 140, 200, [press](cairo_t* cr) { drawTrampoline(cr, press); });
    }
    addFrame(out, "jumper_part.png", 64, 64, drawJumperPart);
}

} // namespace assetgen::art
