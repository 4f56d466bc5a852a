// The chicken and the duck: two-legged runners, 100 units tall, facing right.

#include "tools/assetgen/art/Animals.h"

#include "tools/assetgen/art/Rig.h"

#include <cmath>

namespace assetgen::art {

namespace {

constexpr int kH = 100;

const Rgb kLegYellow{0.98, 0.70, 0.16};
const Rgb kLegShade{0.86, 0.52, 0.10};
const Rgb kComb{0.92, 0.20, 0.18};
const Rgb kCombShade{0.72, 0.10, 0.12};
const Rgb kHen{0.99, 0.98, 0.95};
const Rgb kHenShade{0.84, 0.84, 0.88};
const Rgb kHenWing{0.93, 0.92, 0.90};
const Rgb kDuck{1.0, 0.86, 0.26};
const Rgb kDuckShade{0.92, 0.66, 0.12};
const Rgb kDuckLight{1.0, 0.95, 0.62};
const Rgb kBill{0.99, 0.56, 0.12};
const Rgb kBillShade{0.86, 0.40, 0.08};

// Pose of either bird, before the draw function's fitTransform. The feet are placed independently
// of the body, and lift holds each foot's height above the ground as a positive number, used to
// tip the toes.
struct BirdPose {
    Pt body;
    double tilt = 0;
    Pt feet[2];       // 0 far, 1 near (ankle points)
    double lift[2] = {0, 0};
    Pt head;
    double headTilt = 0;
    double wing = 0;  // radians the folded wing opens
    double eyeOpen = 1.0;
    bool happy = false;
    bool beakOpen = false;
};

// Carries a point relative to the body centre along with the body's position and tilt; hips, neck,
// wing and tail are attached through it.
Pt at(const BirdPose& p, Pt l) { return p.body + rotated(l, p.tilt); }

// A thin bird leg (hip to ankle, heel bending back) and a foot: three toes, or a webbed paddle.
void birdLeg(cairo_t* cr, Pt hip, Pt ankle, double len, bool far, bool webbed, double lift)
{
    // Both leg segments have length len, so the leg reaches at most 2 * len. The standing
    // chicken's far hip {40, 78} and ankle {42, 92} are about 14 apart against a reach of 22,
    // which leaves the knee bent.
    Pt knee = kneeFor(hip, ankle, len, len, -1);
    Rgb c = far ? kLegShade : kLegYellow;
    limb(cr, {hip, knee, ankle}, 3.6, c);
    cairo_save(cr);
    cairo_translate(cr, ankle.x, ankle.y);
    // A lift of 4 turns the foot by 20 degrees; from 8 upwards it stays at 40, so the peak of 9 in
    // birdRun is clamped.
    cairo_rotate(cr, deg(40) * clamp01(lift / 8)); // toes point down while the foot swings
    if (webbed) {
        auto paddle = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -3, -1);
            cairo_line_to(cr, 11, 1);
            cairo_curve_to(cr, 13, 3, 12, 5, 10, 5);
            cairo_line_to(cr, -4, 5);
            cairo_curve_to(cr, -6, 5, -6, 1, -3, -1);
            cairo_close_path(cr);
        };
        paintPart(cr, paddle, far ? kBillShade : kBill, kBillShade, -1, -1, 0.8);
    } else {
        limb(cr, {{0, 0}, {9, 4}}, 2.6, c, 0.8);
        limb(cr, {{0, 0}, {4, 5}}, 2.6, c, 0.8);
        limb(cr, {{0, 0}, {-5, 3}}, 2.6, c, 0.8);
    }
    cairo_restore(cr);
}

// ---- Chicken ----

