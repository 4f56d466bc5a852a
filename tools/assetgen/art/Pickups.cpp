// Things the cow picks up: the spinning coin and the surprise gift box.

#include "tools/assetgen/art/Obstacles.h"

#include "tools/assetgen/art/Block.h"

#include <cmath>

namespace assetgen::art {

namespace {

const Rgb kGold = palette::kCoinGold;
const Rgb kGoldShade = palette::kCoinShade;
const Rgb kGoldLight = palette::kCoinLight;
const Rgb kGoldEdge{0.78, 0.50, 0.04};

// Ten points alternate between the outer radius r and 0.45 r, starting straight up at -90 degrees,
// so k = 0 gives the top tip (cx, cy - r) and k = 5 the inner notch at the bottom. sx squeezes x
// only, which lets the star narrow with the turning coin. The path is only built here; the caller
// sets the colour and fills.
void starPath(cairo_t* cr, double cx, double cy, double r, double sx)
{
    std::vector<Pt> pts;
    for (int k = 0; k < 10; ++k) {
        double a = -kPi / 2 + k * kPi / 5;
        double rr = k % 2 ? r * 0.45 : r;
        pts.push_back({cx + std::cos(a) * rr * sx, cy + std::sin(a) * rr});
    }
    polygonPath(cr, pts);
}

// A coin turning about its vertical axis; a loop of 12 frames is half a turn (both faces are
// the same), so the spin never jumps.
void drawCoin(cairo_t* cr, double phase)
{
    const double c = 20;
    const double r = 17.2;
    // Phase 0 to 1 covers 180 degrees, and at phase 1 the face is full width and the edge gone,
    // just as at phase 0.
    double a = phase * kPi;
    double sx = std::cos(a);
    // The floor keeps the disc from collapsing when it is edge-on: at phase 0.5 the half-width is
    // 17.2 * 0.08, about 1.4, instead of 0.
    double face = std::max(0.08, std::fabs(sx));
    // Face and edge are moved by half of this in opposite directions. At phase 0.25 it is about
    // 2.26, so the disc centre sits near 18.9 and the edge centre near 21.1.
    double thick = 3.2 * std::sin(a); // edge seen on one side
    auto edge = [&] { ellipsePath(cr, c + thick * 0.5, c, r * face + std::fabs(thick) * 0.5, r); };
    auto disc = [&] { ellipsePath(cr, c - thick * 0.5, c, r * face, r); };
    // Near face-on the edge would be a sliver, so it is left out. With phases a twelfth apart only
    // phase 0 falls under the limit; the next one already gives about 0.83.
    bool showEdge = std::fabs(thick) > 0.3;
    // One outline round the silhouette: stroke both shapes, then fill over the inner halves.
    if (showEdge)
        strokeOutline(cr, edge, 1.4);
    strokeOutline(cr, disc, 1.4);
    if (showEdge)
        fillFlat(cr, edge, kGoldEdge);
    fillShaded(cr, disc, kGold, kGoldShade, -2.5 * face, -2.5);
    // The clip keeps the ring, star and glint on the face when the coin is nearly edge-on and
    // their strokes are wider than the space left.
    withClip(cr, disc, [&] {
        double cx = c - thick * 0.5;
        ellipsePath(cr, cx, c, r * face * 0.72, r * 0.72);
        cairo_set_line_width(cr, 1.8);
        setColor(cr, kGoldShade);
        cairo_stroke(cr);
        // A dark star goes down first and the light one lands slightly up and to the left, so a
        // dark rim shows at the lower right and the star looks raised.
        starPath(cr, cx, c + 0.5, r * 0.48, face);
        setColor(cr, kGoldShade);
        cairo_fill(cr);
        starPath(cr, cx - 0.8 * face, c - 0.4, r * 0.48, face);
        setColor(cr, kGoldLight);
        cairo_fill(cr);
        // Glint sweeping across as it turns.
        highlight(cr, cx - r * face * 0.45, c - r * 0.45, r * face * 0.22, r * 0.14, palette::kWhite, 0.9, deg(-35));
    });
    // Cairo keeps the current path apart from its saved state, so it is cleared here to stop
    // leftovers being stroked along with the disc.
    cairo_new_path(cr);
    disc();
    cairo_set_line_width(cr, 1.0);
    setColor(cr, darker(kGoldEdge, 0.3));
    cairo_stroke(cr);
}

// 90 x 90 gift box in three-quarter view: ribbon cross and a big bow.
void drawGift(cairo_t* cr)
{
    const Rgb box{0.55, 0.36, 0.86};
    const Rgb boxShade{0.40, 0.24, 0.68};
    const Rgb boxTop{0.70, 0.54, 0.96};
    const Rgb ribbon = palette::kCoinGold;
    const Rgb ribbonShade = palette::kCoinShade;
    BlockShape body;
    body.x = 6;
    body.y = 36;
    body.w = 78;
    body.h = 52;
    body.depth = 12;
    body.skew = 6;
    // Middle of the body's front face. Both ribbons, the dot test and the bow are placed from this
    // one value, so they stay in line if the body moves.
    const double rx = body.frontLeft() + (body.frontRight() - body.frontLeft()) / 2;
    drawBlock(
        cr, body, {box, boxShade, boxTop, darker(box, 0.25)},
        [&] {
            cairo_rectangle(cr, rx - 5, 0, 10, 100);
            setColor(cr, ribbon);
            cairo_fill(cr);
            cairo_rectangle(cr, rx - 5, 0, 3, 100);
            setColor(cr, palette::kCoinLight);
            cairo_fill(cr);
            // Polka dots.
            for (int i = 0; i < 6; ++i) {
                // Two rows of three, the second shifted by half a column. For i = 4 the column is
                // 1 and the row 1, so x is frontLeft + 10 + 26 + 13 and y is frontTop + 30.
                double x = body.frontLeft() + 10 + (i % 3) * 26 + (i / 3) * 13;
                double y = body.frontTop() + 12 + (i / 3) * 18;
                // Half the ribbon (5) plus a dot's radius (3.2) is 8.2, so dots closer than 9 are
                // dropped to keep them off the ribbon.
                if (std::fabs(x - rx) < 9)
                    continue;
                circlePath(cr, x, y, 3.2);
                setColor(cr, boxTop);
                cairo_fill(cr);
            }
        },
        nullptr, nullptr);
    // Lid.
    BlockShape lid;
    // Drawn after the body and 2 units wider on each side. It spans y 26 to 50 while the body
    // starts at 36, so it overlaps the body like a real lid.
    lid.x = 4;
    lid.y = 26;
    lid.w = 82;
    lid.h = 24;
    lid.depth = 13;
    lid.skew = 7;
    drawBlock(
        cr, lid, {box, boxShade, boxTop, darker(box, 0.25)},
        [&] {
            cairo_rectangle(cr, rx - 5, 0, 10, 100);
            setColor(cr, ribbon);
            cairo_fill(cr);
        },
        [&] {
            // Carries the front ribbon over the top face: its far end is moved right by the lid's
            // skew, so it follows the slant of the box.
            polygonPath(cr, {{rx - 5, lid.frontTop()}, {rx - 5 + lid.skew, lid.y}, {rx + 5 + lid.skew, lid.y}, {rx + 5, lid.frontTop()}});
            setColor(cr, ribbon);
            cairo_fill(cr);
            polygonPath(cr, {{lid.frontLeft() + 3, lid.y + 6}, {lid.x + lid.w - 3, lid.y + 6}, {lid.x + lid.w - 5, lid.y + 9},
                             {lid.frontLeft() + 2, lid.y + 9}});
            setColor(cr, ribbonShade);
            cairo_fill(cr);
        },
        nullptr);
    // Bow on top.
    Pt k{rx + 4, 26};
    // s mirrors each half of the bow about the knot: -1 draws the left loop and tail, 1 the right.
    for (double s : {-1.0, 1.0}) {
        auto loop = [&] {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, k.x, k.y);
            cairo_curve_to(cr, k.x + s * 10, k.y - 24, k.x + s * 28, k.y - 16, k.x + s * 20, k.y - 2);
            cairo_curve_to(cr, k.x + s * 14, k.y + 4, k.x + s * 6, k.y + 2, k.x, k.y);
            cairo_close_path(cr);
        };
        paintPart(cr, loop, ribbon, ribbonShade, -s * 2, -2);
        auto tail = [&] { polygonPath(cr, {{k.x, k.y}, {k.x + s * 14, k.y + 10}, {k.x + s * 10, k.y + 14}, {k.x + s * 2, k.y + 4}}); };
        paintPart(cr, tail, ribbon, ribbonShade, -1, -1, 0.8);
    }
    // Painted after both halves because it hides the point where loops and tails meet.
    auto knot = [&] { ellipsePath(cr, k.x, k.y - 2, 6, 5); };
    paintPart(cr, knot, ribbon, ribbonShade, -1.5, -1.5);
    highlight(cr, k.x - 2, k.y - 4, 2, 1.3, palette::kWhite, 0.9);
}

} // namespace

void addPickupArt(FrameArtList& out)
{
    // drawCoin uses fixed coordinates centred on 20, so the 40 x 40 size here must change together
    // with its c and r.
    addAnimation(out, "coin_spin_", 12, 40, 40, [](cairo_t* cr, double phase, int) { drawCoin(cr, phase); });
    addFrame(out, "surprise.png", 90, 90, drawGift);
}

} // namespace assetgen::art
