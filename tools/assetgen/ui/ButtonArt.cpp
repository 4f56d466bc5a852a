// Dialog, menu-bar and end-of-run buttons, the dialog panel and the settings toggles.
#include "tools/assetgen/ui/UiArt.h"
#include "tools/assetgen/ui/UiKit.h"

#include <cmath>

namespace assetgen {

using namespace palette;
using namespace ui;

namespace {

// The panel every dialog and banner is nine-sliced from: the corners and borders fit in the
// 26 outer units on each side, and nothing inside them changes along an edge.
void dialogBox(cairo_t* cr, double w, double h)
{
    // The outer corner curve ends m + radius = 24 units from the edge, inside the 26 that keep
    // their shape. Raising the two by more than 2 in total would push part of the curve into the
    // stretched middle.
    const double m = 2, radius = 22, border = 9;
    auto outer = [=](cairo_t* c) { draw::roundedRect(c, m, m, w - 2 * m, h - 2 * m, radius); };
    draw::paintFlat(cr, outer, kUiPanelBorder, kOutlineWidth);
    cairo_new_path(cr);
    draw::roundedRect(cr, m + 2.5, m + 2.5, w - 2 * m - 5, h - 2 * m - 5, radius - 2.5);
    draw::setColor(cr, draw::lighter(kUiPanelBorder, 0.25));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    auto inner = [=](cairo_t* c) {
        // The panel starts at m + border = 11 units and its radius drops to 22 - 9 = 13, so its
        // corners stay concentric with the outer ones and the border keeps an even width around
        // them.
        draw::roundedRect(c, m + border, m + border, w - 2 * (m + border), h - 2 * (m + border), radius - border);
    };
    draw::paintFlat(cr, inner, kUiPanel, 2.5);
}

// Paints the pill-shaped track first, then the knob at its right end for on or its left end for
// off, and centres the caption in the stretch of track the knob leaves free.
void toggle(cairo_t* cr, double w, double h, bool on)
{
    const double m = 3;
    const Rgb base = on ? kUiGreen : Rgb{0.70, 0.68, 0.66};
    auto track = [=](cairo_t* c) { draw::roundedRect(c, m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2); };
    draw::paintShaded(cr, track, base, draw::darker(base, 0.3), draw::lighter(base, 0.2), 3, 4);
    const double r = (h - 2 * m) / 2 - 3;
    // In a 96 x 46 frame the knob radius is 17, which puts its centre at 96 - 3 - 3 - 17 = 73 when
    // on and at 23 when off.
    const double knobX = on ? w - m - 3 - r : m + 3 + r;
    auto knob = [=](cairo_t* c) { draw::circle(c, knobX, h / 2, r); };
    draw::paintShaded(cr, knob, kWhite, Rgb{0.80, 0.80, 0.82}, kWhite, r * 0.25, 0, 3);
    // Halfway between the knob and the far end of the track, moved 1 unit towards the knob: 30.5
    // for on and 65.5 for off, mirror images in a 96-unit frame.
    const double textX = on ? (m + knobX - r) / 2 + 1 : (knobX + r + w - m) / 2 - 1;
    TextPainter::drawCentered(cr, on ? "ON" : "OFF", textX, h / 2, h * 0.42, captionStyle(4), w - 2 * r - 14);
}

// The radius follows the shorter side, so the button stays a circle in a frame that is not square.
// The glyph comes last because the button would cover it.
void iconButton(cairo_t* cr, double w, double h, const Rgb& base, const draw::PathFn& glyph)
{
    roundButton(cr, w / 2, h / 2, std::min(w, h) / 2 - 3, base);
    paintGlyph(cr, glyph);
}

} // namespace

void addButtonArt(FrameArtList& out)
{
    // With 26 fixed units on each side, a 128-unit frame leaves a middle of 76 units to stretch.
    out.push_back(makeFrame("dialog_box.png", 128, 128, dialogBox));

    out.push_back(makeFrame("yes_btn.png", 124, 56, [](cairo_t* cr, double w, double h) {
        textButton(cr, w, h, kUiGreen, "YES", 30);
    }));
    out.push_back(makeFrame("no_btn.png", 124, 56, [](cairo_t* cr, double w, double h) {
        textButton(cr, w, h, kUiRed, "NO", 30);
    }));
    out.push_back(makeFrame("ok_btn.png", 124, 56, [](cairo_t* cr, double w, double h) {
        textButton(cr, w, h, kUiGreen, "OK", 30);
    }));
    out.push_back(makeFrame("get_now_btn.png", 168, 56, [](cairo_t* cr, double w, double h) {
        textButton(cr, w, h, kUiOrange, "GET NOW", 28);
    }));
    out.push_back(makeFrame("exit_btn.png", 52, 52, [](cairo_t* cr, double w, double h) {
        iconButton(cr, w, h, kUiRed, [=](cairo_t* c) { crossPath(c, w / 2, h / 2, 22, 7); });
    }));
    out.push_back(makeFrame("back_btn.png", 76, 64, [](cairo_t* cr, double w, double h) {
        buttonBody(cr, 3, 3, w - 6, h - 6, 20, kUiGreen);
        paintGlyph(cr, [=](cairo_t* c) { arrowPath(c, w / 2 - 1, h / 2 - 2, 36, -90); });
    }));

    out.push_back(makeFrame("music.png", 64, 64, [](cairo_t* cr, double w, double h) {
        iconButton(cr, w, h, kUiBlue, [=](cairo_t* c) { musicNotePath(c, w / 2, h / 2 - 1, 32); });
    }));
    out.push_back(makeFrame("sound.png", 64, 64, [](cairo_t* cr, double w, double h) {
        iconButton(cr, w, h, kUiBlue, [=](cairo_t* c) { speakerPath(c, w / 2, h / 2, 32); });
    }));
    out.push_back(makeFrame("on.png", 96, 46, [](cairo_t* cr, double w, double h) { toggle(cr, w, h, true); }));
    out.push_back(makeFrame("off.png", 96, 46, [](cairo_t* cr, double w, double h) { toggle(cr, w, h, false); }));

    out.push_back(makeFrame("missionlogo.png", 300, 96, [](cairo_t* cr, double w, double h) {
        // A ribbon banner with folded ends.
        const double y0 = 20, y1 = h - 16;
        // Left tail for -1, right tail for 1. Both are painted before the band, which starts 30
        // units in and so hides the inner 16 units of each tail, which ends at 46.
        for (int side = -1; side <= 1; side += 2) {
            const double x0 = side < 0 ? 6 : w - 6, x1 = side < 0 ? 46 : w - 46;
            auto tail = [=](cairo_t* c) {
                cairo_move_to(c, x0, y0 + 10);
                cairo_line_to(c, x1, y0 + 10);
                cairo_line_to(c, x1, y1 + 10);
                cairo_line_to(c, x0, y1 + 10);
                // Multiplying by -12 moves the notch inward on both sides: to x = 18 on the left
                // and x = 282 on the right of the 300-unit frame.
                cairo_line_to(c, x0 + side * -12, (y0 + y1) / 2 + 10);
                cairo_close_path(c);
            };
            draw::paintFlat(cr, tail, kUiGreenDark);
        }
        auto band = [=](cairo_t* c) {
            cairo_move_to(c, 30, y0);
            // The control points lie 10 units above the ends, which lifts the middle by three
            // quarters of that, 7.5 units. The lower edge uses the same lift, so the band keeps
            // its 60-unit height along the arch.
            cairo_curve_to(c, w * 0.35, y0 - 10, w * 0.65, y0 - 10, w - 30, y0);
            cairo_line_to(c, w - 30, y1);
            cairo_curve_to(c, w * 0.65, y1 - 10, w * 0.35, y1 - 10, 30, y1);
            cairo_close_path(c);
        };
        draw::paintShaded(cr, band, kUiGreen, 8, 4);
        TextPainter::drawCentered(cr, "MISSIONS", w / 2, (y0 + y1) / 2 - 4, 40, captionStyle(6), w - 80);
    }));

    // End-of-run buttons.
    out.push_back(makeFrame("share_btn.png", 180, 76, [](cairo_t* cr, double w, double h) {
        textButton(cr, w, h, kUiBlue, "SHARE", 36);
    }));
    out.push_back(makeFrame("store_btn.png", 164, 76, [](cairo_t* cr, double w, double h) {
        textButton(cr, w, h, kUiOrange, "STORE", 36);
    }));
    out.push_back(makeFrame("replay_btn.png", 164, 76, [](cairo_t* cr, double w, double h) {
        textButton(cr, w, h, kUiGreen, "REPLAY", 34);
    }));
    out.push_back(makeFrame("get_more_coins.png", 200, 72, [](cairo_t* cr, double w, double h) {
        buttonBody(cr, 3, 3, w - 6, h - 6, 22, kUiOrange);
        coin(cr, 36, h / 2 - 2, 20);
        // The coin ends at x = 56, so the caption is centred between 58 and the right edge, at x =
        // 129.
        TextPainter::drawCentered(cr, "MORE COINS", (w + 58) / 2, h / 2 - 3, 26, captionStyle(5), w - 78);
    }));
    out.push_back(makeFrame("save_me.png", 236, 104, [](cairo_t* cr, double w, double h) {
        buttonBody(cr, 3, 3, w - 6, h - 6, 30, Rgb{0.93, 0.33, 0.55});
        cairo_new_path(cr);
        auto starShape = [=](cairo_t* c) { draw::star(c, 48, h / 2 - 3, 30, 13, 5); };
        draw::paintShaded(cr, starShape, kCoinGold, kCoinShade, kCoinLight, 5, 3);
        // The star reaches x = 48 + 30 = 78. Centring the caption between 84 and the right edge,
        // at x = 160, keeps it clear of the points.
        TextPainter::drawCentered(cr, "SAVE ME!", (w + 84) / 2, h / 2 - 4, 38, captionStyle(6), w - 100);
    }));
}

} // namespace assetgen