void drawChicken(cairo_t* cr, const BirdPose& p)
{
    // The order of painting gives the depth: far leg, tail, body, neck, head, wing, and the near
    // leg on top.
    fitTransform(cr, {42, 100}, 0.93, {5, 0});
    Pt hipFar = at(p, {2, 16});
    Pt hipNear = at(p, {-3, 18});
    birdLeg(cr, hipFar, p.feet[0], 11, true, false, p.lift[0]);

    // Tail feathers fanning up at the back.
    for (int i = 0; i < 3; ++i) {
        Pt base = at(p, {-22, -6});
        // The feathers point at -150, -128 and -106 degrees, which is back and up with y down. The
        // body painted next hides their roots.
        double a = p.tilt + deg(-150 + i * 22);
        cairo_save(cr);
        cairo_translate(cr, base.x, base.y);
        cairo_rotate(cr, a);
        auto f = [&] { ellipsePath(cr, 11, 0, 13, 5); };
        paintPart(cr, f, i == 1 ? kHen : kHenShade, darker(kHenShade, 0.12), -1, -1, 0.9);
        cairo_restore(cr);
    }
    // Round body, breast forward.
    auto body = [&] {
        cairo_save(cr);
        cairo_translate(cr, p.body.x, p.body.y);
        cairo_rotate(cr, p.tilt);
        blobPath(cr, {{-26, -6}, {-16, -16}, {0, -16}, {14, -20}, {24, -8}, {24, 8}, {12, 20}, {-6, 22}, {-22, 12}});
        cairo_restore(cr);
    };
    paintPart(cr, body, kHen, kHenShade, -4, -4);
    // Neck and head.
    Pt neck = at(p, {14, -14});
    // The neck stretches towards the head wherever the pose puts it and stops at 70 percent of the
    // way, where the head disc covers its end.
    limb(cr, {neck, lerp(neck, p.head, 0.7)}, 14, kHen);
    cairo_save(cr);
    cairo_translate(cr, p.head.x, p.head.y);
    cairo_rotate(cr, p.headTilt);
    auto comb = [&] { blobPath(cr, {{-8, -6}, {-7, -13}, {-2, -11}, {1, -17}, {5, -11}, {9, -14}, {10, -6}}); };
    paintPart(cr, comb, kComb, kCombShade, -1.5, -1.5, 0.9);
    auto head = [&] { circlePath(cr, 0, 0, 10.5); };
    paintPart(cr, head, kHen, kHenShade, -2, -2);
    // Beak and wattle.
    double open = p.beakOpen ? 1.0 : 0.0;
    // Opening raises the upper tip by 1 unit and lowers the lower tip by 3. The lower half is
    // painted first, so the upper one overlaps it at the hinge.
    auto upper = [&] { polygonPath(cr, {{8, -3}, {18, 0 - open}, {8, 2}}); };
    auto lower = [&] { polygonPath(cr, {{8, 2}, {16, 2 + open * 3}, {8, 5}}); };
    paintPart(cr, lower, kLegShade, darker(kLegShade, 0.2), -1, -1, 0.8);
    paintPart(cr, upper, kLegYellow, kLegShade, -1, -1, 0.8);
    auto wattle = [&] { ellipsePath(cr, 8, 9, 3, 4.5); };
    paintPart(cr, wattle, kComb, kCombShade, -1, -1, 0.8);
    EyeStyle es;
    es.lid = kHen;
    eye(cr, 3, -2, 4.5, 5.2, 0.5, 0, p.happy ? 0.0 : p.eyeOpen, es);
    softDot(cr, 0, 5, 3.5, Rgb{1.0, 0.55, 0.6}, 0.55, 0.2);
    cairo_restore(cr);
    // Folded wing on the near side.
    Pt wr = at(p, {-2, -4});
    cairo_save(cr);
    cairo_translate(cr, wr.x, wr.y);
    // The wing extends backwards from its pivot, so subtracting p.wing swings its rear tip down.
    // At 18 degrees a tip 20 units behind moves about 6 units.
    cairo_rotate(cr, p.tilt - p.wing);
    auto wing = [&] { blobPath(cr, {{8, -6}, {-6, -8}, {-20, -2}, {-16, 4}, {-20, 6}, {-8, 10}, {6, 6}}); };
    paintPart(cr, wing, kHenWing, kHenShade, -2, -2, 0.9);
    cairo_restore(cr);

    birdLeg(cr, hipNear, p.feet[1], 11, false, false, p.lift[1]);
}

