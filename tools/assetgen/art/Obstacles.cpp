// The stackable obstacles (box, wooden crate, hay bale, stone) and the fragments they burst into.
// Blocks are 106 x 100 with an 18-unit top face; fragment pictures are square (particles are
// drawn as squares) with the piece in the middle, leaving room for the particle's spin.

#include "tools/assetgen/art/Obstacles.h"

#include "tools/assetgen/art/Block.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art {

namespace {

// The kCrate colours belong to drawBox and its fragment; the wooden crate uses the kDark set
// below.
const Rgb kCrate{0.93, 0.72, 0.44};
const Rgb kCrateShade{0.80, 0.57, 0.32};
const Rgb kCrateTop{0.98, 0.82, 0.56};
const Rgb kCrateSide{0.74, 0.52, 0.28};
const Rgb kCratePlank{0.86, 0.63, 0.36};
const Rgb kNail{0.35, 0.30, 0.30};

const Rgb kDark = palette::kWood;
const Rgb kDarkShade = palette::kWoodShade;
const Rgb kDarkTop = palette::kWoodLight;
const Rgb kDarkSide{0.56, 0.36, 0.18};
// Shared by the wooden crate's corner brackets and the bracket on its fragment, so the broken
// piece matches the whole.
const Rgb kIron{0.52, 0.54, 0.60};
const Rgb kIronShade{0.36, 0.38, 0.44};

const Rgb kHay = palette::kHay;
const Rgb kHayShade = palette::kHayShade;
const Rgb kHayTop{1.0, 0.90, 0.52};
const Rgb kHaySide{0.86, 0.68, 0.26};
const Rgb kStrawDark{0.78, 0.58, 0.18};
const Rgb kStrawLight{1.0, 0.95, 0.68};
const Rgb kTwine{0.72, 0.30, 0.18};

const Rgb kStone = palette::kStone;
const Rgb kStoneShade = palette::kStoneShade;
const Rgb kStoneTop{0.74, 0.76, 0.80};
const Rgb kStoneSide{0.52, 0.54, 0.59};
const Rgb kMoss{0.46, 0.70, 0.28};

// Leaves 3 units free on every side of the 106 x 100 frame for the outline: 3 + 100 = 103 across
// and 3 + 94 = 97 down. Depth and skew say how far the back edge lies above and to the right of
// the front one. Hay and stone adjust their own copy.
BlockShape standardBlock()
{
    BlockShape b;
    b.x = 3;
    b.y = 3;
    b.w = 100;
    b.h = 94;
    b.depth = 18;
    b.skew = 8;
    return b;
}

// Starts a new path, so a path still being built by the caller is lost. The width, round cap and
// colour it sets stay on the context afterwards.
void thinLine(cairo_t* cr, Pt a, Pt b, double width, Rgb c, double alpha = 1.0)
{
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, c, alpha);
    cairo_stroke(cr);
}

// The small white dot sits up and to the left of the centre to make the head look domed.
void nail(cairo_t* cr, double x, double y)
{
    circlePath(cr, x, y, 1.9);
    setColor(cr, kNail);
    cairo_fill(cr);
    circlePath(cr, x - 0.6, y - 0.6, 0.7);
    setColor(cr, palette::kWhite, 0.7);
    cairo_fill(cr);
}

// A plank: a rounded bar with an outline and grain.
void plank(cairo_t* cr, Pt a, Pt b, double width, Rgb fill, Rgb shade)
{
    // Moves the origin to a and turns the x axis towards b, so one set of horizontal drawing code
    // serves planks at any angle. The ends lie exactly on a and b and the width is split evenly
    // about the line. The grain and nails keep 4 units from the ends, so a plank has to be clearly
    // longer than 8.
    Pt d = b - a;
    double len = std::sqrt(d.x * d.x + d.y * d.y);
    cairo_save(cr);
    cairo_translate(cr, a.x, a.y);
    cairo_rotate(cr, std::atan2(d.y, d.x));
    auto p = [&] { roundRectPath(cr, 0, -width / 2, len, width, 1.5); };
    paintPart(cr, p, fill, shade, -1.5, -1.5, 0.7);
    thinLine(cr, {4, -width * 0.15}, {len * 0.6, -width * 0.15}, 1, shade, 0.8);
    thinLine(cr, {len * 0.3, width * 0.2}, {len - 4, width * 0.2}, 1, shade, 0.8);
    nail(cr, 4, 0);
    nail(cr, len - 4, 0);
    cairo_restore(cr);
}

