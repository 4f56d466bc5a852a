// The cow's animations: run, jump, slide (down, loop, up), flight, hit, the menu picture, the
// leaderboard avatar and the shield bubble.

#include "tools/assetgen/art/Cow.h"
#include "tools/assetgen/art/Rig.h"

#include <cmath>

namespace assetgen::art {

namespace {

constexpr int kW = 160;
constexpr int kH = 130;
constexpr double kGround = 122; // ankle height when standing (soles on the bottom edge)
// The slide frames are 43 units wider on the left, so that, shown 21.5 units left of the
// standing pose, their right edges line up with the run frames.
constexpr int kSlideExtra = 43;
// Shared by the run loop and by run0 in addCowArt, so the slide transitions start from and return
// to a pose of the same gallop.
constexpr int kRunFrames = 12;

// Mixes two poses, with t = 0 giving a and t = 1 giving b. Positions, angles and scales are
// interpolated one by one, while whatever isn't listed here (legBend, eyes, mouth, the on/off
// flags, patch) comes from the initial copy and so switches at once at t = 0.5. A new numeric
// field in CowPose needs its own line here, or it will jump at the halfway point.
CowPose blend(const CowPose& a, const CowPose& b, double t)
{
    CowPose p = t < 0.5 ? a : b;
    p.body = lerp(a.body, b.body, t);
    p.tilt = lerp(a.tilt, b.tilt, t);
    p.stretch = lerp(a.stretch, b.stretch, t);
    p.squash = lerp(a.squash, b.squash, t);
    for (int i = 0; i < 4; ++i) {
        p.feet[i] = lerp(a.feet[i], b.feet[i], t);
        p.footTilt[i] = lerp(a.footTilt[i], b.footTilt[i], t);
    }
    p.head = lerp(a.head, b.head, t);
    p.headTilt = lerp(a.headTilt, b.headTilt, t);
    p.headScale = lerp(a.headScale, b.headScale, t);
    p.earFlap = lerp(a.earFlap, b.earFlap, t);
    p.tailSwing = lerp(a.tailSwing, b.tailSwing, t);
    p.tailLift = lerp(a.tailLift, b.tailLift, t);
    p.eyeOpen = lerp(a.eyeOpen, b.eyeOpen, t);
    p.look = lerp(a.look, b.look, t);
    p.wingFlap = lerp(a.wingFlap, b.wingFlap, t);
    p.udderSwing = lerp(a.udderSwing, b.udderSwing, t);
    return p;
}

// Gallop: hind legs land one after the other, then the front pair, with a short flight between.
// `groundStep` is how far the ground moves per frame (7.5 units in a run), so planted hooves
// stay put on the ground.
} // namespace

// Builds the pose from sines of the loop angle w. They use whole multiples of w, so body, head,
// ears and tail arrive back at their starting values when phase goes from 1 to 0. The different
// constants added to w make the parts lag behind each other instead of moving in lockstep.
// `frames` must be the frame count of the animation that plays the pose, because the stride is
// computed from it.
CowPose cowRunPose(double phase, int frames, double groundStep)
{
    CowPose p;
    const double duty = 0.36;
    // Ground covered while one hoof is planted: a share `duty` of the loop, in frames, times the
    // ground's step. For the 12-frame run at 7.5 units that is 0.36 * 12 * 7.5 = 32.4 units.
    const double stride = duty * frames * groundStep;
    // Loop offsets in the leg order of CowPose::feet. The two hind legs are 0.06 of a loop apart,
    // as are the two front legs, and the front pair runs half a loop away from the hind pair.
    const double offsets[4] = {0.06, 0.56, 0.0, 0.5};
    const double lifts[4] = {8, 12, 8, 12};
    const double neutralX[4] = {49, 103, 42, 97};
    double w = 2 * kPi * phase;
    double bob = 2.6 * std::cos(w - 0.6) + 1.0 * std::cos(2 * w);
    // y grows downwards, so subtracting bob lifts the body. At phase 0 bob is about 3.1, which
    // puts the torso centre near y = 67.9.
    p.body = {70, 71 - bob};
    p.tilt = deg(3.2) * std::sin(w + 0.3);
    for (int i = 0; i < 4; ++i) {
        Pt f = gaitFoot(phase, offsets[i], duty, stride, lifts[i]);
        // gaitFoot's result is an offset from the standing ankle, so each leg swings around its
        // own neutral x and is lifted from kGround by a negative y.
        p.feet[i] = {neutralX[i] + f.x, kGround + f.y};
        // Negating f.y gives the lift as a positive height. Odd indices are the front legs, which
        // tilt the opposite way to the hind ones and by a larger factor.
        p.footTilt[i] = swingTilt(-f.y, lifts[i], i % 2 ? 1.0 : -0.6);
    }
    // The head takes only 70% of the body's bob and adds a small nod of its own, so the neck gives
    // a little with every bound.
    p.head = {114, 36 - bob * 0.7 + 1.2 * std::sin(w + 0.8)};
    p.headTilt = deg(2.5) * std::sin(w + 1.1);
    p.earFlap = std::sin(w + 1.6);
    p.tailSwing = deg(22) * std::sin(w + 2.0);
    p.tailLift = 0.1 + 0.1 * std::sin(w);
    p.udderSwing = 1.5 * std::sin(w + 2.2);
    p.look = {0.6, 0.0};
    return p;
}

namespace {

// The 7.5 default serves both the run frames and the run0 pose of the slide transitions. The menu
// cow passes its own step.
CowPose runPose(double phase, int frames, double groundStep = 7.5) { return cowRunPose(phase, frames, groundStep); }

CowPose standPose()
{
    CowPose p;
    p.feet[0] = {50, kGround};
    p.feet[1] = {104, kGround};
    p.feet[2] = {42, kGround};
    p.feet[3] = {97, kGround};
    return p;
}

// The jump, played once: crouch, push off, rise with the legs tucking, then an airborne pose
// that is held until the landing.
CowPose jumpPose(int index)
{
    // Each case overrides only what differs from standing, and anything it leaves out keeps
    // standPose's value. That is why the crouch and the held pose smile while the frames between
    // them have an open mouth.
    CowPose p = standPose();
    p.look = {0.55, -0.3};
    switch (index) {
    case 0: // crouch
        p.body = {69, 77};
        p.tilt = deg(-3);
        p.squash = 0.94;
        p.stretch = 1.03;
        p.feet[0] = {46, kGround};
        p.feet[1] = {104, kGround};
        p.feet[2] = {38, kGround};
        p.feet[3] = {99, kGround};
        p.head = {113, 43};
        p.earFlap = -0.6;
        p.tailLift = 0.2;
        break;
    // The hind feet are still down, tilted on their toes with the ankles 2 units below standing
    // height, while the front feet have already left the ground at y = 104 and 108.
    case 1: // push-off, stretched
        p.body = {74, 68};
        p.tilt = deg(-9);
        p.stretch = 1.04;
        p.squash = 0.98;
        p.feet[0] = {36, kGround + 2};
        p.feet[1] = {112, 104};
        p.feet[2] = {28, kGround + 2};
        p.feet[3] = {106, 108};
        p.footTilt[0] = deg(-25);
        p.footTilt[2] = deg(-25);
        p.footTilt[1] = deg(30);
        p.footTilt[3] = deg(30);
        p.head = {114, 36};
        p.headTilt = deg(-6);
        p.earFlap = 0.2;
        p.tailLift = 0.25;
        p.tailSwing = deg(12);
        p.mouth = CowMouth::eOpen;
        break;
    case 2: // rising, legs folding
        p.body = {71, 64};
        p.tilt = deg(-6);
        p.feet[0] = {34, 108};
        p.feet[1] = {108, 96};
        p.feet[2] = {27, 110};
        p.feet[3] = {102, 99};
        for (int i = 0; i < 4; ++i)
            p.footTilt[i] = i % 2 ? deg(40) : deg(-35);
        p.head = {115, 36};
        p.headTilt = deg(-5);
        p.earFlap = 0.8;
        p.tailLift = 0.9;
        p.mouth = CowMouth::eOpen;
        break;
    // The highest point of the legs: ankles at y = 94 to 100, which is 22 to 28 units above
    // kGround. The following frames lower them again towards the landing.
    case 3: // tucked
        p.body = {71, 63};
        p.tilt = deg(-2);
        p.feet[0] = {44, 98};
        p.feet[1] = {98, 94};
        p.feet[2] = {37, 100};
        p.feet[3] = {92, 97};
        for (int i = 0; i < 4; ++i)
            p.footTilt[i] = i % 2 ? deg(50) : deg(-40);
        p.legBend[0] = p.legBend[2] = -1;
        p.head = {115, 36};
        p.earFlap = 1.0;
        p.tailLift = 1.0;
        p.tailSwing = deg(-15);
        p.mouth = CowMouth::eOpen;
        break;
    case 4: // opening up
        p.body = {71, 64};
        p.tilt = deg(2);
        p.feet[0] = {40, 104};
        p.feet[1] = {106, 102};
        p.feet[2] = {33, 106};
        p.feet[3] = {100, 104};
        for (int i = 0; i < 4; ++i)
            p.footTilt[i] = i % 2 ? deg(30) : deg(-20);
        p.head = {115, 36};
        p.earFlap = 0.6;
        p.tailLift = 0.8;
        p.tailSwing = deg(5);
        p.mouth = CowMouth::eOpen;
        break;
    // Index 5 in the six-frame jump, and also the result for any other index outside 0 to 4. The
    // ankles hang 10 to 12 units above standing height, with the look turned down towards the
    // ground.
    default: // airborne, ready to land (held)
        p.body = {73, 65};
        p.tilt = deg(4);
        p.feet[0] = {42, 110};
        p.feet[1] = {110, 110};
        p.feet[2] = {35, 112};
        p.feet[3] = {104, 112};
        for (int i = 0; i < 4; ++i)
            p.footTilt[i] = i % 2 ? deg(15) : deg(-10);
        p.head = {115, 37};
        p.headTilt = deg(3);
        p.earFlap = 0.3;
        p.tailLift = 0.6;
        p.tailSwing = deg(10);
        p.look = {0.6, 0.4};
        break;
    }
    return p;
}

// The low slide pose (in run-frame coordinates; the slide frames shift it right by kSlideExtra):
// belly close to the ground, forelegs stretched forward, hind legs back, head low and forward.
CowPose slidePose(double wobble)
{
    // wobble is a loop phase from 0 to 1. It moves only the torso, head, ears, tail and udder, by
    // small amounts; the feet are constants, so the hooves don't jitter while the cow slides.
    CowPose p;
    double s = std::sin(2 * kPi * wobble);
    double c = std::cos(2 * kPi * wobble);
    p.body = {62, 99 + 0.6 * s};
    p.tilt = deg(-2);
    p.stretch = 1.06;
    p.squash = 0.86;
    // Hooves lie nearly flat, so their ankles sit higher than a standing cow's to keep the
    // whole hoof on the canvas with its sole on the bottom edge.
    p.feet[0] = {8, 117};
    p.feet[1] = {133, 115};
    // This ankle lies on the left edge of the run frame, so the hoof behind it needs the extra
    // room that the kSlideExtra shift provides.
    p.feet[2] = {0, 118};
    p.feet[3] = {127, 116};
    p.footTilt[0] = p.footTilt[2] = deg(-70);
    p.footTilt[1] = p.footTilt[3] = deg(-55);
    // Both signs are the reverse of the CowPose defaults. blend doesn't interpolate legBend, so in
    // the transitions the knees change side in one step at the halfway weight.
    p.legBend[0] = p.legBend[2] = 1;
    p.legBend[1] = p.legBend[3] = -1;
    p.head = {118, 86 + 0.5 * c};
    p.headTilt = deg(4);
    p.earFlap = -0.9 + 0.25 * s;
    p.tailSwing = deg(10) * c;
    p.tailLift = 0.95;
    p.eyes = CowEyes::eOpen;
    p.eyeOpen = 0.85;
    p.look = {0.8, 0.1};
    p.mouth = CowMouth::eSmile;
    p.udderSwing = 1.0 * s;
    return p;
}

// Flight: level body with little wings flapping, legs dangling fore and aft.
CowPose flyPose(double phase)
{
    double w = 2 * kPi * phase;
    CowPose p;
    // A positive bob raises the cow. The torso and feet move by the full amount and the head by
    // 80% of it, so the legs keep hanging from the body while it floats.
    double bob = 2.5 * std::sin(w + 0.5);
    p.body = {70, 76 - bob};
    p.tilt = deg(-4) + deg(2) * std::sin(w);
    // Each foot also sways 3 units sideways with its own delay (0, 1, 0.6 and 1.6 radians), so the
    // four legs don't swing as one.
    p.feet[0] = {32 + 3 * std::sin(w), 116 - bob};
    p.feet[1] = {118 + 3 * std::sin(w + 1), 110 - bob};
    p.feet[2] = {24 + 3 * std::sin(w + 0.6), 118 - bob};
    p.feet[3] = {112 + 3 * std::sin(w + 1.6), 114 - bob};
    for (int i = 0; i < 4; ++i)
        p.footTilt[i] = i % 2 ? deg(40) : deg(-45);
    p.head = {114, 40 - bob * 0.8};
    p.headTilt = deg(-3);
    p.earFlap = 0.6 * std::sin(w + 2.2) - 0.2;
    p.tailSwing = deg(18) * std::sin(w + 1.2);
    p.tailLift = 1.0;
    p.wings = true;
    // The 8 degree bias puts the flap between -16 and +32 degrees instead of centring it on level
    // wings.
    p.wingFlap = deg(24) * std::sin(w) + deg(8);
    p.mouth = CowMouth::eOpen;
    p.look = {0.6, -0.1};
    p.udderSwing = 2.0 * std::sin(w + 1.5);
    return p;
}

// Spreads `count` stars evenly around an ellipse whose height is 0.35 of its width, like a ring
// seen at a slant. `turn` is the angle of the first star in radians. With radius 22 and turn 0.3,
// that star sits about 21 units right of the centre and 2.3 below it.
void drawStars(cairo_t* cr, Pt centre, double radius, double turn, int count)
{
    for (int i = 0; i < count; ++i) {
        double a = turn + 2 * kPi * i / count;
        Pt c = centre + Pt{std::cos(a) * radius, std::sin(a) * radius * 0.35};
        // The radius runs from 4 at the top of the ring to 7 at the bottom, since y points down;
        // the lower stars therefore look nearer.
        double r = 5.5 + 1.5 * std::sin(a);
        auto star = [&] {
            std::vector<Pt> pts;
            // Ten corners, 36 degrees apart, alternate between the full radius and 45% of it.
            // Starting at -90 degrees makes one tip point straight up.
            for (int k = 0; k < 10; ++k) {
                double b = -kPi / 2 + k * kPi / 5;
                double rr = k % 2 ? r * 0.45 : r;
                pts.push_back(c + Pt{std::cos(b) * rr, std::sin(b) * rr});
            }
            polygonPath(cr, pts);
        };
        paintPart(cr, star, palette::kCoinGold, palette::kCoinShade, -1, -1, 0.75);
    }
}

// Index 0 is the impact, 1 the rearing back, and anything else the knocked-out pose. The first two
// build on standPose and return early; the last sets all four feet itself.
void drawHit(cairo_t* cr, int index)
{
    if (index == 0) {
        // The moment of impact: squashed, eyes wide.
        CowPose p = standPose();
        p.body = {72, 74};
        p.tilt = deg(-6);
        p.squash = 0.9;
        p.stretch = 1.05;
        p.feet[0] = {40, kGround};
        p.feet[1] = {112, kGround - 4};
        p.feet[2] = {32, kGround};
        p.feet[3] = {106, kGround - 2};
        p.head = {108, 40};
        p.headTilt = deg(-12);
        p.eyes = CowEyes::eWide;
        p.mouth = CowMouth::eO;
        p.earFlap = 1.0;
        p.tailLift = 0.3;
        p.tailSwing = deg(-5);
        drawCow(cr, p);
        return;
    }
    if (index == 1) {
        // Thrown back, rearing, cross-eyed.
        CowPose p = standPose();
        p.body = {70, 68};
        p.tilt = deg(-20);
        p.feet[0] = {46, kGround};
        p.feet[1] = {118, 86};
        p.feet[2] = {38, kGround};
        p.feet[3] = {110, 92};
        p.footTilt[1] = p.footTilt[3] = deg(60);
        p.legBend[1] = p.legBend[3] = 1;
        p.head = {106, 38};
        p.headTilt = deg(-16);
        p.eyes = CowEyes::eCross;
        p.mouth = CowMouth::eTongue;
        p.earFlap = -1.0;
        p.tailLift = 0.0;
        drawCow(cr, p);
        // Drawn after the cow so that the stars lie over it, centred 22 units above the skull
        // centre's y.
        drawStars(cr, {104, 16}, 22, 0.3, 3);
        return;
    }
    // Knocked out on its back, legs in the air, stars around the head.
    CowPose p;
    p.body = {68, 90};
    p.tilt = deg(4);
    p.squash = -0.95;
    // The negative height goes with feet placed at y = 38 to 42, well above the torso centre at
    // 90, for a cow lying on its back.
    p.feet[0] = {50, 40};
    p.feet[1] = {92, 38};
    p.feet[2] = {40, 42};
    p.feet[3] = {100, 40};
    for (int i = 0; i < 4; ++i)
        p.footTilt[i] = kPi + (i % 2 ? deg(-15) : deg(15));
    p.legBend[0] = p.legBend[2] = 1;
    p.legBend[1] = p.legBend[3] = -1;
    p.head = {113, 96};
    p.headTilt = deg(22);
    p.eyes = CowEyes::eCross;
    p.mouth = CowMouth::eTongue;
    p.earFlap = -1.0;
    p.tailLift = 0.2;
    p.tailSwing = deg(-30);
    p.bell = false;
    drawCow(cr, p);
    drawStars(cr, {120, 66}, 20, 1.1, 4);
}

// Draws the bubble on a square canvas of side `size`. The fill is nearly clear near the middle and
// grows denser towards the edge, so that a cow under it stays visible. At size 220 the centre is
// at 110 and the radius is 107.
void drawShieldBubble(cairo_t* cr, double size)
{
    double c = size / 2;
    double r = size / 2 - 3;
    // The small inner circle sits up and to the left of the centre, which pulls the clearest spot
    // there and makes the disc look like a lit sphere.
    cairo_pattern_t* g = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.35, r * 0.1, c, c, r);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.85, 0.96, 1.0, 0.10);
    cairo_pattern_add_color_stop_rgba(g, 0.65, 0.45, 0.80, 1.0, 0.16);
    cairo_pattern_add_color_stop_rgba(g, 0.92, 0.30, 0.70, 1.0, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.55, 0.85, 1.0, 0.85);
    cairo_new_path(cr);
    circlePath(cr, c, c, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Rim and glints.
    cairo_new_path(cr);
    // With a radius of r - 1 and a width of 3, the rim reaches half a unit past the fill's edge,
    // still within the 3-unit margin of the canvas.
    circlePath(cr, c, c, r - 1);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0.85, 0.97, 1.0, 0.9);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    // With y pointing down, angles grow clockwise on screen: 200 to 250 degrees lies at the upper
    // left, 262 to 272 at the top and 20 to 60 at the lower right. The second arc reuses the width
    // and colour of the first.
    cairo_arc(cr, c, c, r * 0.82, deg(200), deg(250));
    cairo_set_line_width(cr, r * 0.09);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r * 0.82, deg(262), deg(272));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r * 0.86, deg(20), deg(60));
    cairo_set_line_width(cr, r * 0.04);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// One disc path serves as sky, clip and outline, so the three edges coincide. It stops 2 units
