// Farm animals on four legs: the calf, the pig and the sheep. Each frame is 100 units tall with
// the feet on the bottom edge (they stand on a cage floor or run in the herd), facing right.

#include "tools/assetgen/art/Animals.h"

#include "tools/assetgen/art/Cow.h"
#include "tools/assetgen/art/Rig.h"

#include <cmath>

namespace assetgen::art {

namespace {

constexpr int kH = 100;
constexpr int kPigW = 116;

// ---- Calf: a small brown-and-white cow with a big head, no horns, no udder. ----

constexpr double kCalfScale = 0.6;
const Rgb kCalfPatch{0.62, 0.36, 0.20};

// Takes the pose by value and overrides the calf's looks on that copy, so standing and running
// poses need not set them.
void drawCalf(cairo_t* cr, CowPose p)
{
    p.patch = kCalfPatch;
    p.horns = false;
    p.udder = false;
    p.bell = false;
    p.headScale = 1.18;
    p.head = p.head + Pt{-2, 4};
    // Puts y 130 of the cow's coordinates on the frame's bottom edge: 130 * 0.6 = 78, shifted down
    // by 22, gives 100. The translation comes before the scale so that its offsets count in frame
    // units.
    cairo_translate(cr, 2, kH - 130 * kCalfScale);
    cairo_scale(cr, kCalfScale, kCalfScale);
    drawCow(cr, p);
}

CowPose calfStand(bool fidget)
{
    // The run pose supplies whatever is not set below; the stance, head and tail are then replaced
    // by fixed values.
    CowPose p = cowRunPose(0, 13, 0);
    p.body = {70, 72};
    p.tilt = 0;
    p.feet[0] = {50, 122};
    p.feet[1] = {104, 122};
    p.feet[2] = {42, 122};
    p.feet[3] = {97, 122};
    for (double& t : p.footTilt)
        t = 0;
    p.head = {114, fidget ? 38.0 : 36.0};
    p.headTilt = fidget ? deg(8) : 0;
    // The fidget frame shuts the eyes and switches to the happy style together, so change both
    // when adding another expression.
    p.eyeOpen = fidget ? 0.0 : 1.0;
    p.eyes = fidget ? CowEyes::eHappy : CowEyes::eOpen;
    p.look = {0.3, 0.1};
    p.earFlap = fidget ? 0.8 : -0.2;
    p.tailSwing = fidget ? deg(25) : 0;
    p.tailLift = 0.1;
    return p;
}

// ---- Pig ----

const Rgb kPig{0.98, 0.70, 0.74};
const Rgb kPigShade{0.88, 0.52, 0.60};
const Rgb kPigLight{1.0, 0.86, 0.88};
const Rgb kPigHoof{0.66, 0.38, 0.42};

// Pose shared by the pig and the sheep, in coordinates before the draw function's fitTransform,
// with y growing downwards. Feet 0 and 1 are the far rear and far front, 2 and 3 the near rear and
// near front; the hips in both draw functions use the same order.
struct QuadPose {
    Pt body;
    double tilt = 0;
    Pt feet[4];
    double footTilt[4] = {0, 0, 0, 0};
    Pt head;
    double headTilt = 0;
    double earFlap = 0;
    double tailSwing = 0;
    double eyeOpen = 1.0;
    bool happy = false;
};

// Turns a point given relative to the body centre into the coordinates of the pose, so attached
// parts follow bob and tilt. With body {44, 66} and no tilt, {-20, 8} becomes {24, 74}.
Pt local(const QuadPose& p, Pt l) { return p.body + rotated(l, p.tilt); }

LegStyle pigLeg(bool far)
{
    LegStyle s;
    s.upper = 10;
    s.lower = 9.5;
    s.width = 11;
    s.footWidth = 10;
    s.footHeight = 6;
    // The darker far legs stay distinguishable where they pass behind the near ones.
    s.fill = far ? kPigShade : kPig;
    s.foot = kPigHoof;
    s.taper = 0.9;
    return s;
}

// Paints from back to front: far legs, tail, body, near legs, head. Moving a block changes what
// overlaps what.
void drawPig(cairo_t* cr, const QuadPose& p)
{
    // As big as the sheep beside it (a frame 12 units wider than the others).
    fitTransform(cr, {50, 100}, 1.06, {9, 0});
    // Hips move with the body while the feet are given independently of it, so body bob changes
    // the leg's bend and not where the foot stands.
    Pt hips[4] = {local(p, {-20, 8}), local(p, {20, 8}), local(p, {-25, 10}), local(p, {15, 10})};
    drawLeg(cr, hips[0], p.feet[0], -1, pigLeg(true), p.footTilt[0]);
    drawLeg(cr, hips[1], p.feet[1], 1, pigLeg(true), p.footTilt[1]);
    // Curly tail.
    Pt t = local(p, {-34, -6});
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    cairo_rotate(cr, p.tailSwing);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -8, -2, -10, -10, -5, -12);
    cairo_curve_to(cr, 0, -14, 1, -7, -4, -6);
    // The curl is stroked twice on the same path. The wide dark stroke shows one outline width on
    // either side of the 3 unit pink one, which is why the first stroke must preserve the path.
    cairo_set_line_width(cr, 3 + 2 * outlineWidth(cr));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::kOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, kPig);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Round body.
    auto body = [&] {
        // Cairo fixes path points with the transform in force when they are added, and restore
        // does not drop the path. The shape therefore stays tilted while filling and outlining run
        // in the caller's coordinates.
        cairo_save(cr);
        cairo_translate(cr, p.body.x, p.body.y);
        cairo_rotate(cr, p.tilt);
        blobPath(cr, {{-36, -2}, {-28, -20}, {-6, -26}, {20, -24}, {34, -10}, {34, 10}, {18, 24}, {-10, 25}, {-30, 18}});
        cairo_restore(cr);
    };
    fillShaded(cr, body, kPig, kPigShade, -4, -5);
    withClip(cr, body, [&] {
        Pt h = local(p, {-6, -16});
        highlight(cr, h.x, h.y, 14, 4.5, kPigLight, 0.9, p.tilt - deg(6));
        // A muddy spot.
        Pt m = local(p, {-18, 4});
        highlight(cr, m.x, m.y, 6, 4, Rgb{0.72, 0.48, 0.36}, 0.7);
    });
    // Outlined after the clipped marks, so the line covers the edge where they are cut off.
    strokeOutline(cr, body);
    drawLeg(cr, hips[2], p.feet[2], -1, pigLeg(false), p.footTilt[2]);
    drawLeg(cr, hips[3], p.feet[3], 1, pigLeg(false), p.footTilt[3]);

