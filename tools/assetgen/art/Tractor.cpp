// The red tractor and the farmer driving it, in the drive frame's coordinates.

#include "tools/assetgen/art/Farmer.h"
#include "tools/assetgen/art/Tractor.h"

#include <cmath>

namespace assetgen::art {

namespace {

const Rgb kRed = palette::kTractorRed;
const Rgb kRedShade{0.66, 0.12, 0.10};
const Rgb kRedLight{1.0, 0.50, 0.40};
const Rgb kTyre{0.22, 0.21, 0.24};
const Rgb kTyreShade{0.13, 0.12, 0.15};
const Rgb kRim{0.98, 0.80, 0.22};
const Rgb kRimShade{0.84, 0.58, 0.10};
const Rgb kIron{0.42, 0.43, 0.47};
const Rgb kIronShade{0.28, 0.29, 0.33};
const Rgb kSeat{0.25, 0.22, 0.24};

} // namespace

// turn moves the lugs, grooves and bolts, while the shading and the glint stay put because the
// light does not turn with the wheel. Sizes scale with r, and the std::max floors keep thin
// details visible on the small front wheel.
void drawWheel(cairo_t* cr, Pt c, double r, double turn, int lugs, int bolts)
{
    // Tyre with chunky lugs around it.
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    auto tyre = [&] {
        cairo_new_sub_path(cr);
        // Each lug has a low and a high segment of three steps each. With 12 lugs that is 72 steps
        // of 5 degrees, so the radius changes every 15 degrees.
        int n = lugs * 2;
        // The last step comes back to the first angle. As n is even it also falls on a low
        // segment, so the outline closes without a notch.
        for (int i = 0; i <= n * 3; ++i) {
            double a = turn + 2 * kPi * i / (n * 3);
            int seg = (i / 3) % 2;
            double rr = seg ? r : r - r * 0.07;
            Pt p{std::cos(a) * rr, std::sin(a) * rr};
            if (i == 0)
                cairo_move_to(cr, p.x, p.y);
            else
                cairo_line_to(cr, p.x, p.y);
        }
        cairo_close_path(cr);
    };
    paintPart(cr, tyre, kTyre, kTyreShade, -r * 0.06, -r * 0.08);
    // Tread grooves.
    cairo_set_line_width(cr, std::max(1.5, r * 0.035));
    setColor(cr, kTyreShade);
    for (int i = 0; i < lugs; ++i) {
        double a = turn + 2 * kPi * i / lugs;
        cairo_new_path(cr);
        cairo_move_to(cr, std::cos(a) * r * 0.72, std::sin(a) * r * 0.72);
        // The outer end is 0.12 radians ahead of the inner one, which slants the groove. It stays
        // between the rim at 0.56 r and the lug bases at 0.93 r.
        cairo_line_to(cr, std::cos(a + 0.12) * r * 0.88, std::sin(a + 0.12) * r * 0.88);
        cairo_stroke(cr);
    }
    // Rim.
    auto rim = [&] { circlePath(cr, 0, 0, r * 0.56); };
    paintPart(cr, rim, kRim, kRimShade, -r * 0.05, -r * 0.06);
    circlePath(cr, 0, 0, r * 0.42);
    setColor(cr, kRimShade);
    cairo_set_line_width(cr, std::max(1.2, r * 0.03));
    cairo_stroke(cr);
    // Hub and bolts.
    auto hub = [&] { circlePath(cr, 0, 0, r * 0.2); };
    paintPart(cr, hub, kRed, kRedShade, -r * 0.03, -r * 0.03, 0.8);
    for (int i = 0; i < bolts; ++i) {
        double a = turn + 2 * kPi * i / bolts;
        // The bolts sit between the hub at 0.2 r and the ring at 0.42 r. For r = 31 the scaled
        // size would be 1.24, so the floor of 1.4 applies.
        circlePath(cr, std::cos(a) * r * 0.31, std::sin(a) * r * 0.31, std::max(1.4, r * 0.04));
        setColor(cr, palette::kOutline);
        cairo_fill(cr);
    }
    highlight(cr, -r * 0.22, -r * 0.3, r * 0.14, r * 0.06, palette::kCoinLight, 0.9, deg(-35));
    cairo_restore(cr);
}

// top and bottom bound the pipe and its collar, with the pipe itself starting 6 below top. flap 0
// lays the cap flat and 1 opens it by 40 degrees.
void drawExhaust(cairo_t* cr, double x, double top, double bottom, double flap)
{
    auto pipe = [&] { roundRectPath(cr, x - 5.5, top + 6, 11, bottom - top - 6, 3); };
    paintPart(cr, pipe, kIron, kIronShade, -2, 0);
    highlight(cr, x - 2.5, (top + bottom) / 2, 1.2, (bottom - top) * 0.35, lighter(kIron, 0.6), 0.8);
    // Collar and the hinged rain cap.
    auto collar = [&] { roundRectPath(cr, x - 8, top + 4, 16, 7, 2); };
    paintPart(cr, collar, kIronShade, darker(kIronShade, 0.3), -1, -1, 0.9);
    cairo_save(cr);
    // Moves the origin to the collar's upper left corner, so the cap turns about that hinge. The
    // negative angle lifts its right end, as y points down.
    cairo_translate(cr, x - 8, top + 4);
    cairo_rotate(cr, -flap * deg(40));
    auto cap = [&] { roundRectPath(cr, 0, -4, 17, 4, 1.5); };
    paintPart(cr, cap, kIron, kIronShade, -1, -1, 0.9);
    cairo_restore(cr);
}

// Paints what belongs behind the driver. The bounce b is added to the body parts but not to the
// wheels, so the tractor rocks while its tyres stay on the ground.
void drawTractorRear(cairo_t* cr, const TractorPose& t)
{
    double b = t.bounce;
    // Far front wheel peeking out behind.
    cairo_save(cr);
    setColor(cr, kTyreShade);
    // Set 8 to the right of and 4 above the near front wheel, so just a strip of it stays visible
    // once that wheel is painted.
    circlePath(cr, 246, 233, 28);
    cairo_fill(cr);
    cairo_restore(cr);

    drawExhaust(cr, 209, 38 + b, 172 + b, t.stackFlap);

    // Chassis beam under the hood.
    auto chassis = [&] { polygonPath(cr, {{104, 194 + b}, {284, 196 + b}, {282, 222 + b}, {122, 226 + b}}); };
    paintPart(cr, chassis, kIron, kIronShade, -3, -3);
    // Engine block with cylinders under the hood.
    auto engine = [&] { roundRectPath(cr, 156, 204 + b, 108, 24, 5); };
    paintPart(cr, engine, kIron, kIronShade, -3, -3);
    for (int i = 0; i < 4; ++i) {
        auto fin = [&] { roundRectPath(cr, 166 + i * 24, 208 + b, 14, 16, 3); };
        paintPart(cr, fin, lighter(kIron, 0.2), kIronShade, -1.5, -1.5, 0.7);
    }

    // The big rear wheel with its mudguard.
    drawWheel(cr, {72, 206}, 62, t.wheelTurn, 12, 8);
    auto fender = [&] {
        cairo_new_sub_path(cr);
        // The outer arc runs over the top from left to right and the inner one returns, making a
        // band 10 thick. The inner radius of 59 is less than the tyre's 62, so the guard overlaps
        // the tread and follows the bounce over a wheel that does not.
        cairo_arc(cr, 72, 206 + b, 69, deg(185), deg(350));
        cairo_arc_negative(cr, 72, 206 + b, 59, deg(350), deg(185));
        cairo_close_path(cr);
    };
    paintPart(cr, fender, kRed, kRedShade, -3, -4);
    highlight(cr, 40, 143 + b, 16, 2.5, kRedLight, 0.8, deg(-18));

    // Seat on its spring post.
    limb(cr, {{92, 180 + b}, {92, 152 + b}}, 7, kIron);
    auto seatPan = [&] { roundRectPath(cr, 60, 144 + b, 56, 12, 6); };
    paintPart(cr, seatPan, kSeat, darker(kSeat, 0.4), -2, -2);
    auto back = [&] { roundRectPath(cr, 54, 104 + b, 14, 48, 6); };
    paintPart(cr, back, kSeat, darker(kSeat, 0.4), -2, -2);
    highlight(cr, 59, 116 + b, 2, 8, lighter(kSeat, 0.4), 0.9);
}

// Paints what belongs in front of the driver, so it has to run after his body; the hood then
// covers his lower legs.
void drawTractorFront(cairo_t* cr, const TractorPose& t)
{
    double b = t.bounce;
    // Hood: top face (three-quarter view) and side.
    auto hood = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 138, 176 + b);
        cairo_line_to(cr, 142, 166 + b);
        cairo_line_to(cr, 274, 164 + b);
        cairo_curve_to(cr, 288, 164 + b, 294, 172 + b, 294, 184 + b);
        cairo_line_to(cr, 292, 212 + b);
        cairo_line_to(cr, 138, 214 + b);
        cairo_close_path(cr);
    };
    paintPart(cr, hood, kRed, kRedShade, -4, -5);
    // Top face band.
    fillFlat(cr, [&] { polygonPath(cr, {{143, 167 + b}, {274, 165 + b}, {284, 168 + b}, {284, 174 + b}, {141, 176 + b}}); },
             kRedLight, 0.75);
    // Yellow stripe and vents on the side.
    fillFlat(cr, [&] { polygonPath(cr, {{146, 184 + b}, {282, 183 + b}, {282, 189 + b}, {146, 190 + b}}); },
             palette::kCoinGold);
    // Vents start at x 160, 178, 196 and 214, so the last ends at 225, well short of the grille.
    for (int i = 0; i < 4; ++i) {
        auto vent = [&] { roundRectPath(cr, 160 + i * 18, 196 + b, 11, 11, 2.5); };
        fillFlat(cr, vent, kRedShade);
        strokeOutline(cr, vent, 0.6);
    }
    // The bands were filled over the hood without a clip, so its outline is stroked again above
    // them.
    strokeOutline(cr, hood);
    // Grille at the front.
    auto grille = [&] { roundRectPath(cr, 283, 172 + b, 12, 40, 4); };
    paintPart(cr, grille, kIron, kIronShade, -1.5, -1.5);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, kIronShade);
    for (int i = 0; i < 5; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, 285, 178 + i * 7 + b);
        cairo_line_to(cr, 293, 178 + i * 7 + b);
        cairo_stroke(cr);
    }
    // Headlight on the hood's front.
    limb(cr, {{278, 164 + b}, {280, 156 + b}}, 4, kIron);
    auto lamp = [&] { ellipsePath(cr, 283, 152 + b, 8, 7); };
    paintPart(cr, lamp, kRed, kRedShade, -1.5, -1.5);
    auto glass = [&] { ellipsePath(cr, 288, 152 + b, 3.5, 5.5); };
    paintPart(cr, glass, Rgb{1.0, 0.96, 0.6}, Rgb{0.95, 0.8, 0.3}, -1, -1, 0.7);

    // Steering column and wheel.
    limb(cr, {{160, 168 + b}, {150, 134 + b}}, 5, kIron);
    cairo_save(cr);
    cairo_translate(cr, 149, 130 + b);
    cairo_rotate(cr, deg(-20));
    // A narrow ellipse, since the wheel is seen almost edge-on. It is stroked twice, first wide in
    // the outline colour and then narrower in the seat colour, which leaves a border inside and
    // outside the ring. cairo_stroke clears the path, hence the second ellipse.
    ellipsePath(cr, 0, 0, 5, 17);
    cairo_set_line_width(cr, 4.5 + 2 * outlineWidth(cr));
    setColor(cr, palette::kOutline);
    cairo_stroke(cr);
    ellipsePath(cr, 0, 0, 5, 17);
    cairo_set_line_width(cr, 4.5);
    setColor(cr, kSeat);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Front wheel.
    drawWheel(cr, {238, 237}, 31, t.wheelTurn * 2, 8, 4);
    auto guard = [&] {
        cairo_new_sub_path(cr);
        // Takes only half of the bounce, so it moves less than the hood but more than the wheel,
        // which does not move at all.
        cairo_arc(cr, 238, 236 + b * 0.5, 38, deg(195), deg(345));
        cairo_arc_negative(cr, 238, 236 + b * 0.5, 32, deg(345), deg(195));
        cairo_close_path(cr);
    };
    paintPart(cr, guard, kRed, kRedShade, -2, -3, 0.9);
}

