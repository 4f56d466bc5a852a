// The run's scrolling strips (ground layers from near to far, bushes), its sky band and the
// flight clouds. Strips repeat side by side, so each picture is periodic across its width.
#include "tools/assetgen/ui/Scenery.h"
#include "tools/assetgen/ui/UiArt.h"
#include "tools/assetgen/ui/UiKit.h"

#include <cmath>
#include <utility>
#include <vector>

namespace assetgen {

using namespace palette;
using namespace ui;

namespace {

// y of a gently waving edge that repeats exactly every w units.
double wave(double x, double w, double amplitude, int periods, double phase)
{
    // periods is a whole number, so x = 0 and x = w fall on the same point of the sine and
    // neighbouring tiles join.
    return amplitude * std::sin(phase + periods * 2 * M_PI * x / w);
}

// Path of a band with a waving top and a straight bottom. It reaches 8 units past both sides, so
// that the outlines of its upright ends fall outside the tile; callers pass h + 8 as the bottom
// for the same reason.
void waveBand(cairo_t* c, double w, double top, double amplitude, int periods, double phase, double bottom)
{
    cairo_move_to(c, -8, bottom);
    for (int i = 0; i <= 128; ++i) {
        const double x = -8 + (w + 16) * i / 128.0;
        cairo_line_to(c, x, top + wave(x, w, amplitude, periods, phase));
    }
    cairo_line_to(c, w + 8, bottom);
    cairo_close_path(c);
}

// Grass blades along an edge; drawn at x and x +/- w so that the tile wraps seamlessly.
void grassTufts(cairo_t* cr, double w, double y, double height, int count, unsigned seed, const Rgb& color)
{
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        // The random values are drawn before the three copies are made, so the copies of a blade
        // are identical and match at the seam.
        const double x = rnd.range(0, w), hh = height * rnd.range(0.5, 1.0), lean = rnd.range(-4, 4);
        for (double dx : {-w, 0.0, w}) {
            auto blade = [=](cairo_t* c) {
                cairo_move_to(c, x + dx - 4, y + 2);
                cairo_curve_to(c, x + dx - 2, y - hh * 0.5, x + dx + lean, y - hh * 0.8, x + dx + lean, y - hh);
                cairo_curve_to(c, x + dx + 1, y - hh * 0.5, x + dx + 3, y - hh * 0.3, x + dx + 4, y + 2);
                cairo_close_path(c);
            };
            draw::paintFlat(cr, blade, color, 1.5);
        }
    }
}

void pebbles(cairo_t* cr, double w, double y0, double y1, int count, unsigned seed, const Rgb& color)
{
    Random rnd(seed);
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(y0, y1), r = rnd.range(2, 5);
        // In a tile 512 wide, a pebble at 510 with r = 5 reaches to 517; its copy at -2 supplies
        // the part that belongs at the left edge.
        for (double dx : {-w, 0.0, w}) {
            cairo_new_path(cr);
            draw::ellipse(cr, x + dx, y, r * 1.4, r);
            draw::setColor(cr, color);
            cairo_fill(cr);
        }
    }
}