    // Head.
    cairo_save(cr);
    cairo_translate(cr, p.head.x, p.head.y);
    cairo_rotate(cr, p.headTilt);
    // Each ear turns about its base at y -14. The far one is painted before the head, which hides
    // its base, and the near one after it.
    auto ear = [&](double x, double flap, bool far) {
        cairo_save(cr);
        cairo_translate(cr, x, -14);
        cairo_rotate(cr, flap);
        auto e = [&] { polygonPath(cr, {{-6, 2}, {2, -12}, {8, 2}}); };
        paintPart(cr, e, far ? kPigShade : kPig, kPigShade, -1, -1);
        cairo_restore(cr);
    };
    // An earFlap from -1 to 1 swings this ear between 18 and 42 degrees and the near one between
    // -27 and -3, both in the same direction.
    ear(8, deg(30) + p.earFlap * deg(12), true);
    auto head = [&] { blobPath(cr, {{-16, -4}, {-10, -16}, {4, -18}, {16, -10}, {18, 6}, {8, 16}, {-8, 16}, {-16, 8}}); };
    paintPart(cr, head, kPig, kPigShade, -3, -3);
    ear(-6, deg(-15) + p.earFlap * deg(12), false);
    softDot(cr, -4, 8, 5, Rgb{1.0, 0.45, 0.55}, 0.5, 0.2);
    EyeStyle es;
    es.lid = kPig;
    if (p.happy) {
        // Zero openness closes the eye whatever eyeOpen says, so the gaze offsets are left at zero
        // too.
        eye(cr, 0, -3, 5, 6, 0, 0, 0, es);
        eye(cr, 11, -4, 4.5, 5.5, 0, 0, 0, es);
    } else {
        eye(cr, 0, -3, 5, 6, 0.5, 0.1, p.eyeOpen, es);
        eye(cr, 11, -4, 4.5, 5.5, 0.5, 0.1, p.eyeOpen, es);
    }
    // Snout disc with nostrils, and a smile.
    auto snout = [&] { ellipsePath(cr, 19, 6, 7, 8.5); };
    paintPart(cr, snout, kPigLight, kPigShade, -2, -2);
    // The nostrils sit 3.5 units above and below the snout's centre at y 6.
    for (double ny : {2.5, 9.5}) {
        ellipsePath(cr, 20, ny, 1.6, 2.2);
        setColor(cr, darker(kPigShade, 0.5));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 11);
    cairo_curve_to(cr, 6, 15, 10, 15, 13, 13);
    cairo_set_line_width(cr, outlineWidth(cr) * 0.75);
    setColor(cr, palette::kOutline);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Builds one moment of the run. The sines and cosines use whole multiples of w, so the pose at
// phase 1 equals that at phase 0 and the loop closes without a jump; keep multipliers whole when
// adding motion.
QuadPose pigRun(double phase, int frames)
{
    QuadPose p;
    const double ground = 94;
    const double duty = 0.34;
    // A foot is down for duty * frames = 0.34 * 9 = 3.06 frames and must slide back 6.5 units in
    // each, giving a stride of 19.89. Changing duty or the frame count thus keeps the ground
    // speed.
    const double stride = duty * frames * 6.5;
    // A bouncy trot: diagonal pairs together.
    const double offsets[4] = {0.5, 0.0, 0.0, 0.5};
    // Resting x of each foot. The near pair stands 6 units behind the far pair, so the far legs
    // stay visible.
    const double neutralX[4] = {28, 66, 22, 60};
    double w = 2 * kPi * phase;
    // Two bobs per cycle, one for each diagonal pair. A positive bob lifts the body: at phase 0
    // its y is 63.8, at phase 0.25 it is 68.2.
    double bob = 2.2 * std::cos(2 * w);
    p.body = {44, 66 - bob};
    p.tilt = deg(2) * std::sin(w);
    for (int i = 0; i < 4; ++i) {
        Pt f = gaitFoot(phase, offsets[i], duty, stride, 6);
        p.feet[i] = {neutralX[i] + f.x, ground + f.y};
        // A raised foot has negative f.y, so the sign is flipped to pass the lift as a positive
        // height. Rear and front feet tip in opposite directions.
        p.footTilt[i] = swingTilt(-f.y, 6, i % 2 ? 1.0 : -0.6);
    }
    // The head takes 0.8 of the bob, so it moves slightly less than the body.
    p.head = {72, 54 - bob * 0.8};
    p.headTilt = deg(3) * std::sin(w + 0.5);
    p.earFlap = std::sin(2 * w + 1);
    p.tailSwing = deg(15) * std::sin(w * 2);
    return p;
}

QuadPose pigStand(bool fidget)
{
    // Each field that pigRun sets is replaced below, so nothing of the gait remains. A field newly
    // animated there needs a resting value here as well.
    QuadPose p = pigRun(0, 9);
    p.body = {44, 66};
    p.tilt = 0;
    // Same values as in pigRun; change both together or the feet will jump between standing and
    // running.
    const double neutralX[4] = {28, 66, 22, 60};
    for (int i = 0; i < 4; ++i) {
        p.feet[i] = {neutralX[i], 94};
        p.footTilt[i] = 0;
    }
    p.head = {72, fidget ? 57.0 : 54.0};
    // Positive angles turn clockwise with y down, so the pig lowers its snout in the fidget frame.
    p.headTilt = fidget ? deg(10) : 0;
    p.earFlap = fidget ? 1.0 : 0;
    p.tailSwing = fidget ? deg(30) : 0;
    p.happy = fidget;
    return p;
}

// ---- Sheep ----

const Rgb kWool{0.99, 0.98, 0.94};
const Rgb kWoolShade{0.84, 0.84, 0.86};
const Rgb kFace{0.26, 0.24, 0.27};
const Rgb kFaceLight{0.42, 0.40, 0.44};

LegStyle sheepLeg(bool far)
{
    LegStyle s;
    s.upper = 12;
    s.lower = 12.5;
    s.width = 4.6;
    s.footWidth = 9;
    s.footHeight = 6;
    s.fill = far ? darker(kFace, 0.2) : kFace;
    s.foot = Rgb{0.16, 0.14, 0.16};
    s.taper = 0.9;
    return s;
}

// A cloud of wool: the union of circles, outlined once around the whole.
void woolCloud(cairo_t* cr, const std::vector<Pt>& centres, const std::vector<double>& radii, Rgb fill, Rgb shade)
{
    // Three passes over the whole cloud: enlarged dark discs, shade discs, then light discs.
    // Finishing one circle at a time would leave outlines inside the wool. There must be at least
    // as many radii as centres, since the loops count the centres.
    double ow = outlineWidth(cr);
    setColor(cr, palette::kOutline);
    for (size_t i = 0; i < centres.size(); ++i) {
        circlePath(cr, centres[i].x, centres[i].y, radii[i] + ow);
        cairo_fill(cr);
    }
    for (size_t i = 0; i < centres.size(); ++i) {
        circlePath(cr, centres[i].x, centres[i].y, radii[i]);
        setColor(cr, shade);
        cairo_fill(cr);
    }
    for (size_t i = 0; i < centres.size(); ++i) {
        // The light disc is smaller and moved up and left, leaving shade at the lower right. For
        // radius 10 it has radius 8 and sits 1.6 left and 2 up.
        circlePath(cr, centres[i].x - radii[i] * 0.16, centres[i].y - radii[i] * 0.2, radii[i] * 0.8);
        setColor(cr, fill);
        cairo_fill(cr);
    }
}

// Same layering as the pig, with the fleece between the far and near legs so that it hides the
// tops of the far ones.
void drawSheep(cairo_t* cr, const QuadPose& p)
{
    fitTransform(cr, {52, 100}, 0.92, {-2, 0});
    Pt hips[4] = {local(p, {-18, 16}), local(p, {20, 16}), local(p, {-23, 18}), local(p, {15, 18})};
    drawLeg(cr, hips[0], p.feet[0], -1, sheepLeg(true), p.footTilt[0]);
    drawLeg(cr, hips[1], p.feet[1], 1, sheepLeg(true), p.footTilt[1]);
    // Fleece.
    std::vector<Pt> c;
    std::vector<double> r;
    // Ten puffs form the rim, {0, -2} with radius 18 fills the middle, and a small one sticks out
    // at the back. Each entry pairs with the size at the same index, and the loop below counts the
    // sizes, so extend both lists together.
    const Pt puffs[] = {{-28, -2}, {-20, -16}, {-4, -21}, {12, -20}, {26, -10}, {30, 6},
                        {16, 16},  {0, 18},    {-16, 16}, {-28, 10}, {0, -2},   {-34, -12}};
    const double sizes[] = {13, 13, 14, 13, 12, 11, 12, 12, 12, 11, 18, 6};
    for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
        // Only the centres need turning with the body, as the puffs are circles.
        c.push_back(local(p, puffs[i]));
        r.push_back(sizes[i]);
    }
    woolCloud(cr, c, r, kWool, kWoolShade);
    drawLeg(cr, hips[2], p.feet[2], -1, sheepLeg(false), p.footTilt[2]);
    drawLeg(cr, hips[3], p.feet[3], 1, sheepLeg(false), p.footTilt[3]);

