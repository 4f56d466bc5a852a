/*
 * Paints the cow from a CowPose, strictly from back to front. drawCow turns the pose's body
 * position, tilt and stretch into a BodyFrame and places hips, tail, neck base, wings and udder
 * through it, while feet and head come straight from the pose in the caller's coordinates. Far
 * legs, tail and far wing go first, then neck and body, then udder, near legs, near wing and bell,
 * and the head last. drawCowHead works around its own origin, so it can also be used alone. The
 * order of the calls is the sole thing that decides what covers what.
 */
#include "tools/assetgen/art/Cow.h"

#include "tools/assetgen/art/Rig.h"

#include <cmath>

namespace assetgen::art {

namespace {

const Rgb kCowWhite = palette::kWhite;
const Rgb kCowShade{0.80, 0.83, 0.90};
const Rgb kFarWhite{0.86, 0.87, 0.91};
const Rgb kMuzzle = palette::kPink;
const Rgb kMuzzleShade = palette::kPinkShade;
const Rgb kHorn{0.99, 0.93, 0.76};
const Rgb kHornShade{0.86, 0.74, 0.52};
const Rgb kHoof{0.33, 0.29, 0.31};
const Rgb kBell = palette::kCoinGold;
const Rgb kBellShade = palette::kCoinShade;
const Rgb kCollar{0.85, 0.24, 0.22};
const Rgb kWing{1.0, 1.0, 1.0};
const Rgb kWingShade{0.78, 0.86, 0.97};

// Body outline in body space (x forward, y down), a bean with a slight dip behind the shoulders.
std::vector<Pt> bodyOutline(double stretch, double squash)
{
    // Points run clockwise on screen from the rump, around the body centre at (0, 0). The factors
    // scale a copy, so the shared table stays unchanged.
    static const Pt base[] = {{-47, -4}, {-42, -20}, {-24, -26}, {0, -23}, {22, -26}, {40, -19},
                              {48, -3},  {42, 16},   {22, 25},   {-4, 26}, {-28, 26}, {-43, 15}};
    std::vector<Pt> pts;
    for (const Pt& p : base)
        pts.push_back({p.x * stretch, p.y * squash});
    return pts;
}

// Maps body space to the caller's space. Points attached to the body go through toWorld, so they
// follow its tilt and stretch.
struct BodyFrame {
    Pt centre;
    double tilt;
    double stretch;
    double squash;
    Pt toWorld(Pt local) const
    {
        // Scaling comes before the turn, so stretch acts along the cow's own length even when it
        // is tilted. With stretch 1.1 and squash 0.9, (-30, 16) becomes (-33, 14.4) and is then
        // rotated and shifted. drawCow sets up cairo in the matching order for the body outline.
        Pt s{local.x * stretch, local.y * squash};
        return centre + rotated(s, tilt);
    }
};

LegStyle cowLeg(bool far)
{
    LegStyle s;
    s.upper = 19;
    s.lower = 19;
    s.width = 12;
    s.footWidth = 14;
    s.footHeight = 8;
    // Far legs are greyer with darker hooves, so the near pair stands out where they cross.
    s.fill = far ? kFarWhite : kCowWhite;
    s.foot = far ? darker(kHoof, 0.2) : kHoof;
    s.taper = 0.82;
    return s;
}

void drawTail(cairo_t* cr, const BodyFrame& bf, const CowPose& pose)
{
    const Rgb patch = pose.patch;
    Pt root = bf.toWorld({-44, -12});
    double swing = pose.tailSwing;
    double lift = pose.tailLift;
    // Hanging direction blends towards streaming back as lift grows.
    double a0 = lerp(deg(100), deg(235), smoothstep(lift)) + swing * 0.5 + bf.tilt;
    // Without swing or tilt, lift 0 gives 100 and 75 degrees, a tail hanging down with a slight
    // bend. Lift 1 gives 235 and 255, which points back and up because y grows downwards.
    double a1 = a0 + swing * 0.8 + lerp(deg(-25), deg(20), lift);
    double len = 1.0 - 0.3 * lift; // a streaming tail is seen foreshortened
    Pt mid = root + Pt{std::cos(a0), std::sin(a0)} * (10 * len);
    Pt tip = mid + Pt{std::cos(a1), std::sin(a1)} * (9 * len);
    std::vector<Pt> pts{root, mid, tip};
    cairo_new_path(cr);
    limbOutline(cr, pts, 4.5);
    cairo_new_path(cr);
    // The white stroke goes over the outline just drawn, leaving the dark colour visible as a rim.
    curvePath(cr, pts);
    cairo_set_line_width(cr, 4.5);
    setColor(cr, kCowWhite);
    cairo_stroke(cr);
    // Tuft.
    double ta = a1;
    Pt t0 = tip + Pt{std::cos(ta), std::sin(ta)} * 5;
    auto tuft = [&] {
        cairo_save(cr);
        cairo_translate(cr, t0.x, t0.y);
        // The tuft is shaped hanging down, which is 90 degrees here. Subtracting that angle makes
        // it continue the last piece of the tail.
        cairo_rotate(cr, ta - kPi / 2);
        cairo_scale(cr, 0.85, 0.85);
        blobPath(cr, {{0, -7}, {6, -2}, {7, 6}, {2, 10}, {-1, 7}, {-4, 11}, {-7, 5}, {-6, -2}});
        cairo_restore(cr);
    };
    paintPart(cr, tuft, patch, darker(patch, 0.5), -2, -2);
}

void drawWing(cairo_t* cr, Pt root, double flap, bool far)
{
    cairo_save(cr);
    cairo_translate(cr, root.x, root.y);
    // The wing extends back and up from the origin, so a larger flap turns it clockwise and lifts
    // the tip.
    cairo_rotate(cr, flap);
    // Feathered little wing reaching back and up from the shoulder.
    auto wing = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 4, 0);
        cairo_curve_to(cr, -4, -18, -24, -30, -42, -30);
        // This and the next curves step back towards the shoulder and cut the notches between the
        // feathers.
        cairo_curve_to(cr, -40, -24, -38, -22, -36, -20);
        cairo_curve_to(cr, -40, -18, -42, -15, -42, -12);
        cairo_curve_to(cr, -36, -11, -33, -10, -31, -8);
        cairo_curve_to(cr, -34, -5, -35, -2, -34, 1);
        cairo_curve_to(cr, -26, 1, -22, 2, -18, 4);
        cairo_curve_to(cr, -12, 6, -4, 6, 4, 0);
        cairo_close_path(cr);
    };
    Rgb fill = far ? kWingShade : kWing;
    paintPart(cr, wing, fill, far ? darker(kWingShade, 0.12) : kWingShade, 3, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -8, -4);
    cairo_curve_to(cr, -16, -10, -24, -16, -30, -19);
    cairo_move_to(cr, -10, 1);
    cairo_curve_to(cr, -18, -2, -24, -5, -28, -7);
    cairo_set_line_width(cr, outlineWidth(cr) * 0.55);
    setColor(cr, palette::kOutline, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawBellAndCollar(cairo_t* cr, Pt neckBase, Pt head)
{
    Pt dir = head - neckBase;
    double a = std::atan2(dir.y, dir.x);
    // At 42 percent of the way the collar sits on the bare part of the neck, short of the head
    // that is painted later.
    Pt c = lerp(neckBase, head, 0.42);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // A quarter turn lays the collar across the neck. For a neck pointing straight up the angle is
    // -90 degrees, so the sum is 0 and the collar is level.
    cairo_rotate(cr, a + kPi / 2);
    auto collar = [&] { roundRectPath(cr, -11, -3, 22, 6, 3); };
    paintPart(cr, collar, kCollar, darker(kCollar, 0.3), -1, -2, 0.8);
    cairo_restore(cr);
    // The bell hangs straight down from the collar's front.
    Pt b = c + rotated({0, 0}, 0) + Pt{3, 5};
    auto bell = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, b.x - 3, b.y - 1);
        cairo_curve_to(cr, b.x - 4, b.y + 4, b.x - 7, b.y + 7, b.x - 7, b.y + 9);
        cairo_line_to(cr, b.x + 7, b.y + 9);
        cairo_curve_to(cr, b.x + 7, b.y + 7, b.x + 4, b.y + 4, b.x + 3, b.y - 1);
        cairo_close_path(cr);
    };
    paintPart(cr, bell, kBell, kBellShade, -2, -1, 0.85);
    highlight(cr, b.x - 2, b.y + 3, 1.2, 2.5, palette::kCoinLight, 0.9);
    circlePath(cr, b.x, b.y + 10, 2);
    setColor(cr, palette::kOutline);
    cairo_fill(cr);
}

} // namespace

