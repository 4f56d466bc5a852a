/*
 * Provides the cartoon drawing toolkit on top of cairo: colour and easing maths, path builders,
 * shaded and outlined painting, limbs, eyes, and the helpers that queue finished frames. Path
 * builders only append to the current path, while the painters take a path as a function, clear
 * the current path, and run that function afresh for each clip, fill or stroke, since those cairo
 * calls use the path up. Outline widths depend on the transform in force, so scaling has to be set
 * before painting. Frames are stored as closures in a FrameArtList and drawn later by whoever runs
 * them.
 */
#include "tools/assetgen/art/Drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen::art {

// t isn't clamped, so values outside 0 to 1 extrapolate beyond a or b.
double lerp(double a, double b, double t) { return a + (b - a) * t; }
Pt lerp(Pt a, Pt b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
double clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }
double smoothstep(double t)
{
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}
double deg(double degrees) { return degrees * kPi / 180.0; }
// With y pointing down, a positive angle turns clockwise on screen: (1, 0) turned by 90 degrees
// becomes (0, 1), which is below.
Pt rotated(Pt p, double radians)
{
    double c = std::cos(radians);
    double s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Rgb mix(Rgb a, Rgb b, double t) { return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t)}; }
Rgb darker(Rgb c, double amount) { return mix(c, Rgb{0.10, 0.06, 0.08}, amount); }
Rgb lighter(Rgb c, double amount) { return mix(c, Rgb{1.0, 1.0, 0.97}, amount); }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Measures the current scale by sending a unit x vector through the transform, then divides by its
// square root. At scale 4 the width is halved in user units, so the line on the canvas grows only
// twofold while the shape grows fourfold. The floor of 0.05 prevents a division by zero.
double outlineWidth(cairo_t* cr)
{
    double dx = 1.0;
    double dy = 0.0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    double scale = std::max(0.05, std::sqrt(dx * dx + dy * dy));
    return palette::kOutlineWidth / std::sqrt(scale);
}

// Draws a unit circle under a temporary scale. cairo_restore brings back the transform but keeps
// the path, so a later stroke has an even width instead of being stretched with the ellipse. The
// 0.01 floor matters because a zero scale puts the cairo context into an error state.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, std::max(rx, 0.01), std::max(ry, 0.01));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) { ellipsePath(cr, cx, cy, r, r); }

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Limits the radius to half the shorter side so the corners can't overlap: a 10 x 4 box asked
    // for radius 3 gets 2.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    // cairo_arc joins each arc to the end of the previous one with a straight line, which is how
    // the sides are made.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, const std::vector<Pt>& pts)
{
    if (pts.empty())
        return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

namespace {

// Turns one Catmull-Rom span, p1 to p2, into a cubic Bezier; p0 and p3 only set the directions at
// its ends. The current point must already be p1. A tension of 0 puts the control points on the
// ends and gives a straight line.
void catmullSegment(cairo_t* cr, Pt p0, Pt p1, Pt p2, Pt p3, double tension)
{
    Pt c1 = p1 + (p2 - p0) * (tension / 6.0);
    Pt c2 = p2 - (p3 - p1) * (tension / 6.0);
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
}

} // namespace

// Smooth closed outline through all the points. Neighbours wrap around the list, and adding n
// before subtracting 1 keeps the unsigned index from going below zero at i = 0. Fewer than three
// points fall back to polygonPath.
void blobPath(cairo_t* cr, const std::vector<Pt>& pts, double tension)
{
    size_t n = pts.size();
    if (n < 3) {
        polygonPath(cr, pts);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 0; i < n; ++i)
        catmullSegment(cr, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n], tension);
    cairo_close_path(cr);
}

// Smooth open line. The end points stand in for their missing neighbours, two points give a
// straight line, and fewer than two add nothing.
void curvePath(cairo_t* cr, const std::vector<Pt>& pts, double tension)
{
    size_t n = pts.size();
    if (n < 2)
        return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    if (n == 2) {
        cairo_line_to(cr, pts[1].x, pts[1].y);
        return;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        Pt p0 = i == 0 ? pts[0] : pts[i - 1];
        Pt p3 = i + 2 < n ? pts[i + 2] : pts[n - 1];
        catmullSegment(cr, p0, pts[i], pts[i + 1], p3, tension);
    }
}

