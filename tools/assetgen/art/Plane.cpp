// The farmer's little biplane (flying right), with the propeller spinning.

#include "tools/assetgen/art/Plane.h"

#include "tools/assetgen/art/Farmer.h"

#include <cmath>

namespace assetgen::art {

namespace {

const Rgb kBody = palette::kTractorRed;
const Rgb kBodyShade{0.66, 0.12, 0.10};
const Rgb kWing{0.98, 0.84, 0.30};
const Rgb kWingShade{0.84, 0.62, 0.14};
const Rgb kMetal = palette::kMetal;
const Rgb kMetalShade{0.48, 0.50, 0.56};
const Rgb kScarf{0.95, 0.95, 0.92};

// The shape reaches depth above y and thick below it: the upper wing, with y 20, thick 5 and depth
// 6, covers y 14 to 25. The right end bulges up to 4 units past x1 in its control points, so leave
// some room there.
void wing(cairo_t* cr, double x0, double x1, double y, double thick, double depth)
{
    // Seen slightly from above: a thin top face and the leading edge.
    auto top = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x0 + 6, y - depth);
        cairo_line_to(cr, x1 - 4, y - depth);
        cairo_curve_to(cr, x1 + 2, y - depth, x1 + 4, y, x1, y + thick);
        cairo_line_to(cr, x0 + 2, y + thick);
        cairo_curve_to(cr, x0 - 3, y + thick, x0 - 2, y - depth, x0 + 6, y - depth);
        cairo_close_path(cr);
    };
    paintPart(cr, top, kWing, kWingShade, -2, -2.5);
    highlight(cr, (x0 + x1) / 2 - 6, y - depth * 0.5, (x1 - x0) * 0.32, 1.4, lighter(kWing, 0.6), 0.9);
    // Ribs.
    cairo_set_line_width(cr, 1.2);
    setColor(cr, kWingShade);
    // Ribs stand 12 apart and stop 6 short of the right end. From 108 to 166 that gives x = 120,
    // 132, 144 and 156.
    for (double x = x0 + 12; x < x1 - 6; x += 12) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - depth + 1.5);
        cairo_line_to(cr, x - 1, y + thick - 1.5);
        cairo_stroke(cr);
    }
}

// Everything is drawn relative to the hub. The blade turns in a plane seen from the side, so spin
// changes its visible length and width and not its slope on screen.
void propeller(cairo_t* cr, Pt hub, double spin)
{
    // Motion blur disc, then one blade at its angle (seen edge-on from the side).
    cairo_save(cr);
    cairo_translate(cr, hub.x, hub.y);
    ellipsePath(cr, 2, 0, 5, 34);
    setColor(cr, palette::kWhite, 0.35);
    cairo_fill(cr);
    // cairo_fill consumed the path, so the ellipse is built again for its rim.
    ellipsePath(cr, 2, 0, 5, 34);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, palette::kWhite, 0.7);
    cairo_stroke(cr);
    // Half the blade's visible length: 32 when upright, 16 at 60 degrees and nothing at 90. It
    // turns negative past 90, hence the fabs where the rectangle is built.
    double len = 32 * std::cos(spin);
    // The blade looks broader as it swings towards the viewer, from 3.5 upright to 6 at a quarter
    // turn.
    double width = 3.5 + 2.5 * std::fabs(std::sin(spin));
    auto blade = [&] { roundRectPath(cr, -width / 2 + 2, -std::fabs(len), width, 2 * std::fabs(len), width / 2); };
    paintPart(cr, blade, palette::kWood, palette::kWoodShade, -1, -1, 0.8);
    // Drawn after the blade so that it covers the blade's middle.
    auto cone = [&] { ellipsePath(cr, 3, 0, 6, 7); };
    paintPart(cr, cone, kMetal, kMetalShade, -1.5, -1.5, 0.9);
    cairo_restore(cr);
}

} // namespace