// Passes drawBlock one painter each for the front, the top and the right side. The painters use
// frame coordinates taken from the block's edges, so the planks and seams move with its geometry.
void drawBox(cairo_t* cr)
{
    BlockShape b = standardBlock();
    double l = b.frontLeft(), r = b.frontRight(), t = b.frontTop(), bo = b.bottom();
    drawBlock(
        cr, b, {kCrate, kCrateShade, kCrateTop, kCrateSide},
        [&] {
            // Grain across the boards behind the frame.
            for (double y = t + 10; y < bo; y += 12)
                thinLine(cr, {l, y}, {r, y}, 1.2, kCrateShade, 0.7);
            const double pw = 11;
            plank(cr, {l + pw / 2, bo - pw / 2}, {r - pw / 2, t + pw / 2}, pw, kCratePlank, kCrateShade);
            plank(cr, {l + pw / 2, t + pw / 2}, {r - pw / 2, bo - pw / 2}, pw, kCratePlank, kCrateShade);
            plank(cr, {l, t + pw / 2}, {r, t + pw / 2}, pw, kCratePlank, kCrateShade);
            plank(cr, {l, bo - pw / 2}, {r, bo - pw / 2}, pw, kCratePlank, kCrateShade);
            plank(cr, {l + pw / 2, t}, {l + pw / 2, bo}, pw, kCratePlank, kCrateShade);
            plank(cr, {r - pw / 2, t}, {r - pw / 2, bo}, pw, kCratePlank, kCrateShade);
        },
        [&] {
            // Two seams divide the top into three boards. A seam at fraction f shifts right by
            // skew * f and up by depth * f, so f = 1/3 gives 2.67 right and 6 up, keeping it
            // parallel to the front edge and inside the slanted face.
            for (int i = 1; i < 3; ++i) {
                double f = i / 3.0;
                thinLine(cr, {l + b.skew * f, t - b.depth * f}, {r + b.skew * f, t - b.depth * f}, 1.3, kCrateShade, 0.8);
            }
            highlight(cr, 40, b.y + 8, 22, 2.5, palette::kWhite, 0.45);
        },
        [&] {
            // Each line climbs by the block's depth on its way to the back edge, giving it the
            // slope of the receding edges.
            for (double y = t + 10; y < bo; y += 14)
                thinLine(cr, {r, y}, {b.x + b.w, y - b.depth}, 1.2, kCrateShade, 0.8);
        });
}