    // Head: dark face, ears out to the sides, a wool tuft on top.
    cairo_save(cr);
    cairo_translate(cr, p.head.x, p.head.y);
    cairo_rotate(cr, p.headTilt);
    auto ear = [&](double x, double a) {
        cairo_save(cr);
        cairo_translate(cr, x, -6);
        cairo_rotate(cr, a);
        auto e = [&] { ellipsePath(cr, 7, 0, 8, 3.5); };
        paintPart(cr, e, kFace, darker(kFace, 0.4), -1, -1);
        cairo_restore(cr);
    };
    // The ear is drawn along +x, so half a turn points this one to the left. The flap terms have
    // opposite signs to mirror the pair: at 0 both tips are raised 20 degrees, at 1 both ears are
    // level.
    ear(-8, kPi + deg(20) - p.earFlap * deg(20));
    ear(8, deg(-20) + p.earFlap * deg(20));
    auto face = [&] { blobPath(cr, {{-11, -8}, {0, -14}, {11, -8}, {14, 6}, {8, 16}, {-4, 16}, {-11, 6}}); };
    paintPart(cr, face, kFace, darker(kFace, 0.4), -2, -2);
    highlight(cr, -2, -6, 5, 2.5, kFaceLight, 0.8);
    // Painted after the ears and face, so the tuft lies over the forehead.
    woolCloud(cr, {{-6, -13}, {2, -16}, {9, -12}}, {6, 6.5, 5.5}, kWool, kWoolShade);
    EyeStyle es;
    es.lid = kFace;
    if (p.happy) {
        eye(cr, -3, -2, 4.5, 5.5, 0, 0, 0, es);
        eye(cr, 8, -2, 4.2, 5.2, 0, 0, 0, es);
    } else {
        eye(cr, -3, -2, 4.5, 5.5, 0.4, 0.1, p.eyeOpen, es);
        eye(cr, 8, -2, 4.2, 5.2, 0.4, 0.1, p.eyeOpen, es);
    }
    ellipsePath(cr, 5, 10, 3, 1.8);
    setColor(cr, Rgb{0.95, 0.6, 0.65});
    cairo_fill(cr);
    cairo_restore(cr);
}