// Near ground: the dirt track the cow runs on (its hooves at 75, 105 units above the
// picture's bottom edge), a lawn in front and the earth face at the bottom.
void groundA(cairo_t* cr, double w, double h)
{
    // For h = 140 these are 22, 56 and 98. The bands are painted from back to front, each down
    // past the bottom edge, and the next one covers its lower part.
    const double trackTop = h - 118, trackBottom = h - 84, lawnBottom = h - 42;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Back verge of grass, then the track, the lawn and the earth face.
    draw::paintShaded(cr, [=](cairo_t* c) { waveBand(c, w, trackTop - 10, 2, 3, 0.3, h + 8); }, kGrassNear,
                      draw::darker(kGrassNear, 0.15), draw::lighter(kGrassNear, 0.2), 0, 5, 3);
    draw::paintShaded(cr, [=](cairo_t* c) { waveBand(c, w, trackTop, 1.5, 4, 1.0, h + 8); }, Rgb{0.80, 0.62, 0.40},
                      Rgb{0.70, 0.52, 0.32}, Rgb{0.88, 0.73, 0.52}, 0, 4, 3);
    // Drawn before the lawn, so that the lawn's waving edge covers pebbles that reach over it.
    pebbles(cr, w, trackTop + 8, trackBottom - 4, 26, 5, Rgb{0.66, 0.49, 0.30});
    draw::paintShaded(cr, [=](cairo_t* c) { waveBand(c, w, trackBottom, 2, 3, 2.0, h + 8); }, kGrassNear,
                      draw::darker(kGrassNear, 0.2), draw::lighter(kGrassNear, 0.25), 0, 5, 3);
    Random rnd(9);
    for (int i = 0; i < 9; ++i) {
        // The range keeps the flowers on the lawn, clear of both its edges: y from 68 to 90 when h
        // is 140.
        const double x = rnd.range(0, w), y = rnd.range(trackBottom + 12, lawnBottom - 8);
        const Rgb petal = i % 3 == 0 ? kWhite : (i % 3 == 1 ? kCoinGold : kPink);
        for (double dx : {-w, 0.0, w}) {
            for (int p = 0; p < 5; ++p) {
                cairo_new_path(cr);
                // 1.2566 is a fifth of a full turn, so the petals stand evenly round the centre.
                // They leave a gap of 0.9 units in the middle, which the 1.8 disc drawn afterwards
                // covers.
                draw::circle(cr, x + dx + 3.5 * std::cos(p * 1.2566), y + 3.5 * std::sin(p * 1.2566), 2.6);
                draw::setColor(cr, petal);
                cairo_fill(cr);
            }
            cairo_new_path(cr);
            draw::circle(cr, x + dx, y, 1.8);
            draw::setColor(cr, kUiOrange);
            cairo_fill(cr);
        }
    }
    draw::paintShaded(cr, [=](cairo_t* c) { waveBand(c, w, lawnBottom, 1.5, 5, 0.7, h + 8); }, kEarth, kEarthDark,
                      Rgb{0.65, 0.45, 0.27}, 0, 4, 3);
    pebbles(cr, w, lawnBottom + 10, h - 4, 18, 13, kEarthDark);
    // The verge's edge lies at most at trackTop - 8 and the blades' feet at trackTop - 7, so no
    // tuft floats above the grass. The shared colour lets the feet merge with it.
    grassTufts(cr, w, trackTop - 9, 10, 40, 3, kGrassNear);
}

void fenceRow(cairo_t* cr, double w, double ground, double height, double spacing, const Rgb& wood)
{
    for (int rail = 0; rail < 2; ++rail) {
        // Rails sit at 0.38 and 0.76 of the fence height: with ground 88 and height 46, at about y
        // 70.5 and 53. They run 6 units past each side, which keeps their end outlines out of the
        // tile, and the posts are drawn over them.
        const double ry = ground - height * (0.38 + 0.38 * rail);
        draw::paintShaded(cr, [=](cairo_t* c) { cairo_rectangle(c, -6, ry, w + 12, 8); }, wood, draw::darker(wood, 0.25),
                          draw::lighter(wood, 0.25), 2, 1, 2.5);
    }
    // Starting half a spacing in keeps posts off the seam. The spacing must divide w evenly: at w
    // = 640 and 80 apart, the posts stand at 40 to 600 and the next tile's first at 680, the same
    // gap again.
    for (double x = spacing / 2; x < w; x += spacing) {
        auto post = [=](cairo_t* c) {
            cairo_move_to(c, x - 6, ground + 2);
            cairo_line_to(c, x - 6, ground - height + 6);
            cairo_line_to(c, x, ground - height);
            cairo_line_to(c, x + 6, ground - height + 6);
            cairo_line_to(c, x + 6, ground + 2);
            cairo_close_path(c);
        };
        draw::paintShaded(cr, post, wood, draw::darker(wood, 0.25), draw::lighter(wood, 0.3), 4, 2, 2.5);
    }
}

// Meadow behind the track with a wooden fence, and behind the fence a grass verge that reaches
// well up under the fields: the fields' strip rises faster than this one as the camera climbs,
// and the verge keeps the sky from showing between the two while both are on screen.
void groundB(cairo_t* cr, double w, double h)
{
    const Rgb meadow = kGrassMid;
    const Rgb verge = draw::mix(kGrassFar, meadow, 0.35);
    draw::paintShaded(cr, [=](cairo_t* c) { waveBand(c, w, 18, 2, 3, 0.6, h + 8); }, verge, draw::darker(verge, 0.08),
                      draw::lighter(verge, 0.15), 0, 3, 0);
    // The meadow's edge waves between 45 and 55, while the fence posts stand at 88 and reach up to
    // 42, so their tips show against the verge.
    draw::paintShaded(cr, [=](cairo_t* c) { waveBand(c, w, 50, 5, 2, 0.0, h + 8); }, meadow, draw::darker(meadow, 0.1),
                      draw::lighter(meadow, 0.2), 0, 5, 3);
    fenceRow(cr, w, 88, 46, w / 8, Rgb{0.86, 0.68, 0.45});
    // The tufts' feet at 96 are lower than the posts' at 90 and they are drawn later, so the grass
    // stands in front of the fence.
    grassTufts(cr, w, 94, 10, 18, 17, draw::darker(meadow, 0.12));
}