void drawWoodCrate(cairo_t* cr)
{
    BlockShape b = standardBlock();
    double l = b.frontLeft(), r = b.frontRight(), t = b.frontTop(), bo = b.bottom();
    // A fixed seed keeps the grain and knots in the same places on each run. The values are used
    // in sequence, so adding or removing a draw in the loop below rearranges everything drawn
    // after it.
    Rng rng(7);
    drawBlock(
        cr, b, {kDark, kDarkShade, kDarkTop, kDarkSide},
        [&] {
            // Four horizontal boards with grain and knots.
            double bh = (bo - t) / 4;
            for (int i = 0; i < 4; ++i) {
                double y0 = t + i * bh;
                // The first board starts at the face's top edge, which needs no seam of its own.
                if (i > 0)
                    thinLine(cr, {l, y0}, {r, y0}, 2.2, palette::kOutline, 0.8);
                // A light line just under each seam makes the board's upper edge seem to catch the
                // light.
                thinLine(cr, {l + 2, y0 + 2.5}, {r - 2, y0 + 2.5}, 1.5, lighter(kDark, 0.3), 0.8);
                for (int g = 0; g < 2; ++g) {
                    double gy = y0 + bh * (0.4 + 0.3 * g);
                    // The start stops at r - 40 and the grain is at most 34 long, so it ends at
                    // least 6 units short of the right edge.
                    double gx = rng.range(l + 10, r - 40);
                    thinLine(cr, {gx, gy}, {gx + rng.range(18, 34), gy}, 1.1, kDarkShade, 0.9);
                }
                // Only boards 0 and 2 get a knot, which keeps neighbouring boards from looking
                // alike.
                if (i % 2 == 0) {
                    double kx = rng.range(l + 20, r - 20);
                    ellipsePath(cr, kx, y0 + bh / 2, 3.5, 2.2);
                    setColor(cr, kDarkShade);
                    cairo_fill(cr);
                }
            }
            // Iron corner brackets with rivets.
            auto bracket = [&](double cx, double cy, double sx, double sy) {
                auto p = [&] {
                    polygonPath(cr, {{cx, cy}, {cx + sx * 22, cy}, {cx + sx * 22, cy + sy * 8}, {cx + sx * 8, cy + sy * 8},
                                     {cx + sx * 8, cy + sy * 22}, {cx, cy + sy * 22}});
                };
                paintPart(cr, p, kIron, kIronShade, -1, -1, 0.8);
                nail(cr, cx + sx * 4, cy + sy * 4);
                nail(cr, cx + sx * 16, cy + sy * 4);
                nail(cr, cx + sx * 4, cy + sy * 16);
            };
            // The last two arguments are directions, 1 or -1, pointing from the corner into the
            // face, so one L shape is mirrored to fit all four. With -1, 1 at the top right, it
            // covers r - 22 to r and t to t + 22.
            bracket(l, t, 1, 1);
            bracket(r, t, -1, 1);
            bracket(l, bo, 1, -1);
            bracket(r, bo, -1, -1);
        },
        [&] {
            for (int i = 1; i < 4; ++i) {
                double f = i / 4.0;
                thinLine(cr, {l + b.skew * f, t - b.depth * f}, {r + b.skew * f, t - b.depth * f}, 1.5, kDarkShade, 0.9);
            }
            highlight(cr, 42, b.y + 8, 24, 2.2, palette::kWhite, 0.35);
        },
        [&] {
            // Uses the same board height as the front, so the side seams begin where the front
            // seams meet the corner.
            double bh = (bo - t) / 4;
            for (int i = 1; i < 4; ++i)
                thinLine(cr, {r, t + i * bh}, {b.x + b.w, t + i * bh - b.depth}, 1.6, palette::kOutline, 0.6);
        });
}

// Scatters count strokes whose starting points lie in the given rectangle; the strokes themselves
// may run past it. The angle is in radians and varies by 0.35 either way, and the length is 0.6 to
// 1.3 times len, so 11 gives 6.6 to 14.3. About 55 percent are dark. The generator belongs to the
// caller and is advanced by each stroke.
void strawStrokes(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int count, double angle,
                  double len)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        double x = rng.range(x0, x1);
        double y = rng.range(y0, y1);
        double a = angle + rng.range(-0.35, 0.35);
        double l = len * rng.range(0.6, 1.3);
        bool dark = rng.uniform() < 0.55;
        thinLine(cr, {x, y}, {x + std::cos(a) * l, y + std::sin(a) * l}, rng.range(1.0, 1.8), dark ? kStrawDark : kStrawLight,
                 0.85);
    }
}