// Layers the scene: rear of the tractor, far arm, legs, body, head, front of the tractor, then
// fork and near arm. The farmer's pose is given for a tractor at rest, and its points are shifted
// here by the tractor's bounce.
void drawFarmerOnTractor(cairo_t* cr, const FarmerPose& farmer, const TractorPose& tractor)
{
    drawTractorRear(cr, tractor);
    // Works on a copy so that the caller's pose stays unshifted and can be used again for another
    // frame.
    FarmerPose f = farmer;
    f.seat = farmer.seat + Pt{0, tractor.bounce};
    f.nearHand = farmer.nearHand + Pt{0, tractor.bounce};
    f.farHand = farmer.farHand + Pt{0, tractor.bounce};
    f.forkButt = farmer.forkButt + Pt{0, tractor.bounce};
    f.forkTip = farmer.forkTip + Pt{0, tractor.bounce};

    // Shoulders follow the torso's lean.
    Pt seat = f.seat + Pt{0, f.bounce};
    // Turns an offset about the seat by the lean. With no lean the near shoulder is 2 to the right
    // of the seat and 54 above it.
    auto toWorld = [&](Pt local) { return seat + rotated(local, f.lean); };
    Pt farShoulder = toWorld({14, -56});
    Pt nearShoulder = toWorld({2, -54});
    Pt neck = toWorld({6, -62});

    // Far arm behind the body.
    drawFarmerArm(cr, farShoulder, f.farHand, 1, true);
    // Thigh going forward to the pedals (the hood hides the rest).
    if (f.showLegs) {
        // Measured from the seat without the lean, so the legs stay in place when the torso tips.
        Pt knee = seat + Pt{44, 4};
        limb(cr, {seat + Pt{4, -6}, knee}, 22, palette::kDenim);
        limb(cr, {knee, knee + Pt{8, 30}}, 18, palette::kDenim);
    }
    drawFarmerBody(cr, f);
    cairo_save(cr);
    // Swings the head about the neck, so a nod moves it as well as turning it. Half of the torso's
    // lean is added to the rotation below.
    Pt headAt = neck + rotated({6, -27}, f.headTilt);
    cairo_translate(cr, headAt.x, headAt.y);
    cairo_rotate(cr, f.headTilt + f.lean * 0.5);
    cairo_scale(cr, 1.16, 1.16);
    drawFarmerHead(cr, f);
    cairo_restore(cr);

    drawTractorFront(cr, tractor);

    // Comes after the hood so the fork passes in front of it, and before the near arm so that arm
    // lies over the shaft.
    drawPitchfork(cr, f.forkButt, f.forkTip);
    drawFarmerArm(cr, nearShoulder, f.nearHand, 1, false);
    // The far arm was painted before the body, so its hand ends up beneath the fork. Painting a
    // fist again on top makes it close round the shaft.
    if (f.farHandOnFork) {
        auto fist = [&] { ellipsePath(cr, f.farHand.x, f.farHand.y, 8, 7); };
        paintPart(cr, fist, palette::kSkin, Rgb{0.90, 0.62, 0.48}, -2, -2, 0.9);
    }
}

} // namespace assetgen::art
