/*
 * Works out where a foot is in a run cycle and paints the leg that reaches it. The functions do
 * not call each other: a caller adds gaitFoot's offset to the foot's neutral point, gets a toe
 * angle from swingTilt if wanted, and hands both to drawLeg with the hip. drawLeg finds the knee
 * itself and paints thigh, shin and foot in that order. No state is kept between calls, so each
 * frame depends only on its arguments.
 */
#include "tools/assetgen/art/Rig.h"

#include <cmath>

namespace assetgen::art {

Pt gaitFoot(double phase, double offset, double duty, double stride, double lift)
{
    double q = phase + offset;
    // Wraps into one cycle, for negative sums too: 1.3 becomes 0.3 and -0.25 becomes 0.75.
    q -= std::floor(q);
    if (q < duty) {
        double s = q / duty;
        // Steady slide from +stride / 2 to -stride / 2. With duty 0.4, stride 30 and q 0.1, s is
        // 0.25 and x is 7.5.
        return {stride * (0.5 - s), 0};
    }
    double s = (q - duty) / (1.0 - duty);
    // Swing: ease forward, lift with a rounded arc that peaks a little early (the leg tucks).
    double x = -stride * 0.5 + stride * smoothstep(s);
    // Zero at both ends and -lift at s = 0.5. s stays within 0 to 1, which keeps the sine from
    // going negative under the fractional power.
    double y = -lift * std::pow(std::sin(kPi * s), 1.2);
    return {x, y};
}

// liftAmount is a positive height, whereas gaitFoot gives height as negative y, so its sign must
// be flipped first; a negative value is clamped to no tilt. Half the full lift gives 17.5 degrees.
double swingTilt(double liftAmount, double maxLift, double direction)
{
    if (maxLift <= 0)
        return 0;
    return direction * deg(35) * clamp01(liftAmount / maxLift);
}

void drawLeg(cairo_t* cr, Pt hip, Pt foot, double bend, const LegStyle& style, double footTilt)
{
    Pt knee = kneeFor(hip, foot, style.upper, style.lower, bend);
    double wUpper = style.width;
    double wLower = style.width * style.taper;

    // Outline first for both bones, then fills, so the knee has no seam.
    double ow = outlineWidth(cr);
    setColor(cr, palette::kOutline);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    setColor(cr, palette::kOutline);
    cairo_new_path(cr);
    cairo_move_to(cr, hip.x, hip.y);
    cairo_line_to(cr, knee.x, knee.y);
    // Widened by ow on both sides, so a border of that width remains once the fill is laid over
    // it.
    cairo_set_line_width(cr, wUpper + 2 * ow);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, knee.x, knee.y);
    cairo_line_to(cr, foot.x, foot.y);
    cairo_set_line_width(cr, wLower + 2 * ow);
    cairo_stroke(cr);

    setColor(cr, style.fill);
    cairo_new_path(cr);
    cairo_move_to(cr, hip.x, hip.y);
    cairo_line_to(cr, knee.x, knee.y);
    cairo_set_line_width(cr, wUpper);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, knee.x, knee.y);
    cairo_line_to(cr, foot.x, foot.y);
    cairo_set_line_width(cr, wLower);
    cairo_stroke(cr);
    // Soft shade along the back edge of the shin.
    Pt d = foot - knee;
    double len = std::sqrt(d.x * d.x + d.y * d.y);
    // A shin this short has no useful direction, and a zero length would divide by zero.
    if (len > 1) {
        Pt n{-d.y / len, d.x / len};
        Pt off = n * (wLower * 0.28);
        cairo_new_path(cr);
        cairo_move_to(cr, knee.x - off.x, knee.y - off.y);
        cairo_line_to(cr, foot.x - off.x, foot.y - off.y);
        cairo_set_line_width(cr, wLower * 0.3);
        setColor(cr, darker(style.fill, 0.14), 0.8);
        cairo_stroke(cr);
    }

    // The hoof (over the shin's end).
    cairo_save(cr);
    cairo_translate(cr, foot.x, foot.y);
    Pt dir = foot - knee;
    double along = std::atan2(dir.y, dir.x) - kPi / 2; // 0 when the shin points straight down
    // The foot follows only half of the shin's lean: a shin 20 degrees off vertical turns it by
    // 10, before footTilt is added.
    double tilt = along * 0.5 + footTilt;
    cairo_rotate(cr, tilt);
    double fw = style.footWidth;
    double fh = style.footHeight;
    auto hoofPath = [&] {
        if (style.hoof) {
            cairo_new_sub_path(cr);
            // Starts above the ankle point, so the hoof overlaps the end of the shin and leaves no
            // gap.
            cairo_move_to(cr, -fw * 0.42, -fh * 0.25);
            cairo_line_to(cr, fw * 0.42, -fh * 0.25);
            cairo_curve_to(cr, fw * 0.55, fh * 0.2, fw * 0.6, fh * 0.8, fw * 0.5, fh);
            cairo_line_to(cr, -fw * 0.5, fh);
            cairo_curve_to(cr, -fw * 0.58, fh * 0.7, -fw * 0.55, fh * 0.2, -fw * 0.42, -fh * 0.25);
            cairo_close_path(cr);
        } else {
            ellipsePath(cr, fw * 0.08, fh * 0.45, fw * 0.55, fh * 0.62);
        }
    };
    paintPart(cr, hoofPath, style.foot, darker(style.foot, 0.35), -2, -2);
    if (style.hoof) {
        cairo_new_path(cr);
        cairo_move_to(cr, fw * 0.12, fh * 0.25);
        cairo_line_to(cr, fw * 0.16, fh);
        cairo_set_line_width(cr, ow * 0.6);
        setColor(cr, palette::kOutline);
        cairo_stroke(cr);
        highlight(cr, -fw * 0.2, fh * 0.15, fw * 0.14, fh * 0.22, lighter(style.foot, 0.45), 0.8);
    }
    cairo_restore(cr);

}

} // namespace assetgen::art
