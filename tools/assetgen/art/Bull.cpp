// The bull the cow rides (drawn at 1.2 in the run; its back, where the cow sits, is the top of
// the frame) and its head as the power-up icon.

#include "tools/assetgen/art/Bull.h"

#include "tools/assetgen/art/Rig.h"

#include <cmath>

namespace assetgen::art {

namespace {

constexpr int kW = 220;
constexpr int kH = 160;
constexpr int kFrames = 16;
// runPose derives the stride from this, so it has to match the speed of the ground or the hooves
// seem to slide.
constexpr double kGroundStep = 6.5; // 7.8 units per frame at scale 1.2
constexpr double kGround = 150;

const Rgb kHide{0.45, 0.28, 0.18};
const Rgb kHideShade{0.32, 0.19, 0.12};
const Rgb kHideFar{0.36, 0.22, 0.14};
const Rgb kHideLight{0.62, 0.42, 0.28};
const Rgb kMuzzle{0.86, 0.66, 0.52};
const Rgb kMuzzleShade{0.72, 0.50, 0.38};
const Rgb kHorn{0.99, 0.94, 0.80};
const Rgb kHornShade{0.84, 0.74, 0.56};
const Rgb kHoof{0.22, 0.19, 0.20};
const Rgb kSaddle{0.86, 0.18, 0.18};
const Rgb kSaddleShade{0.64, 0.10, 0.12};

// Everything that changes between run frames. Feet and head are positions in the frame, not
// offsets from the body, so whoever moves the body must move them too. In the leg arrays 0 and 1
// are the far hind and far fore leg, 2 and 3 the near hind and near fore leg.
struct BullPose {
    Pt body{102, 58};
    double tilt = 0;
    Pt feet[4];
    double footTilt[4] = {0, 0, 0, 0};
    Pt head{182, 84};
    double headTilt = 0;
    double tailSwing = 0;
    double earFlap = 0;
    double snort = 0; // 0..1 puff from the nostrils
};

LegStyle bullLeg(bool far)
{
    LegStyle s;
    s.upper = 31;
    s.lower = 29;
    s.width = 22;
    s.footWidth = 19;
    s.footHeight = 10;
    s.fill = far ? kHideFar : kHide;
    s.foot = kHoof;
    s.taper = 0.72;
    return s;
}

// Turns the local offset about the body centre before shifting it, so hips and tail root stay
// attached while the body bobs and tilts.
Pt bodyPoint(const BullPose& p, Pt local) { return p.body + rotated(local, p.tilt); }

} // namespace

// Paints from back to front: ear, horns, skull, forelock, eyes, brows, muzzle, ring, puffs. The
// caller places the origin on the forehead. The icon flag changes nothing but where the eyes look.
void drawBullHead(cairo_t* cr, double earFlap, double snort, bool icon)
{
    // Head space: forehead centre at (0, 0), facing right and a little down.
    auto ear = [&](double x, double y, double a) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        // The ear is shaped pointing right from its root, and the turn of about 190 degrees lays
        // it out to the left. An earFlap of 1 brings that to 170 degrees, -1 to 210.
        auto e = [&] { blobPath(cr, {{0, -5}, {12, -6}, {20, -2}, {13, 4}, {2, 5}}); };
        paintPart(cr, e, kHide, kHideShade, -2, -2);
        fillFlat(cr, [&] { blobPath(cr, {{4, -2}, {12, -3}, {16, -1}, {11, 2}, {4, 2}}); }, kMuzzleShade);
        cairo_restore(cr);
    };
    ear(-20, -8, kPi + deg(10) - earFlap * deg(20));
    // Horns: big, curving out and forward.
    auto horn = [&](double side) {
        auto path = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, side * 8, -10);
            cairo_curve_to(cr, side * 30, -14, side * 40, -26, side * 36, -44);
            cairo_curve_to(cr, side * 32, -32, side * 22, -22, side * 6, -22);
            cairo_close_path(cr);
        };
        paintPart(cr, path, kHorn, kHornShade, -2, -2);
        // Darker tip.
        withClip(cr, path, [&] {
            circlePath(cr, side * 37, -44, 8);
            setColor(cr, Rgb{0.40, 0.34, 0.28});
            cairo_fill(cr);
        });
        // A cairo stroke is centred on its path, so the tip colour, clipped to the horn, would
        // cover the inner half of a line drawn before it. The outline therefore goes on after the
        // tip.
        strokeOutline(cr, path);
    };
    horn(-1);
    horn(1);
    auto skull = [&] { blobPath(cr, {{-22, -6}, {-14, -22}, {6, -24}, {22, -14}, {26, 6}, {20, 26}, {0, 32}, {-18, 24}}); };
    paintPart(cr, skull, kHide, kHideShade, -4, -4);
    highlight(cr, -4, -14, 10, 4, kHideLight, 0.8, deg(-10));
    // Curly forelock.
    auto lock = [&] { blobPath(cr, {{-10, -20}, {-4, -28}, {2, -22}, {8, -28}, {12, -19}, {2, -14}}); };
    paintPart(cr, lock, kHideShade, darker(kHideShade, 0.4), -1, -1, 0.9);
    // Angry-funny eyes under heavy brows.
    EyeStyle es;
    es.lid = kHide;
    eye(cr, -7, -4, 6.5, 7.5, icon ? 0.2 : 0.7, 0.3, 0.78, es);
    eye(cr, 10, -5, 6.0, 7.0, icon ? 0.2 : 0.7, 0.3, 0.78, es);
    for (int i = 0; i < 2; ++i) {
        double bx = i ? 10 : -7;
        cairo_save(cr);
        cairo_translate(cr, bx, -12);
        // Positive angles turn clockwise on screen, so the left brow at +20 and the right one at
        // -20 both slope down towards the nose, which gives the angry look.
        cairo_rotate(cr, (i ? -1 : 1) * deg(20));
        auto brow = [&] { roundRectPath(cr, -8, -2.5, 16, 5, 2.5); };
        paintPart(cr, brow, kHideShade, darker(kHideShade, 0.4), -1, -1, 0.8);
        cairo_restore(cr);
    }
    // Big muzzle with nostrils and the gold ring.
    auto muzzle = [&] { ellipsePath(cr, 6, 20, 20, 13); };
    paintPart(cr, muzzle, kMuzzle, kMuzzleShade, -3, -3);
    highlight(cr, 0, 13, 7, 2.5, lighter(kMuzzle, 0.5), 0.9);
    for (double nx : {-2.0, 14.0}) {
        ellipsePath(cr, nx, 18, 3.2, 2.4);
        setColor(cr, darker(kMuzzleShade, 0.5));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // With y pointing down, the arc from -20 to 200 degrees runs through the bottom and leaves the
    // ring open at the top. It is stroked twice: the wide dark pass stays visible as a rim on both
    // sides of the narrower gold one.
    cairo_arc(cr, 6, 28, 6.5, deg(-20), deg(200));
    cairo_set_line_width(cr, 3.2 + 2 * outlineWidth(cr));
    setColor(cr, palette::kOutline);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 6, 28, 6.5, deg(-20), deg(200));
    cairo_set_line_width(cr, 3.2);
    setColor(cr, palette::kCoinGold);
    cairo_stroke(cr);
    // Snort puffs.
    if (snort > 0.05) {
        for (int i = 0; i < 3; ++i) {
            // Later puffs sit farther out and are smaller. At snort 1 the distances are 24, 30 and
            // 36 and the radii 7, 6 and 5.
            double d = 10 + snort * 14 + i * 6;
            softDot(cr, -6 - d * 0.4, 24 + i * 2, 4 + snort * 3 - i, palette::kWhite, 0.8 * snort, 0.4);
            softDot(cr, 22 + d * 0.6, 22 + i * 2, 4 + snort * 3 - i, palette::kWhite, 0.8 * snort, 0.4);
        }
    }
}