// Fields: a patchwork of crop strips under a row of round hedge bushes.
void groundC(cairo_t* cr, double w, double h)
{
    const Rgb field1 = kGrassFar, field2{0.82, 0.84, 0.56}, hedge{0.50, 0.72, 0.48};
    const Rgb edge = draw::mix(kOutline, field1, 0.35);
    // One path serves for the fill, the clip and the outline, so the three agree exactly. The
    // hedge below repeats its numbers 34, 5, 2 and 1.3; change them together.
    auto fields = [=](cairo_t* c) { waveBand(c, w, 34, 5, 2, 1.3, h + 8); };
    // A hedge bank behind the bushes, up to the tile's top: the strips behind this one rise
    // faster as the camera climbs, and the bank keeps the sky from showing under them.
    draw::paintShaded(cr, [=](cairo_t* c) { waveBand(c, w, 8, 2, 4, 0.2, 60); }, draw::darker(hedge, 0.06),
                      draw::darker(hedge, 0.16), hedge, 0, 3, 0);
    draw::paintShaded(cr, fields, field1, draw::darker(field1, 0.08), draw::lighter(field1, 0.2), 0, 4, 0);
    const int patches = 5;
    cairo_save(cr);
    cairo_new_path(cr);
    fields(cr);
    // The crop strips begin at y = 30, above most of the waving edge, and the clip trims them to
    // it. The restore after the loop lifts the clip.
    cairo_clip(cr);
    // Steps of two leave the base field showing between crops. At w = 700 the strips cover 14 to
    // 126, 294 to 406 and 574 to 686 at their foot, all inside the tile, so they need no copies
    // across the seam.
    for (int i = 0; i < patches; i += 2) {
        const double x0 = w * i / patches + 14, x1 = w * (i + 1) / patches - 14;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, h + 4);
        // Each strip narrows by 18 units per side towards the top, as if running into the
        // distance.
        cairo_line_to(cr, x0 + 18, 30);
        cairo_line_to(cr, x1 - 18, 30);
        cairo_line_to(cr, x1, h + 4);
        cairo_close_path(cr);
        draw::setColor(cr, field2);
        cairo_fill(cr);
        for (double y = 48; y < h; y += 10) {
            cairo_new_path(cr);
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x1, y);
            draw::setColor(cr, draw::darker(field2, 0.10));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // Stroked after the clip is gone, since the clip would cut away the outer half of the line,
    // and after the crops, which would otherwise cover the inner half.
    draw::strokeOutline(cr, fields, 2.5);
    // Hedge bushes along the top edge, repeated across the tile's seam.
    Random rnd(23);
    std::vector<std::pair<double, double>> bushes;
    // Places and radii are fixed in a list first, so the path below gives the same bushes however
    // often it is drawn.
    for (double x = 0; x < w; x += rnd.range(38, 64)) bushes.push_back({x, rnd.range(11, 17)});
    auto hedges = [&](cairo_t* c) {
        for (const auto& [x, r] : bushes) {
            for (double dx : {-w, 0.0, w}) {
                // Follows the fields' edge. The wave repeats every w, so a copy at x + w sits at
                // the same height as its original.
                const double top = 34 + wave(x + dx, w, 5, 2, 1.3);
                draw::circle(c, x + dx, top - r * 0.35, r);
            }
        }
    };
    draw::paintShadedMerged(cr, hedges, hedge, draw::darker(hedge, 0.12), draw::lighter(hedge, 0.2), 5, 2, 2.5, edge);
}

void tree(cairo_t* cr, double x, double ground, double size, const Rgb& leaves)
{
    draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, x - size * 0.08, ground - size * 0.6, size * 0.16, size * 0.62, 3); },
                      kWood, kWoodShade, kWoodLight, 3, 1, 2.5);
    auto crown = [=](cairo_t* c) {
        draw::circle(c, x, ground - size * 0.85, size * 0.36);
        draw::circle(c, x - size * 0.26, ground - size * 0.62, size * 0.26);
        draw::circle(c, x + size * 0.26, ground - size * 0.64, size * 0.27);
    };
    draw::paintShadedMerged(cr, crown, leaves, draw::darker(leaves, 0.15), draw::lighter(leaves, 0.2), size * 0.1,
                            size * 0.05, 3);
}

