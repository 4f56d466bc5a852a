// The lifter's pieces: the plank the cow runs on (or slides under), a chain link, and the tall
// post the chains hang from.

#include "tools/assetgen/art/Obstacles.h"

#include "tools/assetgen/art/Block.h"

#include <cmath>

namespace assetgen::art {

namespace {

const Rgb kPlank = palette::kWood;
const Rgb kPlankShade = palette::kWoodShade;
const Rgb kPlankTop = palette::kWoodLight;
const Rgb kPlankSide{0.56, 0.36, 0.18};
const Rgb kChain = palette::kMetal;
const Rgb kChainShade{0.44, 0.47, 0.54};
const Rgb kPost{0.62, 0.42, 0.24};
const Rgb kPostShade{0.48, 0.31, 0.16};
const Rgb kPostLight{0.76, 0.56, 0.34};

void nailAt(cairo_t* cr, double x, double y)
{
    circlePath(cr, x, y, 1.8);
    setColor(cr, Rgb{0.3, 0.28, 0.3});
    cairo_fill(cr);
}

// 140 x 26: a 10-unit top face (the cow stands 10 below the plank's top edge) and a front edge.
void drawWoodFloor(cairo_t* cr)
{
    BlockShape b;
    b.x = 3;
    b.y = 3;
    b.w = 134;
    b.h = 20;
    b.depth = 9;
    b.skew = 5;
    b.corner = 2;
    drawBlock(
        cr, b, {kPlank, kPlankShade, kPlankTop, kPlankSide},
        [&] {
            cairo_set_line_width(cr, 1.1);
            setColor(cr, kPlankShade);
            cairo_new_path(cr);
            cairo_move_to(cr, 20, 17);
            cairo_line_to(cr, 70, 17);
            cairo_move_to(cr, 84, 20);
            cairo_line_to(cr, 126, 20);
            cairo_stroke(cr);
            nailAt(cr, 9, 17);
            nailAt(cr, 126, 17);
        },
        [&] {
            cairo_set_line_width(cr, 1.1);
            setColor(cr, kPlankShade, 0.8);
            cairo_new_path(cr);
            cairo_move_to(cr, 14, 7);
            cairo_line_to(cr, 60, 7);
            cairo_move_to(cr, 74, 5);
            cairo_line_to(cr, 124, 5);
            cairo_stroke(cr);
            ellipsePath(cr, 96, 7, 3, 1.3);
            setColor(cr, kPlankShade);
            cairo_fill(cr);
        },
        nullptr);
}

// 16 x 26: an open link facing us and the edge-on link below it; stacked every 26 units they
// make a chain.
void drawChainLink(cairo_t* cr)
{
    auto ring = [&] {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 8, 9);
        cairo_scale(cr, 6.2, 8.4);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 8, 9);
        cairo_scale(cr, 2.8, 5.0);
        cairo_arc_negative(cr, 0, 0, 1, 0, -2 * kPi);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    auto bar = [&] { roundRectPath(cr, 5.8, 14, 4.4, 12.5, 2.2); };
    paintPart(cr, bar, kChainShade, darker(kChainShade, 0.25), -1, 0, 0.75);
    paintPart(cr, ring, kChain, kChainShade, -1, -1.2, 0.75);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    highlight(cr, 4.6, 6.5, 1.0, 2.4, palette::kWhite, 0.9);
}

// 120 x 480: a wooden post standing on the ground with a beam at the top; the chain hangs from
// the pulley 90 units from the post's left edge.
void drawChainHolder(cairo_t* cr)
{
    // Footing.
    auto footing = [&] { roundRectPath(cr, 12, 462, 58, 16, 4); };
    paintPart(cr, footing, palette::kStone, palette::kStoneShade, -2, -2);
    // Pole.
    auto pole = [&] { roundRectPath(cr, 28, 30, 26, 436, 4); };
    fillShaded(cr, pole, kPost, kPostShade, -5, 0);
    withClip(cr, pole, [&] {
        cairo_set_line_width(cr, 1.3);
        setColor(cr, kPostShade);
        Rng rng(17);
        for (int i = 0; i < 14; ++i) {
            double y = rng.range(40, 450);
            double x = rng.range(31, 46);
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + rng.range(-1, 1), y + rng.range(18, 40));
            cairo_stroke(cr);
        }
        highlight(cr, 33, 240, 2.2, 190, kPostLight, 0.8);
    });
    strokeOutline(cr, pole);
    // Diagonal brace and the beam.
    limb(cr, {{44, 96}, {76, 38}}, 9, kPost);
    auto beam = [&] { roundRectPath(cr, 16, 18, 92, 18, 4); };
    paintPart(cr, beam, kPost, kPostShade, -3, -4);
    highlight(cr, 50, 22, 30, 2, kPostLight, 0.9);
    nailAt(cr, 40, 27);
    nailAt(cr, 100, 27);
    // Pulley wheel under the beam at x 90.
    limb(cr, {{90, 34}, {90, 44}}, 4, kChainShade, 0.7);
    auto wheel = [&] { circlePath(cr, 90, 46, 9); };
    paintPart(cr, wheel, kChain, kChainShade, -1.5, -1.5);
    circlePath(cr, 90, 46, 2.5);
    setColor(cr, palette::kOutline);
    cairo_fill(cr);
    // A cap on the pole.
    auto cap = [&] { roundRectPath(cr, 24, 8, 34, 12, 4); };
    paintPart(cr, cap, palette::kBarnRed, palette::kBarnRedShade, -2, -2);
}

} // namespace

void addLifterArt(FrameArtList& out)
{
    addFrame(out, "wood_floor.png", 140, 26, drawWoodFloor);
    addFrame(out, "chain.png", 16, 26, drawChainLink);
    addFrame(out, "chain_holder.png", 120, 480, drawChainHolder);
}

} // namespace assetgen::art