// Draws around the origin at the middle of the skull; position, tilt and scale are the caller's
// job. Ears and horns come before the skull, which hides their roots. Mouth and eyes are each
// chosen by an enum in the pose, independently of one another.
void drawCowHead(cairo_t* cr, const CowPose& pose)
{
    const Rgb patch = pose.patch;
    const Rgb patchLight = lighter(patch, 0.25);
    double flap = pose.earFlap;
    // Ears behind the skull, sticking out to both sides.
    auto ear = [&](double x, double y, double angle, bool far) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, angle);
        auto outer = [&] { blobPath(cr, {{0, -4}, {9, -6}, {17, -3}, {19, 1}, {12, 5}, {2, 5}}); };
        paintPart(cr, outer, far ? darker(patch, 0.1) : patch, darker(patch, 0.5), -2, -2);
        fillFlat(cr, [&] { blobPath(cr, {{4, -2}, {11, -3}, {15, -1}, {12, 2}, {5, 2}}); },
                 far ? kMuzzleShade : kMuzzle);
        cairo_restore(cr);
    };
    // The flap has opposite signs on the two sides so that both ears droop together: at 1 the left
    // goes from 195 to 170 degrees and the right from -20 to 5.
    ear(-19, -9, kPi + deg(15) - flap * deg(25), false);
    ear(17, -11, deg(-20) + flap * deg(25), true);

    // Horns.
    auto horn = [&](double x, double y, double lean) {
        auto path = [&] {
            cairo_new_sub_path(cr);
            // The lean is -1 or 1 and carries the tip outwards. The right horn, based at (9, -20),
            // ends at (14, -32).
            cairo_move_to(cr, x - 4, y + 3);
            cairo_curve_to(cr, x - 4, y - 4, x + lean * 2, y - 9, x + lean * 5, y - 12);
            cairo_curve_to(cr, x + lean * 5, y - 6, x + 4, y - 2, x + 4, y + 3);
            cairo_close_path(cr);
        };
        paintPart(cr, path, kHorn, kHornShade, -1.5, -1.5, 0.9);
    };
    if (pose.horns) {
        horn(-9, -19, -1);
        horn(9, -20, 1);
    }

    // Skull.
    auto skull = [&] {
        blobPath(cr, {{-21, -6}, {-15, -19}, {0, -23}, {15, -20}, {22, -8}, {22, 8}, {12, 18}, {-10, 18}, {-20, 8}});
    };
    // Filled without its outline, because the patches have to go between the two. They reach past
    // the skull and are trimmed by the clip, and the outline then covers their cut edges.
    fillShaded(cr, skull, kCowWhite, kCowShade, -3, -4);
    withClip(cr, skull, [&] {
        // A black patch over the left eye and one at the top of the head.
        fillFlat(cr, [&] { blobPath(cr, {{-24, -14}, {-12, -20}, {-3, -12}, {-4, 2}, {-12, 6}, {-24, 2}}); }, patch);
        highlight(cr, -15, -13, 4, 2.5, patchLight, 0.8, deg(-20));
        fillFlat(cr, [&] { blobPath(cr, {{6, -26}, {16, -22}, {14, -15}, {6, -16}}); }, patch);
    });
    strokeOutline(cr, skull);

    // Tuft of hair between the horns.
    auto tuft = [&] {
        blobPath(cr, {{-6, -20}, {-4, -27}, {0, -23}, {3, -28}, {5, -21}, {0, -18}});
    };
    paintPart(cr, tuft, patch, darker(patch, 0.5), -1, -1, 0.8);

    // Muzzle.
    double mouthOpen = pose.mouth == CowMouth::eOpen || pose.mouth == CowMouth::eTongue ? 1.0 : 0.0;
    // An open mouth lowers the muzzle's bottom edge from y 24 to 26.5 while the top moves by just
    // half a unit, so the jaw seems to drop.
    auto muzzle = [&] { ellipsePath(cr, 13, 12 + mouthOpen, 18, 12 + mouthOpen * 1.5); };
    paintPart(cr, muzzle, kMuzzle, kMuzzleShade, -3, -3.5);
    highlight(cr, 8, 5, 6, 2.5, lighter(kMuzzle, 0.6), 0.9, deg(-10));
    // Nostrils.
    for (double nx : {8.0, 20.0}) {
        cairo_save(cr);
        cairo_translate(cr, nx, 9);
        cairo_rotate(cr, nx < 10 ? deg(-25) : deg(25));
        ellipsePath(cr, 0, 0, 2.6, 1.8);
        // Restoring resets the rotation but keeps the path, which cairo does not count as saved
        // state. The colour is set afterwards, since restore would undo it.
        cairo_restore(cr);
        setColor(cr, darker(kMuzzleShade, 0.45));
        cairo_fill(cr);
    }

    // Mouth.
    cairo_save(cr);
    // Line width, cap and colour are shared by the mouth shapes below. The surrounding save and
    // restore keep them from leaking into the eyes.
    cairo_set_line_width(cr, outlineWidth(cr) * 0.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::kOutline);
    switch (pose.mouth) {
    case CowMouth::eSmile:
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 16);
        cairo_curve_to(cr, 9, 21, 17, 21, 23, 16);
        cairo_stroke(cr);
        break;
    case CowMouth::eChew:
        cairo_new_path(cr);
        cairo_move_to(cr, 6, 18);
        cairo_curve_to(cr, 10, 16, 16, 20, 21, 17);
        cairo_stroke(cr);
        break;
    case CowMouth::eO: {
        auto o = [&] { ellipsePath(cr, 14, 18, 3.5, 4); };
        fillFlat(cr, o, Rgb{0.45, 0.12, 0.16});
        strokeOutline(cr, o, 0.8);
        break;
    }
    case CowMouth::eOpen:
    case CowMouth::eTongue: {
        auto m = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 3, 15);
            cairo_curve_to(cr, 9, 16, 18, 16, 24, 14);
            cairo_curve_to(cr, 22, 24, 7, 25, 3, 15);
            cairo_close_path(cr);
        };
        fillFlat(cr, m, Rgb{0.45, 0.12, 0.16});
        if (pose.mouth == CowMouth::eTongue) {
            // The tongue's ellipse is larger than the space left for it, so it is clipped to the
            // mouth. The outline follows afterwards to cover the cut.
            withClip(cr, m, [&] {
                ellipsePath(cr, 14, 23, 7, 5);
                setColor(cr, Rgb{0.95, 0.45, 0.52});
                cairo_fill(cr);
            });
        }
        strokeOutline(cr, m, 0.8);
        break;
    }
    }
    cairo_restore(cr);

    // Eyes: the left one a touch bigger (it is nearer).
    EyeStyle style;
    style.lashes = false;
    style.lid = kCowWhite;
    struct E {
        double x, y, rx, ry;
        Rgb lid;
    } eyesAt[2] = {{-9, -6, 7.5, 9.0, patch}, {8, -7, 6.8, 8.4, kCowWhite}};
    for (const E& e : eyesAt) {
        // The lid takes the colour of the hide around the eye: the left eye lies on the patch, the
        // right one on white.
        style.lid = e.lid;
        switch (pose.eyes) {
        case CowEyes::eOpen:
            eye(cr, e.x, e.y, e.rx, e.ry, pose.look.x, pose.look.y, pose.eyeOpen, style);
            break;
        case CowEyes::eWide: {
            // Works on a copy, so the smaller pupil scale does not stay behind in the shared
            // style. The eye also grows by 12 percent and moves up by 1.
            EyeStyle wide = style;
            wide.pupilScale = 0.34;
            eye(cr, e.x, e.y - 1, e.rx * 1.12, e.ry * 1.12, pose.look.x, pose.look.y, 1.0, wide);
            break;
        }
        case CowEyes::eHappy:
            // The fixed 0.0 replaces the pose's eyeOpen, as 1.0 does for wide eyes and 0.45 for
            // the squint. Animating eyeOpen therefore has an effect with eOpen alone.
            eye(cr, e.x, e.y, e.rx, e.ry, 0, 0, 0.0, style);
            break;
        case CowEyes::eSquint:
            eye(cr, e.x, e.y, e.rx, e.ry, pose.look.x, pose.look.y, 0.45, style);
            break;
        case CowEyes::eCross:
            crossEye(cr, e.x, e.y, e.rx * 0.85);
            break;
        }
    }
    // Rosy cheek on the near side.
    softDot(cr, -14, 9, 5, Rgb{1.0, 0.55, 0.6}, 0.55, 0.2);
}