// Paints from back to front, so the order of the blocks decides what hides what: scarf and tail
// first, then lower wing, fuselage, farmer, upper wing, his arm and at last the propeller. Moving
// a block changes the overlaps.
void drawPlane(cairo_t* cr, double phase)
{
    // One full turn per loop, so whatever sways with sin(w) or cos(w) ends where it began.
    double w = 2 * kPi * phase;
    // Scarf streaming back from the farmer's neck.
    {
        double wave = std::sin(w);
        // The first point stays fixed at the neck while the others move by turns down and up. At
        // phase 0.25 their y values are 43, 35 and 40.
        std::vector<Pt> pts{{94, 44}, {78, 40 + 3 * wave}, {62, 38 - 3 * wave}, {48, 36 + 4 * wave}};
        limb(cr, pts, 6, kScarf);
        // The loose end starts with the same 38 - 3 * wave as the main strip's third point, so the
        // two stay joined as they flap.
        limb(cr, {{60, 38 - 3 * wave}, {50, 44 + 2 * wave}}, 5, kScarf);
    }
    // Tail fin and stabiliser.
    auto fin = [&] { blobPath(cr, {{18, 58}, {14, 36}, {22, 24}, {34, 30}, {42, 56}}, 0.6); };
    paintPart(cr, fin, kBody, kBodyShade, -2, -2);
    fillFlat(cr, [&] { polygonPath(cr, {{17, 40}, {34, 38}, {37, 45}, {18, 47}}); }, palette::kWhite);
    // The white band was painted over the fin without a clip, so the outline is stroked again on
    // top.
    strokeOutline(cr, fin);
    auto stab = [&] { roundRectPath(cr, 8, 56, 38, 7, 3.5); };
    paintPart(cr, stab, kWing, kWingShade, -1.5, -1.5);

    // Lower wing behind the fuselage, struts, undercarriage.
    wing(cr, 104, 158, 86, 5, 5);
    limb(cr, {{124, 80}, {118, 104}}, 3.5, kMetalShade);
    limb(cr, {{136, 80}, {130, 104}}, 3.5, kMetalShade);
    // Covers the lower ends of both legs, which stop at (118, 104) and (130, 104), well inside the
    // tyre's radius of 9.
    auto tyre = [&] { circlePath(cr, 124, 106, 9); };
    paintPart(cr, tyre, Rgb{0.22, 0.21, 0.24}, Rgb{0.12, 0.12, 0.14}, -1.5, -1.5);
    circlePath(cr, 124, 106, 3.5);
    setColor(cr, kWing);
    cairo_fill(cr);

    // Fuselage.
    auto body = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 20, 54);
        cairo_curve_to(cr, 60, 48, 100, 44, 150, 46);
        cairo_curve_to(cr, 166, 47, 170, 56, 170, 64);
        cairo_curve_to(cr, 170, 74, 164, 82, 148, 82);
        cairo_curve_to(cr, 100, 84, 60, 74, 20, 64);
        cairo_curve_to(cr, 14, 62, 14, 56, 20, 54);
        cairo_close_path(cr);
    };
    fillShaded(cr, body, kBody, kBodyShade, -3, -5);
    withClip(cr, body, [&] {
        // White stripe and a cream cowling.
        fillFlat(cr, [&] { polygonPath(cr, {{20, 60}, {150, 62}, {150, 67}, {20, 65}}); }, palette::kWhite);
        // The rectangle is larger than the nose on purpose: it runs to x 176 while the body ends
        // at 170, and the clip trims it to the curve.
        fillFlat(cr, [&] { roundRectPath(cr, 146, 40, 30, 50, 6); }, kMetal);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, kMetalShade);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 152 + i * 5, 46);
            cairo_line_to(cr, 152 + i * 5, 82);
            cairo_stroke(cr);
        }
        highlight(cr, 100, 50, 34, 2.2, Rgb{1.0, 0.55, 0.48}, 0.8, deg(-2));
    });
    // Comes after the clipped details because they would cover the inner half of the line.
    strokeOutline(cr, body);

    // The farmer in the open cockpit behind the upper wing.
    FarmerPose f;
    // The mouth moves between 0.6 and 1.0 and the hat between 0 and 2, in step with each other.
    f.mouthOpen = 0.8 + 0.2 * std::sin(w);
    f.anger = 0.8;
    f.look = {0.8, 0.2};
    f.hatLift = 1.0 + std::sin(w);
    cairo_save(cr);
    cairo_translate(cr, 88, 31);
    cairo_scale(cr, 0.56, 0.56);
    drawFarmerHead(cr, f);
    cairo_restore(cr);
    // Painted over the head so that he appears to sit down inside the cockpit.
    auto rim = [&] { roundRectPath(cr, 70, 44, 40, 7, 3.5); };
    paintPart(cr, rim, Rgb{0.36, 0.24, 0.16}, Rgb{0.24, 0.15, 0.10}, -1, -1, 0.9);

    // Upper wing with its struts down to the fuselage.
    limb(cr, {{124, 22}, {126, 48}}, 3.5, kMetalShade);
    limb(cr, {{150, 22}, {152, 50}}, 3.5, kMetalShade);
    // Follows its struts because their top ends at y 22 lie under the wing.
    wing(cr, 108, 166, 20, 5, 6);

    // His arm over the wing, shaking the pitchfork.
    Pt shoulder{94, 44};
    // The hand makes one small circle of radius 2 about (114, 27) per loop: (114, 29) at phase 0,
    // (116, 27) at phase 0.25.
    Pt hand{114 + 2 * std::sin(w), 27 + 2 * std::cos(w)};
    const double s = 0.56;
    cairo_save(cr);
    cairo_translate(cr, shoulder.x, shoulder.y);
    cairo_scale(cr, s, s);
    // The context now has its origin at the shoulder and is scaled by s, so the hand must be
    // brought into those units. At phase 0 the offset (20, -15) becomes about (35.7, -26.8), which
    // lands on the hand again once scaled.
    Pt h = (hand - shoulder) * (1 / s);
    // Both ends are fixed offsets from the hand, so the fork moves without turning. The arm
    // follows, to lie over the shaft.
    drawPitchfork(cr, h + Pt{-46, 26}, h + Pt{86, -22});
    drawFarmerArm(cr, {0, 0}, h, -1, false);
    cairo_restore(cr);

    // Half a turn per loop is enough, since a blade with two equal ends looks the same after 180
    // degrees.
    propeller(cr, {172, 64}, kPi * phase);
}

void addPlaneArt(FrameArtList& out)
{
    addAnimation(out, "farmer_fly_", 6, 200, 120, [](cairo_t* cr, double phase, int) { drawPlane(cr, phase); });
}

} // namespace assetgen::art