// short of the canvas edge to leave room for the outline.
void drawAvatar(cairo_t* cr, double size)
{
    double c = size / 2;
    auto disc = [&] { circlePath(cr, c, c, c - 2); };
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, size);
    cairo_pattern_add_color_stop_rgb(g, 0, palette::kSkyTop.r, palette::kSkyTop.g, palette::kSkyTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, palette::kSkyBottom.r, palette::kSkyBottom.g, palette::kSkyBottom.b);
    cairo_new_path(cr);
    disc();
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    withClip(cr, disc, [&] {
        // A bit of meadow and the cow's head, big and friendly.
        ellipsePath(cr, c, size * 1.02, size * 0.75, size * 0.3);
        setColor(cr, palette::kGrassNear);
        cairo_fill(cr);
        CowPose p;
        p.look = {0.05, 0.1};
        p.mouth = CowMouth::eSmile;
        cairo_save(cr);
        // drawCowHead draws around (0, 0), so this decides where the skull centre lands: about
        // (59, 77) on the 128-unit avatar. The scale that follows enlarges the head around that
        // point.
        cairo_translate(cr, c - size * 0.04, c + size * 0.1);
        double s = size / 70.0;
        cairo_scale(cr, s, s);
        drawCowHead(cr, p);
        cairo_restore(cr);
    });
    // Stroked after the clip has ended; inside it, the outer half of the line would be cut away.
    strokeOutline(cr, disc);
}

} // namespace

