// Nibbet the squirrel: a bounding run with a big bushy tail, and sitting up with an acorn in
// the cage. 104 x 100 frames, feet on the bottom edge, facing right.

#include "tools/assetgen/art/Animals.h"

#include "tools/assetgen/art/Rig.h"

#include <cmath>

namespace assetgen::art {

namespace {

// The same size goes to both animations, so the sitting and running frames share one canvas.
constexpr int kW = 104;
constexpr int kH = 100;

const Rgb kFur{0.86, 0.50, 0.22};
const Rgb kFurShade{0.68, 0.36, 0.14};
const Rgb kFurLight{0.98, 0.70, 0.40};
const Rgb kBelly{0.99, 0.90, 0.74};
const Rgb kTail{0.90, 0.56, 0.26};
const Rgb kNut{0.66, 0.42, 0.20};
const Rgb kNutCap{0.48, 0.32, 0.16};

// A pose is plain data: nibbetRun and nibbetSit fill it and drawNibbet only reads it. Points are
// frame coordinates with y growing downwards, and index 0 of each foot pair is painted behind the
// body.
struct NibbetPose {
    Pt body{48, 70};
    double tilt = 0;
    double stretch = 1.0;
    Pt hindFoot[2];   // far, near (ankle points)
    Pt foreFoot[2];
    Pt head{72, 50};
    double headTilt = 0;
    double tailWave = 0; // -1..1
    double tailLift = 0; // 0 up high .. 1 streaming back
    double eyeOpen = 1.0;
    bool sitting = false;
    bool nibbling = false;
};

// Stretches a body-local point along x, then tilts it, then adds the body position, the same order
// as the transforms around the body outline, so limbs stay attached to it. Sitting, with body (56,
// 74) and no tilt, {-10, 4} lands on (46, 78).
Pt at(const NibbetPose& p, Pt l) { return p.body + rotated({l.x * p.stretch, l.y}, p.tilt); }

void tail(cairo_t* cr, const NibbetPose& p)
{
    // A big S-curled plume from the rump up over the back.
    Pt root = at(p, {-16, 0});
    // The wave factor grows from 0 at the first two points to 4 at the tip, so the tail swings
    // from a steady root. With no wave, the tip sits 2 right of and 52 above the root at lift 0,
    // and 16 left of and 28 above it at lift 1.
    double wv = p.tailWave;
    double lift = p.tailLift;
    std::vector<Pt> spine{root,
                          root + Pt{-14 - 6 * lift, -8 + 6 * lift},
                          root + Pt{-20 - 10 * lift + 2 * wv, -28 + 14 * lift},
                          root + Pt{-12 - 14 * lift + 3 * wv, -46 + 22 * lift},
                          root + Pt{2 - 18 * lift + 4 * wv, -52 + 24 * lift}};
    // One width per spine point; the loops index this by spine.size(), so both lists must grow
    // together.
    double widths[] = {10, 16, 20, 18, 12};
    double ow = outlineWidth(cr);
    setColor(cr, palette::kOutline);
    // Every dark circle and the dark limb go down before any fill. Outlining point by point would
    // leave dark arcs across the inside of the plume.
    for (size_t i = 0; i < spine.size(); ++i) {
        circlePath(cr, spine[i].x, spine[i].y, widths[i] / 2 + 2 + ow);
        cairo_fill(cr);
    }
    limbOutline(cr, spine, 14);
    for (size_t i = 0; i < spine.size(); ++i) {
        circlePath(cr, spine[i].x, spine[i].y, widths[i] / 2 + 2);
        setColor(cr, kTail);
        cairo_fill(cr);
    }
    limbFill(cr, spine, 14, kTail);
    // Fur streaks.
    cairo_save(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kFurLight, 0.9);
    // Starts at 1 and stops before the last point, so the root and the tip get no streak.
    for (size_t i = 1; i + 1 < spine.size(); ++i) {
        Pt a = spine[i];
        cairo_new_path(cr);
        cairo_move_to(cr, a.x - 4, a.y + 2);
        cairo_curve_to(cr, a.x - 1, a.y - 3, a.x + 2, a.y - 4, a.x + 5, a.y - 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The foot is centred 2 right of and 1 below the ankle. At width 9 it reaches 4.78 below the
// ankle, so an ankle at y 94 puts the sole near 98.8, which is why feet stand above 100.
void paw(cairo_t* cr, Pt from, Pt to, double width, bool far)
{
    limb(cr, {from, to}, width, far ? kFurShade : kFur);
    auto foot = [&] { ellipsePath(cr, to.x + 2, to.y + 1, width * 0.62, width * 0.42); };
    paintPart(cr, foot, far ? kFurShade : kFur, kFurShade, -1, -1, 0.9);
}

void acorn(cairo_t* cr, Pt c, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    auto nut = [&] { ellipsePath(cr, 0, 2, 5, 6.5); };
    paintPart(cr, nut, kNut, darker(kNut, 0.3), -1, -1, 0.9);
    auto cap = [&] { roundRectPath(cr, -6, -6, 12, 6, 3); };
    paintPart(cr, cap, kNutCap, darker(kNutCap, 0.3), -1, -1, 0.9);
    limb(cr, {{0, -6}, {1, -9}}, 1.5, kNutCap, 0.6);
    cairo_restore(cr);
}

// Paints back to front: tail, far legs, body, near hind leg, head, near fore paw. Each part covers
// the joint of the one before, so moving a call changes what hides what.
void drawNibbet(cairo_t* cr, const NibbetPose& p)
{
    fitTransform(cr, {52, 100}, 0.92, {4, 0});
    tail(cr, p);
    // Far legs.
    paw(cr, at(p, {-10, 8}), p.hindFoot[0], 9, true);
    // nibbetSit leaves foreFoot unset, so a sitting pose must not use those points here or below.
    if (!p.sitting)
        paw(cr, at(p, {14, 8}), p.foreFoot[0], 6, true);
    // Body.
    auto body = [&] {
        // Cairo fixes path points as they are added, so restoring afterwards keeps the stretched
        // shape but lets the outline be stroked at an even width.
        cairo_save(cr);
        cairo_translate(cr, p.body.x, p.body.y);
        cairo_rotate(cr, p.tilt);
        cairo_scale(cr, p.stretch, 1.0);
        if (p.sitting)
            blobPath(cr, {{-14, 10}, {-16, -6}, {-8, -20}, {6, -24}, {14, -12}, {14, 6}, {4, 16}, {-8, 16}});
        else
            blobPath(cr, {{-22, 2}, {-16, -10}, {0, -14}, {16, -12}, {24, -2}, {20, 10}, {4, 14}, {-14, 12}});
        cairo_restore(cr);
    };
    fillShaded(cr, body, kFur, kFurShade, -3, -4);
    // The belly is clipped to the body and the outline stroked last, so the pale patch can't spill
    // out or cover the line.
    withClip(cr, body, [&] {
        Pt b = at(p, p.sitting ? Pt{8, -2} : Pt{4, 12});
        ellipsePath(cr, b.x, b.y, p.sitting ? 9 : 16, p.sitting ? 13 : 6);
        setColor(cr, kBelly);
        cairo_fill(cr);
    });
    strokeOutline(cr, body);
    // Near legs: a big hind foot, a small fore paw.
    Pt thigh = at(p, {-10, 4});
    auto haunch = [&] { ellipsePath(cr, thigh.x, thigh.y, 9, 8); };
    paintPart(cr, haunch, kFur, kFurShade, -2, -2, 0.9);
    paw(cr, thigh, p.hindFoot[1], 8, false);

    // Head.
    cairo_save(cr);
    // From here to the matching restore, coordinates are relative to the head, so eye, nose and
    // teeth follow its tilt.
    cairo_translate(cr, p.head.x, p.head.y);
    cairo_rotate(cr, p.headTilt);
    auto ear = [&](double x, double a, bool far) {
        cairo_save(cr);
        cairo_translate(cr, x, -10);
        cairo_rotate(cr, a);
        auto e = [&] { blobPath(cr, {{-4, 2}, {-3, -8}, {0, -14}, {3, -8}, {4, 2}}); };
        paintPart(cr, e, far ? kFurShade : kFur, kFurShade, -1, -1, 0.9);
        cairo_restore(cr);
    };
    // The far ear is painted before the skull and the near one after it, so the skull hides the
    // base of only the far ear.
    ear(6, deg(18), true);
    auto head = [&] { blobPath(cr, {{-12, 0}, {-8, -11}, {4, -13}, {13, -5}, {18, 3}, {12, 10}, {0, 12}, {-10, 8}}); };
    paintPart(cr, head, kFur, kFurShade, -2.5, -3);
    ear(-4, deg(-10), false);
    // Cheek, nose, teeth.
    fillFlat(cr, [&] { ellipsePath(cr, 7, 6, 8, 5); }, kBelly);
    auto nose = [&] { ellipsePath(cr, 17.5, 2.5, 2.8, 2.2); };
    paintPart(cr, nose, Rgb{0.35, 0.2, 0.18}, Rgb{0.2, 0.1, 0.1}, -0.5, -0.5, 0.6);
    auto teeth = [&] { roundRectPath(cr, 11, 8, 5, 5, 1); };
    fillFlat(cr, teeth, palette::kWhite);
    strokeOutline(cr, teeth, 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 13.5, 8.5);
    cairo_line_to(cr, 13.5, 12.5);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, palette::kOutline);
    cairo_stroke(cr);
    EyeStyle es;
    // The lid takes the coat colour so that the closed eye of the nibbling pose matches the face.
    es.lid = kFur;
    es.pupilScale = 0.62;
    eye(cr, 3, -3, 5.5, 6.5, 0.5, 0.1, p.eyeOpen, es);
    softDot(cr, 2, 6, 3.5, Rgb{1.0, 0.5, 0.45}, 0.5, 0.2);
    cairo_restore(cr);

    if (p.sitting) {
        // Fore paws holding the acorn up to the mouth.
        Pt nutAt = p.nibbling ? p.head + Pt{12, 14} : p.head + Pt{10, 22};
        // The acorn goes before the paw so the paw overlaps it. Between the two sitting poses it
        // moves from (74, 66) to (76, 59), up to the mouth.
        acorn(cr, nutAt, deg(-15));
        paw(cr, at(p, {8, -14}), nutAt + Pt{-4, 2}, 5.5, false);
    } else {
        paw(cr, at(p, {14, 8}), p.foreFoot[1], 6, false);
    }
}

// Bounding run: the fore paws land, the hind feet swing past them, and the body stretches out
// again, one bound per loop.
NibbetPose nibbetRun(double phase)
{
    NibbetPose p;
    const double ground = 94;
    const double duty = 0.32;
    // The 8 is the frame count of the run animation and 10.5 the ground covered per frame: 0.32 *
    // 8 * 10.5 = 26.88. Change the frame count in addNibbetArt and this must change too.
    const double stride = duty * 8 * 10.5;
    double w = 2 * kPi * phase;
    // The second value offsets each foot within the loop. Feet of a pair are 0.06 apart, about
    // half a frame, and the fore pair is 0.46 from the hind pair.
    Pt h0 = gaitFoot(phase, 0.0, duty, stride, 10);
    Pt h1 = gaitFoot(phase, 0.06, duty, stride, 10);
    Pt f0 = gaitFoot(phase, 0.46, duty, stride, 9);
    Pt f1 = gaitFoot(phase, 0.52, duty, stride, 9);
    double gather = 0.5 + 0.5 * std::cos(w - 0.4); // 1 when the hind feet come forward
    // gather runs from 0 to 1, so the body goes from 1.08 long when stretched out to 0.92 when
    // bunched up.
    p.stretch = 1.08 - 0.16 * gather;
    // Height and tilt share one sine: at the top of the bound, y 70, the tilt is -6 degrees, which
    // lifts the nose.
    p.body = {52, 74 - 4 * std::sin(w + 0.8)};
    p.tilt = deg(-6) * std::sin(w + 0.8);
    p.hindFoot[0] = {44 + h0.x, ground + h0.y};
    p.hindFoot[1] = {40 + h1.x, ground + h1.y};
    p.foreFoot[0] = {72 + f0.x, ground + f0.y};
    p.foreFoot[1] = {68 + f1.x, ground + f1.y};
    p.head = {76 + 2 * std::sin(w), 58 - 4 * std::sin(w + 0.6)};
    p.headTilt = deg(5) * std::sin(w);
    p.tailWave = std::sin(w + 1.6);
    p.tailLift = 0.55 + 0.25 * std::sin(w + 2.2);
    return p;
}

NibbetPose nibbetSit(bool nibbling)
{
    NibbetPose p;
    p.sitting = true;
    p.nibbling = nibbling;
    p.body = {56, 74};
    p.hindFoot[0] = {62, 94};
    p.hindFoot[1] = {56, 95};
    p.head = {64, 44 + (nibbling ? 1.0 : 0.0)};
    p.headTilt = nibbling ? deg(8) : 0;
    // Nibbling shuts the eye and lowers the head by one unit, so the two idle frames differ in
    // more than the acorn.
    p.eyeOpen = nibbling ? 0.0 : 1.0;
    p.tailWave = nibbling ? 0.6 : 0.0;
    p.tailLift = 0.0;
    return p;
}

} // namespace

void addNibbetArt(FrameArtList& out)
{
    // Frame 0 holds the acorn low and frame 1 nibbles it; the phase is ignored because these are
    // two fixed poses.
    addAnimation(out, "nibbet_idle_", 2, kW, kH, [](cairo_t* cr, double, int i) { drawNibbet(cr, nibbetSit(i == 1)); });
    addAnimation(out, "nibbet_run_", 8, kW, kH, [](cairo_t* cr, double phase, int) { drawNibbet(cr, nibbetRun(phase)); });
}

} // namespace assetgen::art