// Here x is the left wall, not the middle as for a tree. For size 120 the walls are 84 high and
// the roof's peak is 144 above the ground.
void barn(cairo_t* cr, double x, double ground, double size)
{
    const double w = size, h = size * 0.7;
    auto body = [=](cairo_t* c) {
        cairo_move_to(c, x, ground);
        cairo_line_to(c, x, ground - h);
        cairo_line_to(c, x + w / 2, ground - h - size * 0.38);
        cairo_line_to(c, x + w, ground - h);
        cairo_line_to(c, x + w, ground);
        cairo_close_path(c);
    };
    draw::paintShaded(cr, body, Rgb{0.86, 0.42, 0.38}, Rgb{0.74, 0.32, 0.30}, Rgb{0.92, 0.56, 0.50}, 4, 3, 3);
    auto roof = [=](cairo_t* c) {
        cairo_move_to(c, x - 6, ground - h + 4);
        cairo_line_to(c, x + w / 2, ground - h - size * 0.42);
        cairo_line_to(c, x + w + 6, ground - h + 4);
        cairo_line_to(c, x + w + 6, ground - h - 4);
        cairo_line_to(c, x + w / 2, ground - h - size * 0.50);
        cairo_line_to(c, x - 6, ground - h - 4);
        cairo_close_path(c);
    };
    draw::paintFlat(cr, roof, Rgb{0.92, 0.90, 0.86}, 3);
    draw::paintFlat(cr, [=](cairo_t* c) { cairo_rectangle(c, x + w * 0.32, ground - h * 0.6, w * 0.36, h * 0.6); },
                    Rgb{0.96, 0.92, 0.86}, 3);
    // Both diagonals use the door's own corners, 0.32 to 0.68 of the width, and must move with the
    // rectangle above. The second move_to starts a separate line, so one stroke paints both.
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.32, ground - h * 0.6);
    cairo_line_to(cr, x + w * 0.68, ground);
    cairo_move_to(cr, x + w * 0.68, ground - h * 0.6);
    cairo_line_to(cr, x + w * 0.32, ground);
    draw::setColor(cr, Rgb{0.74, 0.32, 0.30});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Trees and a small barn standing apart (the strip leaves 100 units between tiles).
void groundD(cairo_t* cr, double w, double h, int variant)
{
    // At a height of 180 the ground is at 158, so the 120 barn peaks at 14 and just fits. A larger
    // barn needs a taller tile.
    const double ground = h - 22;
    const Rgb leaves{0.42, 0.68, 0.40};
    if (variant == 0) {
        tree(cr, w * 0.18, ground, 110, leaves);
        barn(cr, w * 0.34, ground, 120);
        tree(cr, w * 0.84, ground, 96, draw::lighter(leaves, 0.08));
    }
    // Painted last and starting 6 units above the ground line, so it covers the feet of the trees
    // and barn. It ends at h + 12, which puts its rounded lower corners below the picture.
    draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, 6, ground - 6, w - 12, 40, 20); }, kGrassFar,
                      draw::darker(kGrassFar, 0.08), draw::lighter(kGrassFar, 0.2), 0, 3, 3);
}