// Queues every cow picture without drawing any. The entries are closures that run after this
// function has returned, so whatever they need must be captured by value, never by reference to a
// local.
void addCowArt(FrameArtList& out)
{
    addAnimation(out, "player_run_", kRunFrames, kW, kH,
                 [](cairo_t* cr, double phase, int) { drawCow(cr, runPose(phase, kRunFrames)); });

    addAnimation(out, "player_jump_", 6, kW, kH, [](cairo_t* cr, double, int i) { drawCow(cr, jumpPose(i)); });

    const int slideW = kW + kSlideExtra;
    // Wraps a fixed pose as a drawing function for the wider slide canvas. The pose is copied into
    // the closure, and the shift by kSlideExtra moves the run frame's right edge from 160 to 203,
    // the right edge of the slide frame.
    auto slideFrame = [](const CowPose& pose) {
        return [pose](cairo_t* cr, double, int) {
            cairo_translate(cr, kSlideExtra, 0);
            drawCow(cr, pose);
        };
    };
    // Going down (played once), the low pose loop, getting up (played once).
    CowPose run0 = runPose(0, kRunFrames);
    // Phase 0 is also the first frame of the looping slide, so the way down leads into that frame.
    CowPose low = slidePose(0);
    for (int i = 0; i < 3; ++i) {
        // Dividing by 3.5 leaves out both end poses, which the run and the slide loop already
        // show. The values 0.29, 0.57 and 0.86 become weights of about 0.20, 0.61 and 0.94 after
        // smoothstep, so legBend flips between the first and second frame.
        double t = (i + 1) / 3.5;
        out.push_back(FrameArt{frameName("player_slide_start_", i + 1), slideW, kH,
                               [f = slideFrame(blend(run0, low, smoothstep(t)))](cairo_t* cr, int, int) {
                                   f(cr, 0, 0);
                               }});
    }
    addAnimation(out, "player_slide_", 4, slideW, kH, [](cairo_t* cr, double phase, int) {
        cairo_translate(cr, kSlideExtra, 0);
        drawCow(cr, slidePose(phase));
    });
    // Same weights with the poses swapped: the cow leaves the low pose slowly and ends close to
    // the first run frame.
    for (int i = 0; i < 3; ++i) {
        double t = (i + 1) / 3.5;
        out.push_back(FrameArt{frameName("player_slide_end_", i + 1), slideW, kH,
                               [f = slideFrame(blend(low, run0, smoothstep(t)))](cairo_t* cr, int, int) {
                                   f(cr, 0, 0);
                               }});
    }

    addAnimation(out, "player_fly_", 8, kW, kH, [](cairo_t* cr, double phase, int) { drawCow(cr, flyPose(phase)); });
    addAnimation(out, "player_hit_", 3, kW, kH, [](cairo_t* cr, double, int i) { drawHit(cr, i); });

    addFrame(out, "cow_avatar.png", 128, 128, [](cairo_t* cr) { drawAvatar(cr, 128); });
    addFrame(out, "shield_cow.png", 220, 220, [](cairo_t* cr) { drawShieldBubble(cr, 220); });

    // The menu's big cow: a gallop drawn at 1.8 times the run size, looking at the viewer.
    addAnimation(out, "cow_splash_", 13, 300, 240, [](cairo_t* cr, double phase, int) {
        // The 13 here has to match the count given to addAnimation, or the planted hooves no
        // longer keep pace with the ground. The smaller step gives a stride of 0.36 * 13 * 5 =
        // 23.4 units, shorter than in the run.
        CowPose p = runPose(phase, 13, 5.0);
        p.look = {0.15, 0.2};
        p.mouth = CowMouth::eOpen;
        // The scaled frame is 288 x 234 on a 300 x 240 canvas. This shift puts its bottom, and so
        // the soles, on the canvas's bottom edge, with 6 units free above, 9 on the left and 3 on
        // the right.
        cairo_translate(cr, 9, 240 - 130 * 1.8);
        cairo_scale(cr, 1.8, 1.8);
        drawCow(cr, p);
    });
}

} // namespace assetgen::art