// Two strides per loop: the ground passes twice a leg's cycle under the bird in one loop.
BirdPose birdRun(double phase, int frames, double groundStep, double ground, Pt body, Pt head, double bob,
                 double tiltAmp)
{
    // Shared run cycle for both birds; body, head and ground are the resting positions around
    // which it moves. The swings use whole multiples of w and the loop holds a whole number of
    // cycles, so its end meets its start.
    BirdPose p;
    const int cycles = 2;
    // Below one half, so with the legs half a cycle apart there is a short moment in each step
    // with both feet off the ground.
    const double duty = 0.48;
    double q = phase * cycles;
    // Frames per cycle times duty is the time a foot is down, and groundStep is how far the ground
    // moves per frame. For the chicken, 0.48 * 13 * 7.5 / 2 = 23.4.
    double stride = duty * frames * groundStep / cycles;
    double w = 2 * kPi * q;
    double lift = 9;
    for (int i = 0; i < 2; ++i) {
        Pt f = gaitFoot(q, i * 0.5, duty, stride, lift);
        // Uses the resting body.x and the fixed ground, not the bobbing p.body, so the bob does
        // not shift the feet.
        p.feet[i] = {body.x + 2 + f.x, ground + f.y};
        p.lift[i] = -f.y;
    }
    // Two bobs per cycle, one for each step. The tilt below uses w and swings once per cycle,
    // leaning one way and then the other.
    double b = bob * std::cos(2 * w);
    p.body = body + Pt{0, -b};
    p.tilt = tiltAmp * std::sin(w);
    // The head exaggerates the bob by a fifth and also nods back and forth by 2 units.
    p.head = head + Pt{2 * std::sin(2 * w + 0.6), -b * 1.2};
    p.headTilt = deg(5) * std::sin(2 * w + 0.3);
    // Shifting the sine into 0 to 1 keeps the wing between closed and 18 degrees, never turned
    // past its folded position.
    p.wing = deg(18) * (0.5 + 0.5 * std::sin(2 * w));
    return p;
}

BirdPose chickenRun(double phase)
{
    // The 13 must equal the frame count registered in addBirdArt, as the stride is computed from
    // it. Ground 92 is the height of the ankles; the toes reach 5 units lower.
    return birdRun(phase, 13, 7.5, 92, {38, 62}, {58, 30}, 2.0, deg(3));
}

BirdPose chickenStand(bool fidget)
{
    // Starts from the defaults, so both lifts are zero and the feet lie flat.
    BirdPose p;
    p.body = {38, 62};
    p.feet[0] = {42, 92};
    p.feet[1] = {34, 92};
    // The fidget frame moves the head 4 units forward and 6 down, tips it and opens the beak, like
    // a peck.
    p.head = fidget ? Pt{62, 36} : Pt{58, 30};
    p.headTilt = fidget ? deg(18) : 0;
    p.beakOpen = fidget;
    p.wing = fidget ? deg(12) : 0;
    return p;
}

// ---- Duck ----