QuadPose sheepRun(double phase, int frames)
{
    QuadPose p;
    const double ground = 94;
    // A quick bouncy trot, two strides per loop, diagonal pairs together.
    const int cycles = 2;
    const double duty = 0.46;
    const double q = phase * cycles;
    // Each of the two cycles lasts 6.5 of 13 frames. A foot is down for 0.46 * 6.5 = 2.99 of them
    // at 7.5 units each, hence a stride of about 22.4.
    const double stride = duty * frames * 7.5 / cycles;
    const double offsets[4] = {0.5, 0.0, 0.0, 0.5};
    const double neutralX[4] = {34, 72, 28, 66};
    double w = 2 * kPi * q;
    double bob = 2.4 * std::cos(2 * w);
    p.body = {50, 56 - bob};
    p.tilt = deg(2.5) * std::sin(w + 0.3);
    for (int i = 0; i < 4; ++i) {
        // q runs up to 2 over the loop, so gaitFoot is given phases above 1 in the second half.
        Pt f = gaitFoot(q, offsets[i], duty, stride, 6);
        p.feet[i] = {neutralX[i] + f.x, ground + f.y};
        p.footTilt[i] = swingTilt(-f.y, 6, i % 2 ? 0.6 : -0.4);
    }
    p.head = {84, 40 - bob * 0.7};
    p.headTilt = deg(3) * std::sin(w + 0.9);
    p.earFlap = std::sin(w + 1.4);
    return p;
}

