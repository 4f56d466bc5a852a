// The coin store, the coin-pack shop and the leaderboard: backdrop, bars, rows, buttons,
// logos, tabs, coin balance and upgrade bars (480-high design space).
#include "tools/assetgen/ui/Scenery.h"
#include "tools/assetgen/ui/UiArt.h"
#include "tools/assetgen/ui/UiKit.h"

#include <cmath>

namespace assetgen {

using namespace palette;
using namespace ui;

namespace {

// The two colours run from the top to the bottom of the letters. Letter size follows the frame
// height, 56.16 for the 72-high logos, and the text is centred 2 units above the middle.
void logoText(cairo_t* cr, double w, double h, const std::string& text, const Rgb& top, const Rgb& bottom)
{
    TextStyle s = captionStyle(7);
    s.fill = top;
    s.fillBottom = bottom;
    s.shadowOffset = 4;
    TextPainter::drawCentered(cr, text, w / 2, h / 2 - 2, h * 0.78, s, w - 10);
}

void tab(cairo_t* cr, double w, double h, const Rgb& base, const std::string& text, bool pressed)
{
    // A pressed tab shrinks by 3 on every side: in a 156 by 52 frame the body goes from 150 by 46
    // at (3, 3) to 144 by 40 at (6, 6). The caption keeps its place and size, so the button seems
    // to sink around it.
    const double inset = pressed ? 3 : 0;
    buttonBody(cr, 3 + inset, 3 + inset, w - 6 - 2 * inset, h - 6 - 2 * inset, 16, base);
    TextPainter::drawCentered(cr, text, w / 2, h / 2 - 2, 24, captionStyle(5), w - 24);
}

void woodBar(cairo_t* cr, double w, double h)
{
    // The rectangle starts 5 units outside the canvas at the left, right and top, so those edges
    // are not seen. The + 5 makes up for the raised start and puts the lower edge at h - 6, which
    // is 78 for the 84-high bar.
    auto bar = [=](cairo_t* c) { cairo_rectangle(c, -5, -5, w + 10, h - 6 + 5); };
    draw::paintShaded(cr, bar, kWood, kWoodShade, kWoodLight, 10, 0, 0);
    // Plank seams fall every 160 units, five of them at a width of 800. They stop at h - 16, 10
    // above the bar's lower edge, which matches the depth of 10 handed to paintShaded.
    for (double x = 0; x < w; x += 160) {
        cairo_new_path(cr);
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, h - 16);
        draw::setColor(cr, kWoodShade);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int n = 0; n < 2; ++n) {
            cairo_new_path(cr);
            // The nails lie 12 units inside both ends of a plank: at x + 12 and at x + 148, with
            // the next seam at x + 160. A new plank width needs a new 136 here.
            draw::circle(cr, x + 12 + n * 136, h * 0.42, 3);
            draw::setColor(cr, kEarthDark);
            cairo_fill(cr);
        }
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -5, h - 6);
    // The bar was shaded with an outline of 0, so its one visible edge is stroked here, running
    // past both sides to keep the line's ends off the canvas.
    cairo_line_to(cr, w + 5, h - 6);
    draw::setColor(cr, kOutline);
    cairo_set_line_width(cr, kOutlineWidth);
    cairo_stroke(cr);
    // A soft shadow under the bar.
    cairo_rectangle(cr, 0, h - 4.5, w, 4.5);
    draw::fillVerticalGradient(cr, h - 4.5, h, kOutline, kOutline, 0.25);
}

} // namespace