void drawDuck(cairo_t* cr, const BirdPose& p)
{
    fitTransform(cr, {44, 100}, 1.0, {-4, 0});
    Pt hipFar = at(p, {4, 14});
    Pt hipNear = at(p, {-4, 16});
    birdLeg(cr, hipFar, p.feet[0], 8, true, true, p.lift[0]);
    auto body = [&] {
        cairo_save(cr);
        cairo_translate(cr, p.body.x, p.body.y);
        cairo_rotate(cr, p.tilt);
        blobPath(cr, {{-34, -12}, {-22, -12}, {-6, -16}, {14, -16}, {28, -6}, {28, 8}, {14, 18}, {-10, 19}, {-26, 10}});
        cairo_restore(cr);
    };
    paintPart(cr, body, kDuck, kDuckShade, -4, -4);
    Pt neck = at(p, {16, -12});
    limb(cr, {neck, lerp(neck, p.head, 0.75)}, 15, kDuck);
    cairo_save(cr);
    cairo_translate(cr, p.head.x, p.head.y);
    cairo_rotate(cr, p.headTilt);
    auto head = [&] { blobPath(cr, {{-12, 0}, {-8, -11}, {4, -13}, {12, -6}, {12, 6}, {2, 11}, {-8, 9}}); };
    paintPart(cr, head, kDuck, kDuckShade, -2.5, -2.5);
    // Little tuft.
    auto tuft = [&] { blobPath(cr, {{-2, -11}, {-1, -18}, {2, -13}, {5, -17}, {5, -11}}); };
    paintPart(cr, tuft, kDuck, kDuckShade, -1, -1, 0.8);
    // Flat bill.
    double open = p.beakOpen ? 3.0 : 0.0;
    auto lower = [&] { roundRectPath(cr, 8, 3 + open * 0.3, 16, 4.5 + open * 0.5, 2.2); };
    paintPart(cr, lower, kBillShade, darker(kBillShade, 0.2), -1, -1, 0.8);
    auto upper = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 7, -3);
        cairo_curve_to(cr, 14, -4, 22, -3, 25, 0);
        cairo_curve_to(cr, 26, 3, 22, 4 - open * 0.2, 8, 4 - open * 0.2);
        cairo_close_path(cr);
    };
    paintPart(cr, upper, kBill, kBillShade, -1.5, -1.5, 0.9);
    ellipsePath(cr, 14, -1.5, 1.5, 0.9);
    setColor(cr, kBillShade);
    cairo_fill(cr);
    EyeStyle es;
    es.lid = kDuck;
    eye(cr, 2, -4, 4.8, 5.5, 0.5, 0, p.happy ? 0.0 : p.eyeOpen, es);
    softDot(cr, -1, 4, 3.5, Rgb{1.0, 0.55, 0.45}, 0.5, 0.2);
    cairo_restore(cr);
    // Wing.
    Pt wr = at(p, {4, -4});
    cairo_save(cr);
    cairo_translate(cr, wr.x, wr.y);
    cairo_rotate(cr, p.tilt - p.wing);
    auto wing = [&] { blobPath(cr, {{8, -5}, {-6, -7}, {-24, -4}, {-18, 2}, {-22, 6}, {-6, 9}, {6, 6}}); };
    paintPart(cr, wing, kDuckLight, kDuckShade, -2, -2, 0.9);
    cairo_restore(cr);

    // Painted last so that the near leg lies over the body and wing.
    birdLeg(cr, hipNear, p.feet[1], 8, false, true, p.lift[1]);
}

BirdPose duckRun(double phase)
{
    // A waddle: the body rocks from side to side with every step.
    return birdRun(phase, 12, 7.5, 92, {42, 68}, {62, 38}, 1.5, deg(6));
}

BirdPose duckStand(bool fidget)
{
    BirdPose p;
    p.body = {42, 68};
    p.feet[0] = {46, 92};
    p.feet[1] = {38, 92};
    p.head = fidget ? Pt{63, 41} : Pt{62, 38};
    // A negative angle lifts the bill, the opposite of the chicken's fidget.
    p.headTilt = fidget ? deg(-14) : 0;
    p.beakOpen = fidget;
    p.wing = fidget ? deg(20) : 0;
    p.happy = fidget;
    return p;
}

} // namespace

// Idle frames are chosen by index, with 1 as the fidget frame, and run frames by phase. The counts
// 13 and 12 are repeated in chickenRun and duckRun and have to change together with them.
void addBirdArt(FrameArtList& out)
{
    addAnimation(out, "chicken_idle_", 2, 84, kH, [](cairo_t* cr, double, int i) { drawChicken(cr, chickenStand(i == 1)); });
    addAnimation(out, "chicken_run_", 13, 84, kH, [](cairo_t* cr, double phase, int) { drawChicken(cr, chickenRun(phase)); });
    addAnimation(out, "duck_idle_", 2, 88, kH, [](cairo_t* cr, double, int i) { drawDuck(cr, duckStand(i == 1)); });
    addAnimation(out, "duck_run_", 12, 88, kH, [](cairo_t* cr, double phase, int) { drawDuck(cr, duckRun(phase)); });
}

} // namespace assetgen::art