namespace {

void drawBull(cairo_t* cr, const BullPose& p)
{
    // The far hips lie 8 units ahead of the near ones and a little higher, which keeps the far
    // legs visible beside the near pair.
    Pt hips[4] = {bodyPoint(p, {-42, 26}), bodyPoint(p, {40, 28}), bodyPoint(p, {-50, 30}), bodyPoint(p, {32, 32})};
    drawLeg(cr, hips[0], p.feet[0], -1, bullLeg(true), p.footTilt[0]);
    drawLeg(cr, hips[1], p.feet[1], 1, bullLeg(true), p.footTilt[1]);

    // Tail with a tuft.
    Pt root = bodyPoint(p, {-66, -20});
    // 128 degrees points down and back, since y grows downwards. The last piece bends a further
    // 0.7 radians, so the tail curls away from the rump.
    double a = deg(128) + p.tailSwing;
    Pt mid = root + Pt{std::cos(a), std::sin(a)} * 12;
    Pt tip = mid + Pt{std::cos(a + 0.7), std::sin(a + 0.7)} * 11;
    limb(cr, {root, mid, tip}, 5, kHide);
    auto tuft = [&] { ellipsePath(cr, tip.x - 2, tip.y + 4, 6, 8); };
    paintPart(cr, tuft, kHideShade, darker(kHideShade, 0.4), -1, -1);

    // Body: massive shoulders, smaller rump, flat back where the cow sits.
    auto body = [&] {
        cairo_save(cr);
        cairo_translate(cr, p.body.x, p.body.y);
        cairo_rotate(cr, p.tilt);
        blobPath(cr, {{-70, -14}, {-60, -40}, {-28, -46}, {8, -48}, {44, -46}, {66, -28}, {74, 2}, {60, 32}, {28, 44},
                      {-20, 42}, {-58, 36}, {-72, 12}});
        cairo_restore(cr);
    };
    paintPart(cr, body, kHide, kHideShade, -6, -7);
    withClip(cr, body, [&] {
        cairo_save(cr);
        cairo_translate(cr, p.body.x, p.body.y);
        cairo_rotate(cr, p.tilt);
        // Lighter belly and shoulder sheen.
        ellipsePath(cr, 0, 44, 60, 14);
        setColor(cr, kHideLight, 0.6);
        cairo_fill(cr);
        highlight(cr, 30, -30, 24, 7, kHideLight, 0.75, deg(-8));
        highlight(cr, -44, -32, 14, 5, kHideLight, 0.6, deg(-12));
        // Saddle blanket where the cow rides.
        auto saddle = [&] { roundRectPath(cr, -20, -56, 60, 36, 8); };
        // The blanket reaches up to y -56, above the back at about -48. The body clip cuts it off
        // there, so its top edge follows the back.
        paintPart(cr, saddle, kSaddle, kSaddleShade, -3, -3, 0.9);
        cairo_set_line_width(cr, 2);
        setColor(cr, palette::kCoinGold);
        roundRectPath(cr, -16, -52, 52, 28, 6);
        cairo_stroke(cr);
        cairo_restore(cr);
    });
    strokeOutline(cr, body);

    drawLeg(cr, hips[2], p.feet[2], -1, bullLeg(false), p.footTilt[2]);
    drawLeg(cr, hips[3], p.feet[3], 1, bullLeg(false), p.footTilt[3]);

    cairo_save(cr);
    cairo_translate(cr, p.head.x, p.head.y);
    cairo_rotate(cr, p.headTilt);
    cairo_scale(cr, 1.05, 1.05);
    drawBullHead(cr, p.earFlap, p.snort, false);
    cairo_restore(cr);
}

BullPose runPose(double phase)
{
    BullPose p;
    const double duty = 0.4;
    // The distance the ground covers during the duty share of a cycle: 0.4 * 16 frames * 6.5 =
    // 41.6 units.
    const double stride = duty * kFrames * kGroundStep;
    const double offsets[4] = {0.08, 0.58, 0.0, 0.5};
    const double lifts[4] = {12, 16, 12, 16};
    // Ordered like the hips, with each foot resting 2 units ahead of its hip when the body is at x
    // 100. Moving the body in x means shifting these as well.
    const double neutralX[4] = {60, 142, 52, 134};
    double w = 2 * kPi * phase;
    double bob = 2.0 * std::cos(w - 0.6);
    // The back stays level (the cow sits on it); only a small bob.
    p.body = {100, 54 - bob};
    p.tilt = deg(1.5) * std::sin(w + 0.3);
    for (int i = 0; i < 4; ++i) {
        Pt f = gaitFoot(phase, offsets[i], duty, stride, lifts[i]);
        p.feet[i] = {neutralX[i] + f.x, kGround + f.y};
        p.footTilt[i] = swingTilt(-f.y, lifts[i], i % 2 ? 1.0 : -0.6);
    }
    // The head takes 60 percent of the body's bob and adds a sway of its own at a different phase,
    // so it does not look rigidly fixed to the shoulders.
    p.head = {169, 84 - bob * 0.6 + 1.5 * std::sin(w + 0.9)};
    p.headTilt = deg(4) + deg(3) * std::sin(w + 1.2);
    p.tailSwing = deg(25) * std::sin(w + 2.0);
    p.earFlap = std::sin(w + 1.5);
    // Twice the cycle's frequency gives two puffs per cycle, strongest at phase 0.125 and 0.625.
    // Negative halves are cut to 0, which draws no puffs.
    p.snort = std::max(0.0, std::sin(2 * w));
    return p;
}

} // namespace

void addBullArt(FrameArtList& out)
{
    addAnimation(out, "bull_run_", kFrames, kW, kH, [](cairo_t* cr, double phase, int) { drawBull(cr, runPose(phase)); });
    addFrame(out, "bull.png", 96, 96, [](cairo_t* cr) {
        // Places the forehead so that horns and ring both fit in 96 pixels: the horn tips at y -44
        // land at 56 - 46.2 = 9.8.
        cairo_translate(cr, 46, 56);
        cairo_scale(cr, 1.05, 1.05);
        drawBullHead(cr, 0.3, 0.0, true);
    });
}

} // namespace assetgen::art
