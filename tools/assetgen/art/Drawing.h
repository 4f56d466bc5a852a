#pragma once

// Small drawing kit shared by every character and item picture: colours, paths, the cartoon
// fill (flat colour, one soft shade, one highlight, dark outline), limbs, eyes and a seeded
// random source. Coordinates are cairo's (y down); one unit is one atlas pixel.

#include "tools/assetgen/FrameArt.h"
#include "tools/assetgen/Palette.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen::art {

using palette::Rgb;

struct Pt {
    double x = 0;
    double y = 0;
};

inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double s) { return {a.x * s, a.y * s}; }

constexpr double kPi = 3.14159265358979323846;

double lerp(double a, double b, double t);
Pt lerp(Pt a, Pt b, double t);
double clamp01(double v);
double smoothstep(double t);
double deg(double degrees); // degrees to radians
Pt rotated(Pt p, double radians);

Rgb mix(Rgb a, Rgb b, double t);
Rgb darker(Rgb c, double amount);
Rgb lighter(Rgb c, double amount);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// The outline width in user units: the palette's width, grown gently when a picture is drawn
// scaled up (a big menu picture gets a somewhat bolder line, never a proportionally fat one).
double outlineWidth(cairo_t* cr);

using PathFn = std::function<void()>;

// Paths (they only build the path; the caller fills or strokes).
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void circlePath(cairo_t* cr, double cx, double cy, double r);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void polygonPath(cairo_t* cr, const std::vector<Pt>& pts);
// A smooth closed curve through the points (Catmull-Rom turned into Bézier segments).
void blobPath(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0);
// A smooth open curve through the points.
void curvePath(cairo_t* cr, const std::vector<Pt>& pts, double tension = 1.0);

// Fill the path with `fill`; then, inside it, a shade crescent made by the same path shifted by
// (shadeDx, shadeDy): everything not covered by the shifted copy gets `shade`. Does not stroke.
void fillShaded(cairo_t* cr, const PathFn& path, Rgb fill, Rgb shade, double shadeDx, double shadeDy);
void fillFlat(cairo_t* cr, const PathFn& path, Rgb fill, double alpha = 1.0);
void strokeOutline(cairo_t* cr, const PathFn& path, double widthFactor = 1.0);
// fillShaded + strokeOutline: the standard cartoon body part.
void paintPart(cairo_t* cr, const PathFn& path, Rgb fill, Rgb shade, double shadeDx = -4, double shadeDy = -5,
               double outlineFactor = 1.0);
// A soft highlight ellipse (lighter colour, drawn inside whatever is clipped).
void highlight(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha = 0.9,
               double angle = 0);

// Runs `inside` with the clip set to `path` (for patches, stripes and textures on a part).
void withClip(cairo_t* cr, const PathFn& path, const std::function<void()>& inside);

// A thick rounded limb along a polyline: an outline-coloured wide stroke under a fill stroke.
void limb(cairo_t* cr, const std::vector<Pt>& pts, double width, Rgb fill, double outlineFactor = 1.0);
// Same as limb, but only the outline part / only the fill part (to draw several joined limbs
// with one outline behind all of them).
void limbOutline(cairo_t* cr, const std::vector<Pt>& pts, double width, double outlineFactor = 1.0);
void limbFill(cairo_t* cr, const std::vector<Pt>& pts, double width, Rgb fill);

// Two-bone leg: returns the knee for hip and foot with bone lengths a and b; `bend` +1 puts the
// knee forward (to +x), -1 backward. Feet out of reach straighten the leg.
Pt kneeFor(Pt hip, Pt foot, double a, double b, double bend);

// A cartoon eye: white ball, dark pupil with a glint. look in [-1, 1] moves the pupil; open in
// [0, 1] closes the lid from the top (0 draws a closed curved lid line).
struct EyeStyle {
    double pupilScale = 0.55;
    Rgb iris{0.16, 0.11, 0.09};
    bool lashes = false;
    Rgb lid{0.98, 0.98, 0.96};
};
void eye(cairo_t* cr, double cx, double cy, double rx, double ry, double lookX, double lookY, double open,
         const EyeStyle& style = {});
// An eye drawn as an X (knocked out).
void crossEye(cairo_t* cr, double cx, double cy, double r);

// Soft round glow: a radial gradient from colour at alpha to transparent.
void softDot(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha, double hardness = 0.0);

// Deterministic random numbers (xorshift) for hand-made looking texture.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : mState(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next();
    double uniform(); // [0, 1)
    double range(double lo, double hi);

private:
    std::uint32_t mState;
};

// Scales the drawing by `scale` about `pivot` and then shifts it by `shift` (to fit a picture
// into its frame without touching the edges).
void fitTransform(cairo_t* cr, Pt pivot, double scale, Pt shift = {0, 0});

// Frame names: prefix + two-digit number + ".png".
std::string frameName(const std::string& prefix, int number);

using AnimDraw = std::function<void(cairo_t* cr, double phase, int index)>;
// Appends `count` frames prefix01..prefixNN of one size; phase = index / count (loops).
void addAnimation(FrameArtList& out, const std::string& prefix, int count, int width, int height, AnimDraw draw);
void addFrame(FrameArtList& out, const std::string& name, int width, int height,
              std::function<void(cairo_t*)> draw);

} // namespace assetgen::art
