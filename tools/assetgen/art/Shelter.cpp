// The animals' shelter: a red barn in three-quarter view, its gable end facing left with the
// big door open (the animals walk in there); the bottom ~30 units sit below the screen.

#include "tools/assetgen/art/Obstacles.h"

#include <cmath>

namespace assetgen::art {

namespace {

const Rgb kWall = palette::kBarnRed;
const Rgb kWallShade = palette::kBarnRedShade;
const Rgb kSideWall{0.66, 0.15, 0.13};
const Rgb kRoof{0.42, 0.36, 0.38};
const Rgb kRoofShade{0.30, 0.25, 0.28};
const Rgb kRoofLight{0.56, 0.50, 0.52};
const Rgb kTrim{0.98, 0.96, 0.90};
const Rgb kInside{0.24, 0.14, 0.10};
const Rgb kInsideLight{0.42, 0.26, 0.16};

void line(cairo_t* cr, Pt a, Pt b, double w, Rgb c, double alpha = 1.0)
{
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, c, alpha);
    cairo_stroke(cr);
}

void trimBand(cairo_t* cr, const std::vector<Pt>& pts, double w)
{
    limb(cr, pts, w, kTrim, 0.7);
}

void drawShelter(cairo_t* cr)
{
    const std::vector<Pt> gable{{8, 250}, {8, 112}, {22, 62}, {90, 20}, {158, 62}, {172, 112}, {172, 250}};
    // Side wall receding to the right.
    auto side = [&] { polygonPath(cr, {{172, 112}, {252, 98}, {252, 250}, {172, 250}}); };
    fillFlat(cr, side, kSideWall);
    withClip(cr, side, [&] {
        for (double x = 182; x < 252; x += 12)
            line(cr, {x, 90}, {x, 250}, 1.4, darker(kSideWall, 0.25), 0.9);
        // A window with a white frame and a flower box.
        auto win = [&] { polygonPath(cr, {{196, 140}, {228, 135}, {228, 170}, {196, 175}}); };
        fillFlat(cr, win, Rgb{0.55, 0.78, 0.95});
        line(cr, {212, 138}, {212, 173}, 2.5, kTrim);
        line(cr, {196, 157}, {228, 152}, 2.5, kTrim);
        strokeOutline(cr, win, 0.8);
        cairo_new_path(cr);
        polygonPath(cr, {{196, 140}, {228, 135}, {228, 170}, {196, 175}});
        cairo_set_line_width(cr, 3.5);
        setColor(cr, kTrim);
        cairo_stroke(cr);
        auto box = [&] { polygonPath(cr, {{192, 176}, {232, 170}, {232, 178}, {192, 184}}); };
        paintPart(cr, box, palette::kWood, palette::kWoodShade, -1, -1, 0.8);
        for (int i = 0; i < 4; ++i) {
            double fx = 198 + i * 9;
            double fy = 172 - i * 1.4;
            circlePath(cr, fx, fy, 3.2);
            setColor(cr, i % 2 ? palette::kCoinGold : palette::kUiRed);
            cairo_fill(cr);
            circlePath(cr, fx, fy, 1.2);
            setColor(cr, palette::kWhite);
            cairo_fill(cr);
        }
        // Shade under the eaves.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 100, 0, 130);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
        cairo_rectangle(cr, 170, 90, 90, 40);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    strokeOutline(cr, side);

    // Gable end.
    auto front = [&] { polygonPath(cr, gable); };
    fillShaded(cr, front, kWall, kWallShade, -5, -5);
    withClip(cr, front, [&] {
        for (double x = 18; x < 172; x += 12)
            line(cr, {x, 10}, {x, 250}, 1.4, kWallShade, 0.9);
    });
    strokeOutline(cr, front);

    // The open doorway with hay inside.
    auto doorway = [&] { polygonPath(cr, {{32, 250}, {32, 142}, {134, 142}, {134, 250}}); };
    fillFlat(cr, doorway, kInside);
    withClip(cr, doorway, [&] {
        // Light falling in, a floor of straw and a bale at the back.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 142, 0, 250);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.4, 0.2, 0.25);
        cairo_rectangle(cr, 32, 142, 102, 108);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        auto bale = [&] { roundRectPath(cr, 90, 178, 50, 36, 4); };
        paintPart(cr, bale, palette::kHayShade, darker(palette::kHayShade, 0.3), -2, -2, 0.7);
        ellipsePath(cr, 83, 236, 70, 16);
        setColor(cr, palette::kHayShade, 0.9);
        cairo_fill(cr);
        Rng rng(3);
        for (int i = 0; i < 40; ++i) {
            double x = rng.range(30, 136);
            double y = rng.range(222, 250);
            double a = rng.range(-0.6, 0.6);
            line(cr, {x, y}, {x + std::cos(a) * 7, y + std::sin(a) * 3}, 1.3, rng.uniform() < 0.5 ? palette::kHay : kInsideLight);
        }
    });
    strokeOutline(cr, doorway);
    // Trim around the doorway and the corners.
    trimBand(cr, {{32, 250}, {32, 142}, {134, 142}, {134, 250}}, 5);
    trimBand(cr, {{10, 250}, {10, 113}}, 5);
    trimBand(cr, {{170, 250}, {170, 113}}, 5);
    // Door leaves swung open: the left one folded against the wall, seen at an angle.
    auto leaf = [&] { polygonPath(cr, {{3, 146}, {30, 142}, {30, 250}, {3, 250}}); };
    paintPart(cr, leaf, kWall, kWallShade, -2, -2);
    trimBand(cr, {{5, 147}, {28, 143}, {28, 250}}, 3.5);
    trimBand(cr, {{5, 147}, {28, 250}}, 3.5);
    // Hay loft window above the door, straw poking out.
    auto loft = [&] { roundRectPath(cr, 70, 76, 40, 36, 3); };
    fillFlat(cr, loft, kInside);
    withClip(cr, loft, [&] {
        blobPath(cr, {{66, 114}, {74, 100}, {90, 96}, {106, 100}, {114, 114}});
        setColor(cr, palette::kHay);
        cairo_fill(cr);
        Rng rng(4);
        for (int i = 0; i < 16; ++i) {
            double x = rng.range(72, 108);
            line(cr, {x, 104}, {x + rng.range(-4, 4), 112}, 1.2, palette::kHayShade);
        }
    });
    trimBand(cr, {{70, 76}, {110, 76}, {110, 112}, {70, 112}, {70, 76}}, 4);
    // Gable trim and the roof edge.
    trimBand(cr, {{8, 113}, {22, 63}, {90, 21}, {158, 63}, {172, 113}}, 6);

    // Roof running back over the side wall.
    auto roof = [&] { polygonPath(cr, {{90, 20}, {170, 6}, {238, 48}, {254, 98}, {172, 112}, {158, 62}}); };
    fillShaded(cr, roof, kRoof, kRoofShade, 3, -4);
    withClip(cr, roof, [&] {
        // Rows of shingles following the slope.
        for (int i = 1; i < 9; ++i) {
            double t = i / 9.0;
            Pt a = lerp(Pt{90, 20}, Pt{158, 62}, t);
            Pt b = a + Pt{80, -14};
            if (t > 0.62) {
                double u = (t - 0.62) / 0.38;
                a = lerp(Pt{158, 62}, Pt{172, 112}, u);
                b = a + Pt{82, -14};
            }
            line(cr, a, b, 1.6, kRoofShade, 0.9);
        }
        highlight(cr, 150, 24, 30, 3, kRoofLight, 0.8, deg(-10));
    });
    strokeOutline(cr, roof);
    // Ridge cap.
    limb(cr, {{90, 20}, {170, 6}}, 5, kRoofLight, 0.8);
}

} // namespace

void addShelterArt(FrameArtList& out)
{
    addFrame(out, "shelter.png", 260, 250, drawShelter);
}

} // namespace assetgen::art
