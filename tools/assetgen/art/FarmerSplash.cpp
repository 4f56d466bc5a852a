// The main menu's farmer: his tractor seen from the front, coming at the viewer behind the cow,
// the farmer shaking his pitchfork. The exhaust stack's mouth is at (65, 157) of the 380 x 380
// frame (65, 223 from the bottom-left), where the menu puts the tractor's smoke.

#include "tools/assetgen/art/Farmer.h"
#include "tools/assetgen/art/Tractor.h"

#include <cmath>

namespace assetgen::art {

namespace {

constexpr int kSize = 380;

const Rgb kRed = palette::kTractorRed;
const Rgb kRedShade{0.66, 0.12, 0.10};
const Rgb kRedLight{1.0, 0.50, 0.40};
const Rgb kTyre{0.22, 0.21, 0.24};
const Rgb kTyreShade{0.13, 0.12, 0.15};
const Rgb kChrome{0.82, 0.85, 0.90};
const Rgb kChromeShade{0.55, 0.58, 0.64};

// A tyre seen from the front: a tall rounded block with chevron treads scrolling down.
void frontTyre(cairo_t* cr, double x, double y, double w, double h, double scroll)
{
    auto tyre = [&] { roundRectPath(cr, x, y, w, h, w * 0.35); };
    fillShaded(cr, tyre, kTyre, kTyreShade, -w * 0.08, -3);
    withClip(cr, tyre, [&] {
        double period = w * 0.42;
        cairo_set_line_width(cr, w * 0.13);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        setColor(cr, kTyreShade);
        for (double ty = y - period + std::fmod(scroll, 1.0) * period; ty < y + h + period; ty += period) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + w * 0.1, ty - w * 0.12);
            cairo_line_to(cr, x + w * 0.5, ty + w * 0.12);
            cairo_line_to(cr, x + w * 0.9, ty - w * 0.12);
            cairo_stroke(cr);
        }
        // Roundness: darker at the sides.
        cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.08);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.4);
        cairo_rectangle(cr, x, y, w, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    strokeOutline(cr, tyre);
}

void frontFender(cairo_t* cr, double x, double y, double w, double b)
{
    auto fender = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, y + 26 + b);
        cairo_curve_to(cr, x, y + 4 + b, x + 10, y + b, x + w / 2, y + b);
        cairo_curve_to(cr, x + w - 10, y + b, x + w, y + 4 + b, x + w, y + 26 + b);
        cairo_line_to(cr, x + w - 10, y + 26 + b);
        cairo_curve_to(cr, x + w - 12, y + 14 + b, x + 12, y + 14 + b, x + 10, y + 26 + b);
        cairo_close_path(cr);
    };
    paintPart(cr, fender, kRed, kRedShade, -3, -4);
    highlight(cr, x + w * 0.4, y + 6 + b, w * 0.25, 2.5, kRedLight, 0.8);
}