// Fills the shape with the shade colour, then lays the same shape in the fill colour over it,
// shifted by (shadeDx, shadeDy). The shade stays visible on the side opposite to the shift: (-1,
// -1) leaves it at the lower right. The clip is set before the shift, so the moved copy can't
// spill over the edge.
void fillShaded(cairo_t* cr, const PathFn& path, Rgb fill, Rgb shade, double shadeDx, double shadeDy)
{
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    cairo_clip(cr);
    setColor(cr, shade);
    cairo_paint(cr);
    cairo_translate(cr, shadeDx, shadeDy);
    cairo_new_path(cr);
    path();
    setColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void fillFlat(cairo_t* cr, const PathFn& path, Rgb fill, double alpha)
{
    cairo_new_path(cr);
    path();
    setColor(cr, fill, alpha);
    cairo_fill(cr);
}

// The stroke is centred on the path, so half of its width falls outside the shape.
void strokeOutline(cairo_t* cr, const PathFn& path, double widthFactor)
{
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    cairo_set_line_width(cr, outlineWidth(cr) * widthFactor);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::kOutline);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The outline comes last to cover the edges of the fill. A factor of zero or less leaves it out.
void paintPart(cairo_t* cr, const PathFn& path, Rgb fill, Rgb shade, double shadeDx, double shadeDy,
               double outlineFactor)
{
    fillShaded(cr, path, fill, shade, shadeDx, shadeDy);
    if (outlineFactor > 0)
        strokeOutline(cr, path, outlineFactor);
}

void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    ellipsePath(cr, 0, 0, rx, ry);
    setColor(cr, c, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Runs `inside` at once, with an empty path and drawing limited to the shape. Save and restore end
// the clip and also undo any colour, line width or transform set by the callback.
void withClip(cairo_t* cr, const PathFn& path, const std::function<void()>& inside)
{
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    cairo_clip(cr);
    cairo_new_path(cr);
    inside();
    cairo_restore(cr);
    cairo_new_path(cr);
}

namespace {

void strokePolyline(cairo_t* cr, const std::vector<Pt>& pts, double width)
{
    if (pts.empty())
        return;
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    // A single point becomes a tiny segment, which the round caps turn into a dot.
    if (pts.size() == 1)
        cairo_line_to(cr, pts[0].x + 0.01, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i)
        cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

} // namespace

void limbOutline(cairo_t* cr, const std::vector<Pt>& pts, double width, double outlineFactor)
{
    setColor(cr, palette::kOutline);
    // Widened on both sides, so that a rim of one outline width remains once limbFill covers the
    // middle. Calling this for several limbs before filling them merges their outlines at the
    // joints.
    strokePolyline(cr, pts, width + 2 * outlineWidth(cr) * outlineFactor);
}

void limbFill(cairo_t* cr, const std::vector<Pt>& pts, double width, Rgb fill)
{
    setColor(cr, fill);
    strokePolyline(cr, pts, width);
}

void limb(cairo_t* cr, const std::vector<Pt>& pts, double width, Rgb fill, double outlineFactor)
{
    limbOutline(cr, pts, width, outlineFactor);
    limbFill(cr, pts, width, fill);
}

// Finds the knee of a two-part leg with the law of cosines: a is hip to knee, b knee to foot, and
// only the sign of bend counts. For hip (0, 0), foot (0, 8), a = b = 5, the cosine is 64 / 80 =
// 0.8; a positive bend gives (3, 4) and a negative one (-3, 4).
Pt kneeFor(Pt hip, Pt foot, double a, double b, double bend)
{
    Pt d = foot - hip;
    double dist = std::sqrt(d.x * d.x + d.y * d.y);
    double reach = (a + b) * 0.999;
    // With the foot on the hip there is no direction to work from, so the knee goes straight
    // below.
    if (dist < 1e-6)
        return hip + Pt{0, a};
    // A foot that is too far away is treated as just within reach, and the next line does the same
    // for one too close to form a triangle. Only the knee is affected; the caller's foot stays
    // where it is.
    double used = std::min(dist, reach);
    used = std::max(used, std::fabs(a - b) + 1e-3);
    double cosAngle = (a * a + used * used - b * b) / (2 * a * used);
    double angle = std::acos(std::max(-1.0, std::min(1.0, cosAngle)));
    Pt dir = d * (1.0 / dist);
    Pt k = rotated(dir, bend > 0 ? -angle : angle);
    return hip + k * a;
}

void eye(cairo_t* cr, double cx, double cy, double rx, double ry, double lookX, double lookY, double open,
         const EyeStyle& style)
{
    open = clamp01(open);
    auto ball = [&] { ellipsePath(cr, cx, cy, rx, ry); };
    // Below this the eye is just a curved line, with no ball, pupil or lashes.
    if (open < 0.08) {
        // Closed: a happy curved lid line.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - rx, cy + ry * 0.1);
        cairo_curve_to(cr, cx - rx * 0.5, cy - ry * 0.55, cx + rx * 0.5, cy - ry * 0.55, cx + rx, cy + ry * 0.1);
        cairo_set_line_width(cr, outlineWidth(cr) * 1.1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, palette::kOutline);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    fillShaded(cr, ball, palette::kWhite, Rgb{0.84, 0.86, 0.92}, 1.5, 2.0);
    withClip(cr, ball, [&] {
        // A look of 1 moves the pupil by 35% of the eye's half-width, or 30% of its half-height,
        // around a resting point slightly below centre. Larger values are cut off by the clip.
        double px = cx + lookX * rx * 0.35;
        double py = cy + lookY * ry * 0.3 + ry * 0.08;
        double prx = rx * style.pupilScale;
        double pry = ry * style.pupilScale * 1.1;
        ellipsePath(cr, px, py, prx, pry);
        setColor(cr, style.iris);
        cairo_fill(cr);
        highlight(cr, px - prx * 0.35, py - pry * 0.4, prx * 0.38, pry * 0.32, palette::kWhite, 1.0);
        highlight(cr, px + prx * 0.35, py + pry * 0.45, prx * 0.16, pry * 0.14, palette::kWhite, 0.9);
        if (open < 1.0) {
            // The lid comes down from the top as `open` falls. With ry = 10 and open = 0.75, its
            // edge is 5 units above the centre.
            double lidY = cy - ry + 2 * ry * (1.0 - open);
            cairo_new_path(cr);
            cairo_rectangle(cr, cx - rx - 2, cy - ry - 2, 2 * rx + 4, lidY - (cy - ry) + 2);
            setColor(cr, style.lid);
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, cx - rx - 2, lidY);
            cairo_line_to(cr, cx + rx + 2, lidY);
            cairo_set_line_width(cr, outlineWidth(cr));
            setColor(cr, palette::kOutline);
            cairo_stroke(cr);
        }
    });
    // Drawn outside the clip to keep its full width, and over the lid's ends.
    strokeOutline(cr, ball, 0.85);
    if (style.lashes) {
        cairo_save(cr);
        cairo_set_line_width(cr, outlineWidth(cr) * 0.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, palette::kOutline);
        // The same height as the lid's edge, so the lashes come down with it.
        double topY = cy - ry + 2 * ry * (1.0 - open);
        for (int i = 0; i < 3; ++i) {
            double a = deg(-60 + i * 22);
            double sx = cx + rx * 0.55 + i * rx * 0.18;
            double sy = topY + ry * 0.18 * i;
            cairo_new_path(cr);
            cairo_move_to(cr, sx, sy);
            cairo_line_to(cr, sx + std::cos(a) * rx * 0.45, sy + std::sin(a) * rx * 0.45);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
}

void crossEye(cairo_t* cr, double cx, double cy, double r)
{
    auto ball = [&] { circlePath(cr, cx, cy, r * 1.2); };
    fillShaded(cr, ball, palette::kWhite, Rgb{0.84, 0.86, 0.92}, 1.0, 1.5);
    strokeOutline(cr, ball, 0.85);
    // `ball` captures r by reference, so it must not be used after this line, or it would draw a
    // smaller ball. The reduced r keeps the tips of the cross inside the eye.
    r *= 0.72;
    cairo_save(cr);
    cairo_set_line_width(cr, outlineWidth(cr) * 1.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, palette::kOutline);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r, cy - r);
    cairo_line_to(cr, cx + r, cy + r);
    cairo_move_to(cr, cx + r, cy - r);
    cairo_line_to(cr, cx - r, cy + r);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Solid up to the fraction `hardness` of the radius, then fading to clear at the rim, passing 45%
// of alpha halfway. With hardness 0.4 that middle stop sits at 0.7.
void softDot(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha, double hardness)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    if (hardness > 0)
        cairo_pattern_add_color_stop_rgba(g, hardness, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, lerp(hardness, 1.0, 0.5), c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_new_path(cr);
    circlePath(cr, cx, cy, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(g);
}

// A xorshift generator: the same starting state repeats the same sequence. Zero would map to zero
// for ever, so the state must not be zero.
std::uint32_t Rng::next()
{
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    return mState;
}

// Uses the upper 24 bits divided by 2^24, so the result can be 0 but stays below 1.
double Rng::uniform() { return (next() >> 8) / 16777216.0; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

// cairo applies the last transform to points first: the pivot moves to the origin, the scale acts,
// then the pivot returns with the shift added. With pivot (80, 65), scale 2 and no shift, (90, 65)
// lands on (100, 65).
void fitTransform(cairo_t* cr, Pt pivot, double scale, Pt shift)
{
    cairo_translate(cr, pivot.x + shift.x, pivot.y + shift.y);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -pivot.x, -pivot.y);
}

// Pads to two digits, so player_run_ and 3 give player_run_03.png; numbers from 100 up simply take
// more digits.
std::string frameName(const std::string& prefix, int number)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", number);
    return prefix + buffer + ".png";
}

// Queues one entry per frame, each with its own copy of `draw`. The phase stops one step short of
// 1, so a loop doesn't show its first pose twice. File names count from 1, while `draw` gets the
// index from 0.
void addAnimation(FrameArtList& out, const std::string& prefix, int count, int width, int height, AnimDraw draw)
{
    for (int i = 0; i < count; ++i) {
        double phase = double(i) / count;
        out.push_back(FrameArt{frameName(prefix, i + 1), width, height,
                               [draw, phase, i](cairo_t* cr, int, int) { draw(cr, phase, i); }});
    }
}

// Unlike addAnimation, this takes the complete file name, extension included.
void addFrame(FrameArtList& out, const std::string& name, int width, int height, std::function<void(cairo_t*)> draw)
{
    out.push_back(FrameArt{name, width, height, [draw](cairo_t* cr, int, int) { draw(cr); }});
}

} // namespace assetgen::art
