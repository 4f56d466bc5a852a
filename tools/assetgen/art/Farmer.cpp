/*
 * Paints the farmer in separate pieces, so that the caller decides how they overlap: a pitchfork
 * between two points, an arm from shoulder to hand, the torso and the head. The torso places
 * itself from the pose's seat, bounce and lean, whereas the head is drawn around the current
 * origin and needs the caller to move there first. Arms and fork take finished points and ignore
 * the pose, so whoever fills in the pose must make them follow the lean. Within each piece the
 * order of painting is the depth order, from back to front.
 */
#include "tools/assetgen/art/Farmer.h"

#include <cmath>

namespace assetgen::art {

namespace {

const Rgb kShirt{0.96, 0.72, 0.20};
const Rgb kShirtShade{0.82, 0.52, 0.12};
const Rgb kShirtStripe{0.78, 0.30, 0.14};
const Rgb kOveralls = palette::kDenim;
const Rgb kOverallsShade{0.17, 0.30, 0.55};
const Rgb kSkin = palette::kSkin;
const Rgb kSkinShade{0.90, 0.62, 0.48};
const Rgb kNose{0.96, 0.52, 0.46};
const Rgb kHair{0.50, 0.34, 0.22};
const Rgb kHairShade{0.36, 0.23, 0.15};
const Rgb kHat = palette::kStraw;
const Rgb kHatShade{0.86, 0.68, 0.28};
const Rgb kHatBand{0.82, 0.20, 0.16};
const Rgb kForkWood = palette::kWood;
const Rgb kForkMetal = palette::kMetal;

void plaid(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_save(cr);
    setColor(cr, kShirtStripe, 0.55);
    cairo_set_line_width(cr, 2.2);
    for (double x = x0; x < x1; x += 8) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
        cairo_stroke(cr);
    }
    for (double y = y0; y < y1; y += 8) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace

// Turns the axes so that +x runs from butt to tip; the rest is drawn along that line. The head has
// a fixed size and only the shaft takes up the length: 176 units give a shaft of 136. The points
// must be more than 40 apart, or the shaft would run backwards.
void drawPitchfork(cairo_t* cr, Pt butt, Pt tip)
{
    Pt d = tip - butt;
    double len = std::sqrt(d.x * d.x + d.y * d.y);
    double a = std::atan2(d.y, d.x);
    cairo_save(cr);
    cairo_translate(cr, butt.x, butt.y);
    cairo_rotate(cr, a);
    // Local: shaft along +x from 0 to len - 42, then the metal head and three tines to len.
    double headX = len - 40;
    limb(cr, {{0, 0}, {headX, 0}}, 6, kForkWood);
    cairo_new_path(cr);
    cairo_move_to(cr, 2, -1.2);
    cairo_line_to(cr, headX - 2, -1.2);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, lighter(kForkWood, 0.5), 0.9);
    cairo_stroke(cr);
    // Ferrule and crossbar.
    auto head = [&] {
        cairo_new_sub_path(cr);
        // The socket starts 6 units before the shaft's end to cover the joint, then widens from 7
        // to 26 units to carry the outer tines at 11 either side.
        cairo_move_to(cr, headX - 6, -3.5);
        cairo_line_to(cr, headX + 4, -4);
        cairo_curve_to(cr, headX + 8, -12, headX + 10, -13, headX + 14, -13);
        cairo_line_to(cr, headX + 14, 13);
        cairo_curve_to(cr, headX + 10, 13, headX + 8, 12, headX + 4, 4);
        cairo_line_to(cr, headX - 6, 3.5);
        cairo_close_path(cr);
    };
    paintPart(cr, head, kForkMetal, darker(kForkMetal, 0.3), -1.5, -1.5, 0.9);
    for (double ty : {-11.0, 0.0, 11.0}) {
        auto tine = [&] {
            cairo_new_sub_path(cr);
            // Each tine begins 2 units inside the head, which ends at headX + 14, so no gap shows.
            // It is 28 units long, and the last 5 taper to the point.
            cairo_move_to(cr, headX + 12, ty - 2.2);
            cairo_line_to(cr, len - 5, ty - 1.6);
            cairo_line_to(cr, len, ty);
            cairo_line_to(cr, len - 5, ty + 1.6);
            cairo_line_to(cr, headX + 12, ty + 2.2);
            cairo_close_path(cr);
        };
        paintPart(cr, tine, kForkMetal, darker(kForkMetal, 0.3), -1, -1, 0.85);
        cairo_new_path(cr);
        cairo_move_to(cr, headX + 14, ty - 0.8);
        cairo_line_to(cr, len - 8, ty - 0.6);
        cairo_set_line_width(cr, 1.1);
        setColor(cr, palette::kWhite, 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void drawFarmerArm(cairo_t* cr, Pt shoulder, Pt hand, double bend, bool far)
{
    // The bones add up to a reach of 68. The thrust poses keep their hands within 64 of the
    // shoulder, which leaves the elbow slightly bent; changing these lengths means changing that
    // limit too.
    Pt elbow = kneeFor(shoulder, hand, 35, 33, bend);
    Rgb sleeve = far ? kShirtShade : kShirt;
    limbOutline(cr, {shoulder, elbow, hand}, 15);
    limbFill(cr, {shoulder, elbow, hand}, 15, sleeve);
    // Rolled-up cuff and the hand.
    Pt d = hand - elbow;
    // The lower bound of 1 avoids a division by zero when hand and elbow coincide; the direction
    // is then zero and cuff and fist simply sit at the hand.
    double len = std::max(1.0, std::sqrt(d.x * d.x + d.y * d.y));
    Pt u = d * (1.0 / len);
    Pt cuff = hand - u * 6;
    // The cuff runs from 8 to 5 units short of the hand and is 2 wider than the sleeve. The fist
    // comes last and covers its front end.
    limb(cr, {cuff - u * 2, cuff + u * 1}, 17, far ? darker(kShirtStripe, 0.2) : kShirtStripe, 0.8);
    auto fist = [&] { ellipsePath(cr, hand.x + u.x * 3, hand.y + u.y * 3, 8.5, 7.5); };
    paintPart(cr, fist, far ? kSkinShade : kSkin, kSkinShade, -2, -2, 0.9);
}

void drawFarmerBody(cairo_t* cr, const FarmerPose& pose)
{
    // The bounce is added before the rotation, so it stays vertical on screen and the lean pivots
    // about the seat. With y down, a positive angle carries the shoulders towards +x: at 18
    // degrees the point (2, -54) lands near (18.6, -50.7). The thrust pose works out its shoulders
    // with this same transform, so both must change together.
    Pt seat = pose.seat + Pt{0, pose.bounce};
    cairo_save(cr);
    cairo_translate(cr, seat.x, seat.y);
    cairo_rotate(cr, pose.lean);
    // Torso in local space: seat at (0, 0), up is -y.
    // Shirt (shoulders and back).
    auto shirt = [&] { blobPath(cr, {{-24, -6}, {-26, -40}, {-14, -62}, {10, -64}, {24, -50}, {24, -10}, {4, 2}}); };
    fillShaded(cr, shirt, kShirt, kShirtShade, -4, -4);
    withClip(cr, shirt, [&] { plaid(cr, -30, -70, 30, 5); });
    // The outline waits until the plaid is done, because the stripes would otherwise cover its
    // inner half.
    strokeOutline(cr, shirt);
    // Overalls: round belly bib and straps.
    auto bib = [&] { blobPath(cr, {{-22, 0}, {-22, -24}, {-12, -44}, {10, -46}, {27, -30}, {28, -8}, {10, 4}}); };
    paintPart(cr, bib, kOveralls, kOverallsShade, -4, -4);
    highlight(cr, 6, -30, 8, 4, lighter(kOveralls, 0.35), 0.8, deg(-25));
    // Pocket and stitching.
    auto pocket = [&] { roundRectPath(cr, 2, -34, 16, 13, 3); };
    fillFlat(cr, pocket, darker(kOveralls, 0.12));
    strokeOutline(cr, pocket, 0.6);
    // Straps over the shoulders with brass buttons.
    for (double sx : {-10.0, 10.0}) {
        // Adding 2 at the top shifts both straps forward: they run from x -8 to -10 and from 8 to
        // 14.
        limbOutline(cr, {{sx * 0.8, -44}, {sx * 1.2 + 2, -62}}, 6, 0.7);
        limbFill(cr, {{sx * 0.8, -44}, {sx * 1.2 + 2, -62}}, 6, kOveralls);
        circlePath(cr, sx * 0.8, -42, 2.8);
        setColor(cr, palette::kCoinGold);
        cairo_fill_preserve(cr);
        setColor(cr, palette::kOutline);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Applies neither the seat, the lean nor headTilt; the caller's transform has to supply them. From
// the pose it reads only look, anger, mouthOpen and hatLift.
void drawFarmerHead(cairo_t* cr, const FarmerPose& pose)
{
    // Head space: centre of the skull at (0, 0).
    // Ear and hair at the back.
    auto ear = [&] { ellipsePath(cr, -22, 4, 6, 8); };
    paintPart(cr, ear, kSkin, kSkinShade, -2, -2, 0.9);
    auto head = [&] { blobPath(cr, {{-24, -8}, {-18, -24}, {2, -28}, {20, -20}, {27, -4}, {26, 14}, {14, 26}, {-8, 27}, {-22, 16}}); };
    fillShaded(cr, head, kSkin, kSkinShade, -4, -4);
    withClip(cr, head, [&] {
        // Sideburns and stubble.
        fillFlat(cr, [&] { blobPath(cr, {{-30, -14}, {-18, -14}, {-14, 6}, {-22, 10}, {-30, 2}}); }, kHair);
        // Reseeding on each call puts the stubble in the same places in every frame; a generator
        // that ran on would make it flicker. Dots that fall beyond the jaw are cut by the clip.
        Rng rng(11);
        for (int i = 0; i < 40; ++i) {
            double x = rng.range(-14, 24);
            double y = rng.range(14, 27);
            circlePath(cr, x, y, 0.9);
            setColor(cr, kHairShade, 0.45);
            cairo_fill(cr);
        }
    });
    strokeOutline(cr, head);
    // Rosy cheek.
    softDot(cr, 10, 10, 7, Rgb{0.98, 0.45, 0.42}, 0.45, 0.2);

    // Eyes and bushy brows.
    EyeStyle es;
    es.lid = kSkin;
    eye(cr, 4, -3, 7.2, 8.6, pose.look.x, pose.look.y, 1.0, es);
    // The second eye is smaller and sits 1 unit higher, which turns the face towards +x.
    eye(cr, 19, -4, 6.4, 8.0, pose.look.x, pose.look.y, 1.0, es);
    double browTilt = pose.anger;
    for (int i = 0; i < 2; ++i) {
        double bx = i == 0 ? 4 : 18;
        double w = i == 0 ? 9 : 8;
        cairo_save(cr);
        cairo_translate(cr, bx + 1, -12.5);
        // The brows turn in opposite directions so that their inner ends drop into a scowl. An
        // anger of 0.7 gives 15.4 degrees and lowers the first brow's inner end by about 2.4
        // units; 0 leaves both level.
        cairo_rotate(cr, (i == 0 ? 1 : -1) * browTilt * deg(22));
        auto brow = [&] { blobPath(cr, {{-w, 1}, {-w * 0.5, -4}, {w * 0.6, -3.5}, {w, 1}, {0, 2.5}}); };
        paintPart(cr, brow, kHair, kHairShade, -1, -1, 0.8);
        cairo_restore(cr);
    }
    // Mouth under the moustache.
    double mo = pose.mouthOpen;
    auto mouth = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 8, 15);
        // The corners stay fixed and only the control points move. Halfway along, the gap between
        // the lips grows from about 1.1 units at mo = 0 to 7.9 at mo = 1, so even a closed mouth
        // keeps a thin dark line.
        cairo_curve_to(cr, 14, 15 + mo * 2, 22, 15 + mo * 2, 26, 13);
        cairo_curve_to(cr, 24, 16 + mo * 11, 12, 17 + mo * 11, 8, 15);
        cairo_close_path(cr);
    };
    fillFlat(cr, mouth, Rgb{0.45, 0.12, 0.14});
    withClip(cr, mouth, [&] {
        ellipsePath(cr, 17, 24 + mo * 6, 7, 4);
        setColor(cr, Rgb{0.92, 0.42, 0.45});
        cairo_fill(cr);
        // The teeth start above the lip line, and the clip trims them to its curve.
        roundRectPath(cr, 13, 13, 7, 4.5, 1.2);
        setColor(cr, palette::kWhite);
        cairo_fill(cr);
    });
    strokeOutline(cr, mouth, 0.8);
    // Bushy moustache.
    auto moustache = [&] {
        // Comes after the mouth to hide the upper lip, and before the nose, which overlaps its top
        // edge.
        blobPath(cr, {{2, 10}, {8, 5}, {16, 6}, {22, 4}, {30, 7}, {33, 13}, {26, 12}, {18, 14}, {10, 14}, {4, 16}});
    };
    paintPart(cr, moustache, kHair, kHairShade, -1.5, -2, 0.9);
    // Big round nose.
    auto nose = [&] { ellipsePath(cr, 24, 2, 8.5, 7.5); };
    paintPart(cr, nose, kNose, darker(kNose, 0.25), -2, -2.5);
    highlight(cr, 21.5, -1, 2.8, 2, lighter(kNose, 0.7), 0.95);

    // Straw hat with a red band.
    cairo_save(cr);
    // The lift is subtracted because y points down: a lift of 3 moves the hat's origin from -16 to
    // -19 while the head stays put.
    cairo_translate(cr, -2, -16 - pose.hatLift);
    cairo_rotate(cr, deg(-6));
    auto brim = [&] { ellipsePath(cr, 0, 0, 48, 10); };
    auto crown = [&] {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -25, 0);
        cairo_curve_to(cr, -26, -19, -18, -28, 0, -28);
        cairo_curve_to(cr, 18, -28, 26, -19, 25, 0);
        cairo_curve_to(cr, 10, 4, -10, 4, -25, 0);
        cairo_close_path(cr);
    };
    paintPart(cr, brim, kHat, kHatShade, -3, -3);
    withClip(cr, brim, [&] {
        cairo_set_line_width(cr, 1.1);
        setColor(cr, kHatShade, 0.8);
        for (int i = -46; i < 48; i += 6) {
            cairo_new_path(cr);
            cairo_move_to(cr, i, -10);
            // The straw lines spread towards the front edge here, while those on the crown draw
            // together towards its base.
            cairo_line_to(cr, i * 1.15, 10);
            cairo_stroke(cr);
        }
    });
    // Strokes the brim a second time, since the straw lines have covered the inner half of the
    // outline paintPart drew.
    strokeOutline(cr, brim);
    fillShaded(cr, crown, kHat, kHatShade, -4, -3);
    withClip(cr, crown, [&] {
        cairo_set_line_width(cr, 1.1);
        setColor(cr, kHatShade, 0.8);
        for (int i = -30; i < 30; i += 6) {
            cairo_new_path(cr);
            cairo_move_to(cr, i, -30);
            cairo_line_to(cr, i * 0.9, 2);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        // The band is wider than the crown, so the clip gives it the crown's sloping sides.
        cairo_rectangle(cr, -30, -9, 60, 8);
        setColor(cr, kHatBand);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, -30, -9, 60, 2);
        setColor(cr, lighter(kHatBand, 0.4));
        cairo_fill(cr);
    });
    strokeOutline(cr, crown);
    // A little straw sticking out.
    cairo_new_path(cr);
    // The stalks start on the brim and end beyond its rim. They are still in the hat's
    // coordinates, so they rise with it.
    cairo_move_to(cr, 40, 4);
    cairo_line_to(cr, 50, 8);
    cairo_move_to(cr, 42, 6);
    cairo_line_to(cr, 49, 12);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, kHatShade);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace assetgen::art