void drawHay(cairo_t* cr)
{
    BlockShape b = standardBlock();
    // The bale is smaller than the other blocks, 7 to 99 across and starting at y 6, so that the
    // stray straws added at the end have room inside the frame.
    b.x = 7;
    b.w = 92;
    b.y = 6;
    b.h = 91;
    b.corner = 7;
    double l = b.frontLeft(), r = b.frontRight(), t = b.frontTop(), bo = b.bottom();
    // One generator feeds all the painters and the stray straws after them, so an extra draw early
    // on also shifts the later straws.
    Rng rng(21);
    // 0.27 and 0.73 are equally far from the middle. Both bands are computed once because the
    // front and the top must place the twine at the same x.
    double band1 = l + (r - l) * 0.27;
    double band2 = l + (r - l) * 0.73;
    drawBlock(
        cr, b, {kHay, kHayShade, kHayTop, kHaySide},
        [&] {
            // Nearly level straws running to the right. They start 4 units outside the left edge,
            // as otherwise the strip along that edge would look thin.
            strawStrokes(cr, rng, l - 4, t, r, bo, 170, 0.08, 11);
            for (double bx : {band1, band2}) {
                auto band = [&] { cairo_rectangle(cr, bx - 3.5, t - 1, 7, bo - t + 2); };
                fillFlat(cr, band, kTwine);
                thinLine(cr, {bx - 1.5, t}, {bx - 1.5, bo}, 1.2, lighter(kTwine, 0.4), 0.9);
                strokeOutline(cr, band, 0.6);
            }
        },
        [&] {
            // Cut straw ends on top.
            for (int i = 0; i < 120; ++i) {
                // u runs along the bale and v from the front edge to the back. Adding skew * v to
                // x shears the square into the slanted top, so the dots stay on that face.
                double u = rng.uniform();
                double v = rng.uniform();
                double x = l + (r - l) * u + b.skew * v;
                double y = t - b.depth * v;
                circlePath(cr, x, y, rng.range(0.8, 1.6));
                setColor(cr, rng.uniform() < 0.5 ? kStrawDark : kStrawLight, 0.9);
                cairo_fill(cr);
            }
            for (double bx : {band1, band2}) {
                // The lower corners match the front band's sides at bx - 3.5 and bx + 3.5, and the
                // upper ones shift by the skew, so the twine seems to bend over the edge.
                auto band = [&] { polygonPath(cr, {{bx - 3.5, t}, {bx - 3.5 + b.skew, b.y}, {bx + 3.5 + b.skew, b.y}, {bx + 3.5, t}}); };
                fillFlat(cr, band, kTwine);
                strokeOutline(cr, band, 0.6);
            }
        },
        [&] { strawStrokes(cr, rng, r, b.y, b.x + b.w, bo, 30, 1.4, 8); });
    // Stray straws poking out of the silhouette.
    for (int i = 0; i < 22; ++i) {
        // i % 3 cycles through left, top and right, giving 8, 7 and 7 straws. The base angles are
        // pi for left, -pi/2 for up, since y grows downwards, and 0 for right.
        double u = rng.uniform();
        Pt p;
        double a;
        if (i % 3 == 0) {
            p = {l, t + (bo - t) * u};
            a = kPi + rng.range(-0.5, 0.5);
        } else if (i % 3 == 1) {
            p = {l + b.skew * 0.5 + (r - l) * u, b.y + b.depth * 0.3};
            a = -kPi / 2 + rng.range(-0.7, 0.7);
        } else {
            p = {b.x + b.w - 1, b.y + (b.h - b.depth) * u};
            a = rng.range(-0.5, 0.5);
        }
        double length = rng.range(4, 7);
        // With the left edge at x 7 the cap is 4, so a tip stays at x 3 or more. On the right, 98
        // + 7 = 105 still fits in 106, so no cap is needed.
        if (i % 3 == 0) length = std::min(length, l - 3); // the bale's left side is near the edge
        Pt q = p + Pt{std::cos(a), std::sin(a)} * length;
        // Begins 3 units back inside the bale, so the straw seems to grow out of it instead of
        // touching its edge.
        thinLine(cr, p - Pt{std::cos(a), std::sin(a)} * 3, q, 1.4, kStrawDark, 0.95);
    }
}

