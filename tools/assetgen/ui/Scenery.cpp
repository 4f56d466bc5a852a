/*
 * Paints the day and night landscapes, and the clouds in them or on their own, straight into the
 * caller's cairo context. Each backdrop works from back to front, sky first and nearest hill last,
 * because later layers hide the parts of earlier ones they cover; reordering calls changes what is
 * visible. Positions are fractions of the given size, while a few line widths and the fence's
 * spacing are fixed. Irregular details come from a generator with a fixed seed, so repeated runs
 * give the same picture.
 */
#include "tools/assetgen/ui/Scenery.h"

#include "tools/assetgen/Draw.h"

#include <cmath>
#include <vector>

namespace assetgen::ui {

using namespace palette;

// A xorshift step: each of the three lines feeds on the one before, so their order and shift
// counts define the sequence. A zero state would stay zero; the constructor's added 1 makes seed 0
// start from 1.
double Random::next()
{
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    // Keeps the low 24 bits and divides by 2 to the 24th, so the largest result is just under 1.
    return (mState & 0xFFFFFF) / double(0x1000000);
}

void cloud(cairo_t* cr, double x, double y, double w, double h, int puffs, unsigned seed, double alpha)
{
    Random rnd(seed);
    struct Puff {
        double cx, cy, r;
    };
    std::vector<Puff> list;
    const double base = y + h - 4;
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        // Zero at the cloud's ends and 1 in its middle, which makes the central puffs larger and
        // higher. For five puffs it is about 0.31, 0.81, 1, 0.81 and 0.31.
        const double bump = std::sin(t * M_PI);
        const double r = h * (0.22 + 0.26 * bump) * rnd.range(0.85, 1.1);
        const double cx = x + w * (0.14 + 0.72 * t);
        list.push_back({cx, base - r * 0.75 - bump * h * 0.16, r});
    }
    auto shape = [&](cairo_t* c) {
        for (const Puff& p : list) draw::circle(c, p.cx, p.cy, p.r);
        draw::roundedRect(c, x + w * 0.06, base - h * 0.30, w * 0.88, h * 0.30, h * 0.15);
    };
    // The cloud is painted opaque into a group and faded once as a whole. Applying alpha to each
    // part would let the overlaps show through.
    cairo_push_group(cr);
    draw::paintShadedMerged(cr, shape, Rgb{0.99, 0.99, 1.0}, Rgb{0.88, 0.93, 0.99}, kWhite, h * 0.14, 0, 2.5,
                            Rgb{0.58, 0.72, 0.88});
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

namespace {

void hillRow(cairo_t* cr, double w, double h, double top, double amplitude, double waves, double phase,
             const Rgb& fill, const Rgb& shade)
{
    auto shape = [=](cairo_t* c) {
        // The shape extends 10 past the sides and bottom, keeping those outlines off the canvas.
        // Only the wavy crest is seen, between top - amplitude and top.
        cairo_move_to(c, -10, h + 10);
        for (int i = 0; i <= 64; ++i) {
            const double x = -10 + (w + 20) * i / 64.0;
            const double y = top - amplitude * (0.5 + 0.5 * std::sin(phase + waves * 2 * M_PI * x / w));
            cairo_line_to(c, x, y);
        }
        cairo_line_to(c, w + 10, h + 10);
        cairo_close_path(c);
    };
    draw::paintShaded(cr, shape, fill, shade, draw::lighter(fill, 0.25), 0, 6, 3);
}

void fence(cairo_t* cr, double w, double y, double postHeight, const Rgb& wood)
{
    for (int rail = 0; rail < 2; ++rail) {
        const double ry = y - postHeight * (0.35 + 0.35 * rail);
        draw::paintFlat(cr, [=](cairo_t* c) { cairo_rectangle(c, -5, ry, w + 10, 7); }, wood, 2.5);
    }
    for (double x = 20; x < w; x += 70) {
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, x, y - postHeight, 12, postHeight + 4, 3); }, wood,
                          draw::darker(wood, 0.3), draw::lighter(wood, 0.3), 4, 2, 2.5);
    }
}

} // namespace

void farmBackdrop(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, 0, 0, w, h);
    draw::fillVerticalGradient(cr, 0, h * 0.7, kSkyBottom, kSkyTop);
    // Soft sun rays from the top right.
    cairo_save(cr);
    const double sx = w * 0.8, sy = h * 0.12;
    for (int i = 0; i < 16; ++i) {
        // Each ray is 11.25 degrees wide in a 22.5 degree step, so lit and empty wedges alternate.
        // The length of 2 * w carries them past the far corners of the 800 x 480 canvas.
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + 2 * w * std::cos(a0), sy + 2 * w * std::sin(a0));
        cairo_line_to(cr, sx + 2 * w * std::cos(a1), sy + 2 * w * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
    cairo_fill(cr);
    cairo_restore(cr);
    draw::paintShaded(cr, [=](cairo_t* c) { draw::circle(c, sx, sy, h * 0.09); }, kCoinLight, kCoinGold, kWhite,
                      h * 0.02, 0, 3);
    cloud(cr, w * 0.06, h * 0.10, w * 0.22, h * 0.16, 5, 3);
    cloud(cr, w * 0.42, h * 0.22, w * 0.16, h * 0.12, 4, 7);
    hillRow(cr, w, h, h * 0.70, h * 0.10, 1.5, 0.4, kGrassFar, draw::darker(kGrassFar, 0.12));
    hillRow(cr, w, h, h * 0.83, h * 0.07, 2.0, 2.1, kGrassMid, draw::darker(kGrassMid, 0.15));
    // The fence stands on the middle hill, so it has to come after that row.
    fence(cr, w, h * 0.88, h * 0.10, kWoodLight);
    hillRow(cr, w, h, h * 0.94, h * 0.03, 3.0, 1.0, kGrassNear, draw::darker(kGrassNear, 0.2));
}

void nightBackdrop(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, 0, 0, w, h);
    draw::fillVerticalGradient(cr, 0, h, Rgb{0.07, 0.10, 0.25}, Rgb{0.20, 0.28, 0.52});
    Random rnd(11);
    for (int i = 0; i < 70; ++i) {
        // Each star draws four numbers in a fixed order: x, y, radius, then brightness. An extra
        // draw would shift all later stars. They stop at 0.6 * h, above the far hill's highest
        // crest at 0.68 * h.
        const double x = rnd.range(0, w), y = rnd.range(0, h * 0.6), r = rnd.range(0.8, 2.2);
        cairo_new_path(cr);
        draw::circle(cr, x, y, r);
        cairo_set_source_rgba(cr, 1, 1, 0.9, rnd.range(0.4, 0.9));
        cairo_fill(cr);
    }
    draw::paintShaded(cr, [=](cairo_t* c) { draw::circle(c, w * 0.82, h * 0.16, h * 0.07); }, Rgb{0.98, 0.96, 0.82},
                      Rgb{0.88, 0.86, 0.70}, kWhite, h * 0.015, 0, 3);
    hillRow(cr, w, h, h * 0.78, h * 0.10, 1.4, 0.8, Rgb{0.16, 0.30, 0.30}, Rgb{0.12, 0.24, 0.25});
    hillRow(cr, w, h, h * 0.90, h * 0.06, 2.2, 2.6, Rgb{0.14, 0.34, 0.22}, Rgb{0.10, 0.26, 0.17});
}

} // namespace assetgen::ui