QuadPose sheepStand(bool fidget)
{
    // As with the pig, each value set by the run is overwritten below.
    QuadPose p = sheepRun(0, 13);
    p.body = {50, 56};
    p.tilt = 0;
    const double neutralX[4] = {34, 72, 28, 66};
    for (int i = 0; i < 4; ++i) {
        p.feet[i] = {neutralX[i], 94};
        p.footTilt[i] = 0;
    }
    p.head = {84, fidget ? 43.0 : 40.0};
    // A negative angle lifts the muzzle, while the head itself drops 3 units.
    p.headTilt = fidget ? deg(-12) : 0;
    p.earFlap = fidget ? 1.0 : -0.3;
    p.happy = fidget;
    return p;
}

} // namespace

// Registers an idle pair and a run loop for each animal. Idle callbacks use the frame index, where
// 1 is the fidget frame; run callbacks use the phase.
void addQuadrupedAnimalArt(FrameArtList& out)
{
    addAnimation(out, "littlecow_idle_", 2, 100, kH, [](cairo_t* cr, double, int i) { drawCalf(cr, calfStand(i == 1)); });
    addAnimation(out, "littlecow_run_", 13, 100, kH, [](cairo_t* cr, double phase, int) {
        // Dividing by the calf's scale cancels the shrinking in drawCalf: 5.5 / 0.6 is about 9.17
        // cow units, which measure 5.5 again in the frame.
        CowPose p = cowRunPose(phase, 13, 5.5 / kCalfScale);
        drawCalf(cr, p);
    });
    addAnimation(out, "pig_idle_", 2, kPigW, kH,
                 [](cairo_t* cr, double, int i) { drawPig(cr, pigStand(i == 1)); });
    addAnimation(out, "pig_run_", 9, kPigW, kH,
                 [](cairo_t* cr, double phase, int) { drawPig(cr, pigRun(phase, 9)); });
    addAnimation(out, "sheep_idle_", 2, 104, kH, [](cairo_t* cr, double, int i) { drawSheep(cr, sheepStand(i == 1)); });
    addAnimation(out, "sheep_run_", 13, 104, kH, [](cairo_t* cr, double phase, int) { drawSheep(cr, sheepRun(phase, 13)); });
}

} // namespace assetgen::art