// Nothing is painted while this runs: it appends names, sizes and callbacks to `out`. Whatever a
// callback needs from the loops below must therefore be captured by value.
void addStoreArt(FrameArtList& out)
{
    out.push_back(makeFrame("bg_store.png", 800, 480, farmBackdrop));
    out.push_back(makeFrame("top_bar.png", 800, 84, woodBar));
    out.push_back(makeFrame("hidder.png", 32, 48, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        // Both stops hold the same green and differ in alpha alone, so the strip fades from clear
        // at the top to 75 percent at the bottom without a change of hue.
        cairo_pattern_add_color_stop_rgba(g, 0, 0.12, 0.30, 0.08, 0);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.12, 0.30, 0.08, 0.75);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so this gives up the one from
        // the create call; without it the pattern would leak on each drawing.
        cairo_pattern_destroy(g);
    }));
    out.push_back(makeFrame("item_bg.png", 620, 100, [](cairo_t* cr, double w, double h) {
        auto row = [=](cairo_t* c) { draw::roundedRect(c, 3, 4, w - 6, h - 8, 20); };
        cairo_new_path(cr);
        row(cr);
        // The row is filled by hand in translucent colour to let the backdrop show through. The
        // outline comes last so that the fill and the light band cannot dull it.
        cairo_set_source_rgba(cr, 0.16, 0.30, 0.12, 0.72);
        cairo_fill(cr);
        cairo_new_path(cr);
        draw::roundedRect(cr, 9, 9, w - 18, h * 0.38, 14);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        cairo_fill(cr);
        draw::strokeOutline(cr, row, 3.5);
    }));
    out.push_back(makeFrame("buy.png", 112, 52, [](cairo_t* cr, double w, double h) {
        textButton(cr, w, h, kUiGreen, "BUY", 28);
    }));
    out.push_back(makeFrame("free.png", 112, 52, [](cairo_t* cr, double w, double h) {
        textButton(cr, w, h, kUiOrange, "FREE", 28);
    }));
    out.push_back(makeFrame("challenge.png", 176, 56, [](cairo_t* cr, double w, double h) {
        textButton(cr, w, h, kUiOrange, "CHALLENGE", 26);
    }));
    out.push_back(makeFrame("invite_friends.png", 430, 84, [](cairo_t* cr, double w, double h) {
        textButton(cr, w, h, kUiBlue, "INVITE FRIENDS", 38);
    }));
    out.push_back(makeFrame("shop_logo.png", 250, 72, [](cairo_t* cr, double w, double h) {
        logoText(cr, w, h, "STORE", kCoinLight, kUiOrange);
    }));
    out.push_back(makeFrame("coins_logo.png", 250, 72, [](cairo_t* cr, double w, double h) {
        logoText(cr, w, h, "COINS", kCoinLight, kCoinGold);
    }));
    out.push_back(makeFrame("topcow.png", 260, 60, [](cairo_t* cr, double w, double h) {
        logoText(cr, w, h, "TOP COWS", Rgb{0.70, 0.95, 0.40}, kUiGreen);
    }));
    const struct {
        const char* name;
        const char* text;
    } tabs[] = {{"friends", "FRIENDS"}, {"global", "GLOBAL"}};
    // Two tabs in three states give six frames. Normal and chosen share one shape and differ in
    // colour, while pressed is both darker and inset.
    for (const auto& t : tabs) {
        const std::string base = std::string("tab_") + t.name;
        const std::string text = t.text;
        out.push_back(makeFrame(base + "_normal.png", 156, 52, [text](cairo_t* cr, double w, double h) {
            tab(cr, w, h, kUiBlue, text, false);
        }));
        out.push_back(makeFrame(base + "_pressed.png", 156, 52, [text](cairo_t* cr, double w, double h) {
            tab(cr, w, h, draw::darker(kUiBlue, 0.25), text, true);
        }));
        out.push_back(makeFrame(base + "_chosen.png", 156, 52, [text](cairo_t* cr, double w, double h) {
            tab(cr, w, h, kUiOrange, text, false);
        }));
    }
    out.push_back(makeFrame("small_coin.png", 26, 26, [](cairo_t* cr, double w, double h) {
        coin(cr, w / 2, h / 2, w / 2 - 1.5);
    }));
    out.push_back(makeFrame("large_coin.png", 42, 42, [](cairo_t* cr, double w, double h) {
        coin(cr, w / 2, h / 2, w / 2 - 2);
    }));
    // Nine-sliced with 5 units fixed on each side: the corners stay inside them.
    out.push_back(makeFrame("coins_holder_9_patch.png", 40, 44, [](cairo_t* cr, double w, double h) {
        // The inset of 1.5 plus the radius of 3.5 makes exactly the 5 fixed units. A larger value
        // for either would push the curve into the part that stretches. The 2.5 wide stroke below
        // reaches from 0.25 to 2.75 off the edge, so it stays on the canvas.
        auto pill = [=](cairo_t* c) { draw::roundedRect(c, 1.5, 1.5, w - 3, h - 3, 3.5); };
        cairo_new_path(cr);
        pill(cr);
        cairo_set_source_rgba(cr, 0.22, 0.13, 0.06, 0.70);
        cairo_fill(cr);
        cairo_new_path(cr);
        pill(cr);
        draw::setColor(cr, kWoodLight);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }));
    out.push_back(makeFrame("coins_holder_btn.png", 58, 58, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w / 2, h / 2, w / 2 - 3, kUiGreen);
        paintGlyph(cr, [=](cairo_t* c) { plusPath(c, w / 2, h / 2, 28, 9); });
    }));
    out.push_back(makeFrame("seperator.png", 600, 12, [](cairo_t* cr, double w, double h) {
        // A radius of half the line's height, 4 for a 12-high frame, gives fully round ends.
        auto line = [=](cairo_t* c) { draw::roundedRect(c, 2, 2, w - 4, h - 4, (h - 4) / 2); };
        draw::paintShaded(cr, line, kWoodLight, kWood, kWhite, 3, 2, 2.5);
    }));
    out.push_back(makeFrame("upgrade_progress_flach.png", 240, 30, [](cairo_t* cr, double w, double h) {
        auto trough = [=](cairo_t* c) { draw::roundedRect(c, 2, 2, w - 4, h - 4, 9); };
        cairo_new_path(cr);
        trough(cr);
        cairo_set_source_rgba(cr, 0.10, 0.07, 0.04, 0.65);
        cairo_fill(cr);
        draw::strokeOutline(cr, trough, 3);
    }));
    out.push_back(makeFrame("upgrade_progress_enabled.png", 16, 20, [](cairo_t* cr, double w, double h) {
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, 1.5, 1.5, w - 3, h - 3, 4); }, Rgb{0.55, 0.90, 0.25},
                          kUiGreenDark, kWhite, 4, 2, 2);
    }));
    out.push_back(makeFrame("upgrade_progress_disabled.png", 16, 20, [](cairo_t* cr, double w, double h) {
        // Shape and shading depths equal those of the enabled piece, so swapping one for the other
        // changes nothing but the colours.
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, 1.5, 1.5, w - 3, h - 3, 4); },
                          Rgb{0.45, 0.42, 0.40}, Rgb{0.32, 0.30, 0.28}, Rgb{0.55, 0.52, 0.50}, 4, 2, 2);
    }));
    out.push_back(makeFrame("arrow_purchase.png", 76, 52, [](cairo_t* cr, double w, double h) {
        // Points left, at the row's buy button.
        auto arrow = [=](cairo_t* c) { arrowPath(c, w / 2, h / 2, 66, -90); };
        cairo_save(cr);
        // Squashes the arrow about the frame's centre. Turned left, its head is 0.95 * 66 = 62.7
        // high, too much for a 52-high frame; times 0.72 it is 45.1 and fits. Its length of about
        // 64 is left alone.
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, 1, 0.72);
        cairo_translate(cr, -w / 2, -h / 2);
        draw::paintShaded(cr, arrow, kUiRed, 0, 0, 4);
        cairo_restore(cr);
    }));
    const struct {
        const char* name;
        int w, h, puffs;
    } clouds[] = {{"cloud_a.png", 220, 110, 5}, {"cloud_b.png", 180, 92, 4}, {"cloud_c.png", 260, 120, 6},
                  {"cloud_d.png", 200, 100, 5}};
    unsigned seed = 21;
    for (const auto& c : clouds) {
        const int puffs = c.puffs;
        // The seeds run from 21 to 24 in table order, so a cloud inserted in the middle changes
        // the seed of those after it. Copying the counter gives each callback its own value.
        // cloud_a and cloud_d both have 5 puffs and get different seeds.
        const unsigned s = seed++;
        out.push_back(makeFrame(c.name, c.w, c.h, [puffs, s](cairo_t* cr, double w, double h) {
            cloud(cr, 4, 16, w - 8, h - 20, puffs, s); // the puffs rise above their box
        }));
    }
}

} // namespace assetgen