void drawStone(cairo_t* cr)
{
    BlockShape b = standardBlock();
    // A larger corner than the standard block's, for a worn boulder look.
    b.corner = 9;
    double l = b.frontLeft(), r = b.frontRight(), t = b.frontTop(), bo = b.bottom();
    Rng rng(33);
    drawBlock(
        cr, b, {kStone, kStoneShade, kStoneTop, kStoneSide},
        [&] {
            // Speckles, a couple of cracks and chipped highlights.
            for (int i = 0; i < 40; ++i) {
                circlePath(cr, rng.range(l, r), rng.range(t, bo), rng.range(0.8, 2.0));
                setColor(cr, rng.uniform() < 0.5 ? kStoneShade : lighter(kStone, 0.35), 0.8);
                cairo_fill(cr);
            }
            cairo_new_path(cr);
            curvePath(cr, {{l + 14, t + 4}, {l + 24, t + 22}, {l + 20, t + 34}, {l + 32, t + 48}});
            cairo_set_line_width(cr, 2.2);
            setColor(cr, palette::kOutline, 0.85);
            cairo_stroke(cr);
            cairo_new_path(cr);
            curvePath(cr, {{r - 6, bo - 30}, {r - 20, bo - 22}, {r - 26, bo - 8}});
            // Takes its width and colour from the first crack: stroking clears the path but not
            // those settings, so a colour change placed in between would show here.
            cairo_stroke(cr);
            cairo_new_path(cr);
            // Starts on the first crack's second point, so this thinner line reads as a branch of
            // it.
            curvePath(cr, {{l + 24, t + 22}, {l + 36, t + 20}});
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
            highlight(cr, l + 18, t + 12, 9, 3, lighter(kStone, 0.5), 0.8, deg(-20));
            highlight(cr, r - 22, t + 40, 6, 2.5, lighter(kStone, 0.4), 0.7, deg(-10));
        },
        [&] {
            for (int i = 0; i < 16; ++i) {
                circlePath(cr, rng.range(l + 6, r + 4), rng.range(b.y + 3, t - 2), rng.range(0.8, 1.6));
                setColor(cr, kStoneShade, 0.7);
                cairo_fill(cr);
            }
            // A tuft of moss.
            blobPath(cr, {{60, 4}, {72, 2}, {84, 6}, {80, 12}, {66, 13}, {58, 9}});
            // The moss outline uses fixed frame coordinates, not the block's edges, so it won't
            // follow if the block is moved or resized.
            setColor(cr, kMoss);
            cairo_fill(cr);
            highlight(cr, 70, 6, 6, 1.6, lighter(kMoss, 0.4), 0.9);
        },
        [&] {
            for (int i = 0; i < 8; ++i) {
                circlePath(cr, rng.range(r, b.x + b.w), rng.range(t, bo - 10), rng.range(0.8, 1.5));
                setColor(cr, darker(kStoneSide, 0.3), 0.8);
                cairo_fill(cr);
            }
        });
}

// ---- Fragments ----

void drawBoxPart(cairo_t* cr, double size, Rgb fill, Rgb shade, bool bracket)
{
    // With the origin in the middle, the piece is laid out around (0, 0) and tilted as a whole. At
    // size 64 it is 35.84 long and 10.88 wide, and before outlining no corner is more than 20 from
    // the centre, against 32 to the frame's edge, so it can turn freely.
    cairo_translate(cr, size / 2, size / 2);
    cairo_rotate(cr, deg(-24));
    double len = size * 0.56;
    double w = size * 0.17;
    auto piece = [&] {
        // The left end is cut square and the right end zigzags, so it looks snapped off there.
        polygonPath(cr, {{-len / 2, -w / 2},
                         {len / 2 - 4, -w / 2},
                         {len / 2, -w / 6},
                         {len / 2 - 5, 0},
                         {len / 2 + 1, w / 4},
                         {len / 2 - 3, w / 2},
                         {-len / 2, w / 2}});
    };
    paintPart(cr, piece, fill, shade, -1.5, -1.5);
    thinLine(cr, {-len / 2 + 4, -w * 0.12}, {len * 0.2, -w * 0.12}, 1.1, shade, 0.9);
    nail(cr, -len / 2 + 5, 0);
    // The bracket is painted over the square end and hides the nail already drawn there, so it
    // brings its own.
    if (bracket) {
        auto b = [&] { roundRectPath(cr, -len / 2 - 1, -w / 2 - 1, 9, w + 2, 1.5); };
        paintPart(cr, b, kIron, kIronShade, -1, -1, 0.7);
        nail(cr, -len / 2 + 3.5, 0);
    }
}