void drawSplashFrame(cairo_t* cr, double phase)
{
    double w = 2 * kPi * phase;
    double b = 1.8 * std::sin(2 * w);

    // Rear wheels at the sides and their mudguards.
    frontTyre(cr, 14, 214 + b * 0.3, 84, 158, phase * 2);
    frontTyre(cr, 282, 214 + b * 0.3, 84, 158, phase * 2);

    // The farmer behind the hood.
    FarmerPose f;
    f.bounce = 2 * std::sin(2 * w - 0.8);
    f.mouthOpen = 0.75 + 0.25 * std::sin(w);
    f.anger = 0.9;
    f.look = {0.7, 0.25};
    f.hatLift = 3 * std::max(0.0, std::sin(2 * w - 1.4));
    cairo_save(cr);
    cairo_translate(cr, 190 - 92 * 1.45, 236 + b - 150 * 1.45);
    cairo_scale(cr, 1.45, 1.45);
    Pt seat{92, 150 + f.bounce};
    // Far arm raised behind his head, shaking the pitchfork.
    double shake = deg(6) * std::sin(w);
    Pt hand = seat + Pt{-46, -104} + Pt{3 * std::sin(w), 3 * std::cos(w)};
    Pt up = rotated({0, -1}, deg(-38) + shake);
    drawPitchfork(cr, hand - up * 46, hand + up * 56);
    drawFarmerArm(cr, seat + Pt{-10, -56}, hand, -1, true);
    drawFarmerBody(cr, f);
    cairo_save(cr);
    cairo_translate(cr, seat.x + 8, seat.y - 92);
    cairo_scale(cr, 1.12, 1.12);
    drawFarmerHead(cr, f);
    cairo_restore(cr);
    // Near hand on the steering wheel.
    drawFarmerArm(cr, seat + Pt{12, -54}, seat + Pt{22, -18}, 1, false);
    cairo_restore(cr);

    // Steering wheel behind the hood.
    ellipsePath(cr, 190, 204 + b, 34, 8);
    cairo_set_line_width(cr, 6 + 2 * outlineWidth(cr));
    setColor(cr, palette::kOutline);
    cairo_stroke(cr);
    ellipsePath(cr, 190, 204 + b, 34, 8);
    cairo_set_line_width(cr, 6);
    setColor(cr, Rgb{0.25, 0.22, 0.24});
    cairo_stroke(cr);

    frontFender(cr, 6, 196, 100, b);
    frontFender(cr, 274, 196, 100, b);
    drawExhaust(cr, 65, 157 + b, 208 + b, 0.5 + 0.5 * std::sin(2 * w));

    // Hood, grille and headlights.
    auto hood = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 124, 344 + b);
        cairo_line_to(cr, 124, 226 + b);
        cairo_curve_to(cr, 124, 206 + b, 140, 200 + b, 160, 200 + b);
        cairo_line_to(cr, 220, 200 + b);
        cairo_curve_to(cr, 240, 200 + b, 256, 206 + b, 256, 226 + b);
        cairo_line_to(cr, 256, 344 + b);
        cairo_close_path(cr);
    };
    paintPart(cr, hood, kRed, kRedShade, -5, -6);
    highlight(cr, 170, 210 + b, 30, 4, kRedLight, 0.85);
    auto grille = [&] { roundRectPath(cr, 146, 230 + b, 88, 96, 12); };
    paintPart(cr, grille, kChrome, kChromeShade, -3, -3);
    withClip(cr, grille, [&] {
        cairo_set_line_width(cr, 3);
        setColor(cr, kChromeShade);
        for (double x = 156; x < 234; x += 11) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, 236 + b);
            cairo_line_to(cr, x, 322 + b);
            cairo_stroke(cr);
        }
        highlight(cr, 168, 246 + b, 10, 4, palette::kWhite, 0.8, deg(-20));
    });
    strokeOutline(cr, grille);
    for (double hx : {136.0, 244.0}) {
        auto lamp = [&] { circlePath(cr, hx, 214 + b, 15); };
        paintPart(cr, lamp, kChrome, kChromeShade, -2, -2);
        auto glass = [&] { circlePath(cr, hx, 214 + b, 10); };
        paintPart(cr, glass, Rgb{1.0, 0.96, 0.62}, Rgb{0.96, 0.80, 0.30}, -2, -2, 0.8);
        highlight(cr, hx - 3, 210 + b, 3.5, 2.5, palette::kWhite, 0.95);
    }

    // Front axle and the small front wheels.
    auto axle = [&] { roundRectPath(cr, 112, 330 + b * 0.6, 156, 14, 6); };
    paintPart(cr, axle, Rgb{0.42, 0.43, 0.47}, Rgb{0.28, 0.29, 0.33}, -2, -2);
    frontTyre(cr, 100, 306, 40, 68, phase * 4);
    frontTyre(cr, 240, 306, 40, 68, phase * 4);
}

} // namespace

void addFarmerSplashArt(FrameArtList& out)
{
    addAnimation(out, "farmer_splash_", 9, kSize, kSize, [](cairo_t* cr, double phase, int) {
        // A little smaller about the bottom centre, so the raised fork stays on the canvas.
        cairo_translate(cr, kSize / 2.0, kSize);
        cairo_scale(cr, 0.97, 0.97);
        cairo_translate(cr, -kSize / 2.0, -kSize);
        drawSplashFrame(cr, phase);
    });
}

} // namespace assetgen::art