// Legs are indexed far hind, far fore, near hind, near fore in feet, legBend and footTilt alike.
// Feet and head do not follow the body by themselves, so a pose that moves the body has to move
// them as well.
void drawCow(cairo_t* cr, const CowPose& pose)
{
    const Rgb patch = pose.patch;
    const Rgb patchLight = lighter(patch, 0.25);
    BodyFrame bf{pose.body, pose.tilt, pose.stretch, pose.squash};
    Pt hips[4] = {bf.toWorld({-24, 14}), bf.toWorld({30, 14}), bf.toWorld({-30, 16}), bf.toWorld({25, 16})};

    // Far legs (shaded, partly hidden by the body).
    drawLeg(cr, hips[0], pose.feet[0], pose.legBend[0], cowLeg(true), pose.footTilt[0]);
    drawLeg(cr, hips[1], pose.feet[1], pose.legBend[1], cowLeg(true), pose.footTilt[1]);

    drawTail(cr, bf, pose);
    if (pose.wings)
        drawWing(cr, bf.toWorld({6, -22}), pose.wingFlap - deg(10), true);

    // Neck: a thick limb from the shoulders to the head.
    Pt neckBase = bf.toWorld({30, -8});
    Pt headAt = pose.head;
    // Stopping at 80 percent leaves the neck's end underneath the head, which is painted over it.
    Pt neckTop = lerp(neckBase, headAt, 0.8);
    limb(cr, {neckBase, neckTop}, 26, kCowWhite);
    // Shade on the lower side of the neck.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, neckBase.x + 6, neckBase.y + 9);
    cairo_line_to(cr, neckTop.x + 6, neckTop.y + 9);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kCowShade, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Body.
    std::vector<Pt> outline = bodyOutline(1.0, 1.0);
    // The outline was built with factors of 1 because cairo applies stretch and squash here;
    // passing them to bodyOutline too would scale twice. The transform is undone before stroking,
    // so the line keeps an even width on a stretched body.
    auto body = [&] {
        cairo_save(cr);
        cairo_translate(cr, bf.centre.x, bf.centre.y);
        cairo_rotate(cr, bf.tilt);
        cairo_scale(cr, bf.stretch, bf.squash);
        blobPath(cr, outline);
        cairo_restore(cr);
    };
    fillShaded(cr, body, kCowWhite, kCowShade, -5, -6);
    withClip(cr, body, [&] {
        // The clip path is already set, so this transform affects just the patches and highlights
        // and fixes them to the body as it tilts and stretches.
        cairo_save(cr);
        cairo_translate(cr, bf.centre.x, bf.centre.y);
        cairo_rotate(cr, bf.tilt);
        cairo_scale(cr, bf.stretch, bf.squash);
        auto patchA = [&] { blobPath(cr, {{-40, -30}, {-14, -30}, {-6, -18}, {-12, -4}, {-26, 0}, {-36, -8}}); };
        auto patchB = [&] { blobPath(cr, {{10, -30}, {30, -30}, {34, -16}, {22, -8}, {12, -14}}); };
        auto patchC = [&] { blobPath(cr, {{-6, 6}, {6, 2}, {14, 10}, {8, 22}, {-4, 20}}); };
        fillShaded(cr, patchA, patch, darker(patch, 0.4), -3, -3);
        fillShaded(cr, patchB, patch, darker(patch, 0.4), -3, -3);
        fillShaded(cr, patchC, patch, darker(patch, 0.4), -3, -3);
        highlight(cr, -26, -20, 8, 3, patchLight, 0.8, deg(-12));
        highlight(cr, 20, -22, 5, 2.2, patchLight, 0.8, deg(-5));
        cairo_restore(cr);
    });
    strokeOutline(cr, body);

    // Udder under the rear belly.
    if (pose.udder) {
        Pt u = bf.toWorld({-22, 23});
        // Added after the mapping, so the udder swings sideways in the caller's space however the
        // body is tilted.
        u.x += pose.udderSwing;
        auto teat = [&](double dx, double len) {
            auto t = [&] { roundRectPath(cr, u.x + dx - 2.2, u.y + 2, 4.4, 5 + len, 2.2); };
            paintPart(cr, t, kMuzzle, kMuzzleShade, -1, -1, 0.7);
        };
        teat(-6, 1);
        teat(6, 1);
        teat(-1.5, 2.5);
        // Painted over the teats to hide their upper ends. Its lower edge is at 7.5 below u.y, so
        // the outer teats show by 0.5 and the middle one by 2.
        auto udder = [&] { ellipsePath(cr, u.x, u.y + 1, 11, 6.5); };
        paintPart(cr, udder, kMuzzle, kMuzzleShade, -2, -2, 0.9);
        highlight(cr, u.x - 4, u.y - 1, 4, 1.6, lighter(kMuzzle, 0.6), 0.9);
    }

    // Near legs.
    drawLeg(cr, hips[2], pose.feet[2], pose.legBend[2], cowLeg(false), pose.footTilt[2]);
    drawLeg(cr, hips[3], pose.feet[3], pose.legBend[3], cowLeg(false), pose.footTilt[3]);

    // The near wing is attached further back than the far one and lags it by 10 degrees, so both
    // can be seen.
    if (pose.wings)
        drawWing(cr, bf.toWorld({-2, -20}), pose.wingFlap, false);

    if (pose.bell)
        drawBellAndCollar(cr, neckBase, headAt);

    cairo_save(cr);
    // Moving the origin first makes tilt and scale act about the head's own centre, so neither
    // shifts it off the neck.
    cairo_translate(cr, headAt.x, headAt.y);
    cairo_rotate(cr, pose.headTilt);
    cairo_scale(cr, pose.headScale, pose.headScale);
    drawCowHead(cr, pose);
    cairo_restore(cr);
}

} // namespace assetgen::art