void drawHayPart(cairo_t* cr, double size)
{
    Rng rng(5);
    double c = size / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A small bundle of straws: outlined strokes first, then the straw colours on top.
    struct S {
        Pt a, b;
        Rgb col;
    };
    std::vector<S> straws;
    for (int i = 0; i < 11; ++i) {
        double a = deg(-35) + rng.range(-0.45, 0.45);
        // This is half a straw's length, since the ends are m - d and m + d. At size 64 it is at
        // most 21.76, and with the middle up to 4 off on each axis a tip stays within about 27.5
        // of the centre, inside the 32 available.
        double l = size * rng.range(0.22, 0.34);
        Pt m{c + rng.range(-4, 4), c + rng.range(-4, 4)};
        Pt d{std::cos(a) * l, std::sin(a) * l};
        straws.push_back({m - d, m + d, rng.uniform() < 0.5 ? kHay : kStrawDark});
    }
    // Two passes, all the dark strokes and then all the colours, so crossing straws merge into one
    // bundle with a single outer line. The dark stroke is wider by 0.6 of the outline width on
    // either side.
    for (const S& s : straws)
        thinLine(cr, s.a, s.b, 2.4 + 2 * outlineWidth(cr) * 0.6, palette::kOutline);
    for (const S& s : straws)
        thinLine(cr, s.a, s.b, 2.4, s.col);
    // Every third straw, four out of eleven, gets a light streak from 20 to 50 percent of its
    // length.
    for (size_t i = 0; i < straws.size(); i += 3)
        thinLine(cr, lerp(straws[i].a, straws[i].b, 0.2), lerp(straws[i].a, straws[i].b, 0.5), 1, kStrawLight);
}

void drawStonePart(cairo_t* cr, double size)
{
    double c = size / 2;
    // A quarter of the frame: at size 128 the rock spans 32 to 96 both ways, leaving a margin for
    // spin.
    double r = size * 0.25;
    auto rock = [&] {
        polygonPath(cr, {{c - r, c - r * 0.3},
                         {c - r * 0.5, c - r},
                         {c + r * 0.45, c - r * 0.9},
                         {c + r, c - r * 0.2},
                         {c + r * 0.8, c + r * 0.6},
                         {c + r * 0.1, c + r},
                         {c - r * 0.8, c + r * 0.7}});
    };
    paintPart(cr, rock, kStone, kStoneShade, -r * 0.15, -r * 0.18);
    // A lighter broken face.
    auto face = [&] {
        // The first two corners are also the rock's own top corners, so the broken face shares
        // that edge exactly.
        polygonPath(cr, {{c - r * 0.5, c - r}, {c + r * 0.45, c - r * 0.9}, {c + r * 0.1, c - r * 0.2}, {c - r * 0.7, c - r * 0.25}});
    };
    fillFlat(cr, face, kStoneTop);
    strokeOutline(cr, face, 0.6);
    highlight(cr, c - r * 0.2, c - r * 0.6, r * 0.25, r * 0.08, palette::kWhite, 0.7);
    Rng rng(9);
    for (int i = 0; i < 8; ++i) {
        // Speckles stay at or below the centre line, clear of the face, which ends 0.2 r above it.
        circlePath(cr, c + rng.range(-r * 0.6, r * 0.6), c + rng.range(0, r * 0.6), rng.range(1, 2));
        setColor(cr, kStoneShade, 0.8);
        cairo_fill(cr);
    }
    // Stroked again because the face and its thinner outline were painted over part of the rock's
    // edge.
    strokeOutline(cr, rock);
}

} // namespace

// Registers each block with its matching fragment. The size passed to a fragment's draw function
// must equal its frame size, because the piece is centred on half of it; the stone piece uses 128
// where the others use 64.
void addObstacleArt(FrameArtList& out)
{
    addFrame(out, "box.png", 106, 100, drawBox);
    addFrame(out, "wood.png", 106, 100, drawWoodCrate);
    addFrame(out, "hay.png", 106, 100, drawHay);
    addFrame(out, "stone.png", 106, 100, drawStone);
    addFrame(out, "box_part.png", 64, 64, [](cairo_t* cr) { drawBoxPart(cr, 64, kCrate, kCrateShade, false); });
    addFrame(out, "wood_part.png", 64, 64, [](cairo_t* cr) { drawBoxPart(cr, 64, kDark, kDarkShade, true); });
    addFrame(out, "hay_part.png", 64, 64, [](cairo_t* cr) { drawHayPart(cr, 64); });
    addFrame(out, "stone_part.png", 128, 128, [](cairo_t* cr) { drawStonePart(cr, 128); });
}

} // namespace assetgen::art