// Far hills, pale and bluish; each tile is one long mound that meets the ground at its ends.
void groundE(cairo_t* cr, double w, double h)
{
    const Rgb far{0.66, 0.80, 0.78};
    // The curve comes down to the bottom edge 2 units from each side, so this tile needs no
    // wrapped copies to meet its neighbours.
    auto mound = [=](cairo_t* c) {
        cairo_move_to(c, 2, h);
        cairo_curve_to(c, w * 0.12, h * 0.30, w * 0.30, 8, w * 0.46, 12);
        cairo_curve_to(c, w * 0.60, 16, w * 0.66, h * 0.34, w * 0.78, h * 0.32);
        cairo_curve_to(c, w * 0.90, h * 0.30, w * 0.96, h * 0.70, w - 2, h);
        cairo_close_path(c);
    };
    draw::paintShaded(cr, mound, far, draw::darker(far, 0.06), draw::lighter(far, 0.2), 0, 6, 0);
    cairo_save(cr);
    cairo_new_path(cr);
    mound(cr);
    // The outline is blended with the hill colour instead of using the full outline colour, which
    // keeps the hills faint.
    draw::setColor(cr, draw::mix(kOutline, far, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    Random rnd(31);
    for (int i = 0; i < 7; ++i) {
        // These ranges keep the darker spots, including their radii, inside the mound, as nothing
        // clips them.
        const double x = w * rnd.range(0.2, 0.75), y = h * rnd.range(0.45, 0.85);
        cairo_new_path(cr);
        draw::ellipse(cr, x, y, rnd.range(10, 18), rnd.range(7, 11));
        draw::setColor(cr, draw::darker(far, 0.12));
        cairo_fill(cr);
    }
}

void bush(cairo_t* cr, double w, double h, unsigned seed, bool flowers)
{
    Random rnd(seed);
    const Rgb leaves{0.24, 0.60, 0.16};
    const int lobes = 5;
    auto shape = [&](cairo_t* c) {
        // A fresh generator from the same seed on every call gives the same lobes each time the
        // path is built. Using the outer one would change the shape between calls and also shift
        // the spots drawn later.
        Random r(seed);
        for (int i = 0; i < lobes; ++i) {
            // The lobe centres are at t = 0.1, 0.3, 0.5, 0.7 and 0.9. Before the random 10 % the
            // middle radius is 0.34 h and the outer ones about 0.23 h, and the middle is lifted
            // most, which gives a domed outline.
            const double t = (i + 0.5) / lobes, bump = std::sin(t * M_PI);
            const double rad = h * (0.18 + 0.16 * bump) * r.range(0.9, 1.1);
            draw::circle(c, w * (0.14 + 0.72 * t), h - rad * 0.9 - bump * h * 0.2, rad);
        }
        // Fills the gaps between the lobes near the ground and runs to 1.05 h, so the flat base
        // line lies below the picture.
        cairo_rectangle(c, w * 0.1, h * 0.6, w * 0.8, h * 0.45);
    };
    draw::paintShadedMerged(cr, shape, leaves, draw::darker(leaves, 0.25), draw::lighter(leaves, 0.25), h * 0.18,
                            h * 0.06, 4);
    for (int i = 0; i < (flowers ? 7 : 4); ++i) {
        const double x = w * rnd.range(0.2, 0.8), y = h * rnd.range(0.25, 0.75);
        const Rgb c = flowers ? (i % 2 == 0 ? kUiRed : kWhite) : Rgb{0.36, 0.72, 0.24};
        draw::paintFlat(cr, [=](cairo_t* p) { draw::circle(p, x, y, flowers ? 4.5 : 7); }, c, 2.5);
    }
}

} // namespace

void addBackgroundArt(FrameArtList& out)
{
    // The near ground measures from the bottom edge, and its highest tufts reach h - 137, so 140
    // leaves only 3 units spare.
    out.push_back(makeFrame("ground_a.png", 512, 140, groundA));
    out.push_back(makeFrame("ground_b.png", 640, 150, groundB));
    out.push_back(makeFrame("ground_c.png", 700, 120, groundC));
    out.push_back(
        makeFrame("ground_d.png", 360, 180, [](cairo_t* cr, double w, double h) { groundD(cr, w, h, 0); }));
    out.push_back(makeFrame("ground_e.png", 620, 170, groundE));
    out.push_back(makeFrame("bush_a.png", 240, 112, [](cairo_t* cr, double w, double h) { bush(cr, w, h, 41, true); }));
    out.push_back(makeFrame("bush_b.png", 180, 88, [](cairo_t* cr, double w, double h) { bush(cr, w, h, 43, false); }));
    out.push_back(makeFrame("clouds_bg.png", 800, 200, [](cairo_t* cr, double w, double h) {
        cloud(cr, 10, 20, 230, 100, 5, 51, 0.9);
        cloud(cr, 300, 60, 170, 80, 4, 52, 0.8);
        cloud(cr, 520, 10, 260, 110, 6, 53, 0.9);
        cloud(cr, 160, 120, 150, 60, 4, 54, 0.55);
        cloud(cr, 620, 130, 140, 56, 4, 55, 0.5);
        (void)w;
        (void)h;
    }));
    out.push_back(makeFrame("cloud_blur.png", 256, 140, [](cairo_t* cr, double w, double h) {
        // The margins of 20 and 16 units leave room for the blur to spread before the picture's
        // edge. The blur works on the pixels already drawn, so it has to come after the cloud.
        cloud(cr, 20, 16, w - 40, h - 32, 5, 61, 0.95);
        draw::blurSurface(cairo_get_target(cr), 5);
    }));
}

} // namespace assetgen
