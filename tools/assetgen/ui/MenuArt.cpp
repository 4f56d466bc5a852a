// The main menu: background, rays, button panel, logo, buttons and the two score plates.
#include "tools/assetgen/ui/GameLogo.h"
#include "tools/assetgen/ui/Scenery.h"
#include "tools/assetgen/ui/UiArt.h"
#include "tools/assetgen/ui/UiKit.h"

#include <cmath>

namespace assetgen {

using namespace palette;
using namespace ui;

namespace {

// The layout derives from h: a square area at the left holds the round button, and the text gets
// the rest. The glyph arrives in button coordinates, so callers must repeat the centre (h / 2 + 4,
// h / 2 - 2) used here, and changing it means changing each of them.
void menuButton(cairo_t* cr, double w, double h, const Rgb& base, const std::string& text,
                const draw::PathFn& glyph)
{
    buttonBody(cr, 3, 3, w - 6, h - 6, 30, base);
    roundButton(cr, h / 2 + 4, h / 2 - 2, h / 2 - 14, draw::lighter(base, 0.15));
    paintGlyph(cr, glyph);
    // The text is centred between x = h and x = w and limited to that span less 24. For the 340 x
    // 112 PLAY button that means a centre of 226 and a width of at most 204, clear of the round
    // button, which ends at x = 102.
    TextPainter::drawCentered(cr, text, (w + h) / 2, h / 2 - 4, h * 0.44, captionStyle(6), w - h - 24);
}

// The size comes from the frame, so the same painter serves both the 184 and the 154 wide plates.
void scorePlate(cairo_t* cr, double w, double h)
{
    plate(cr, 3, 3, w - 6, h - 6, 16, 6);
}

void plateCaption(cairo_t* cr, double w, double h, const std::string& text)
{
    TextStyle s = captionStyle(4);
    s.fill = kCoinLight;
    s.fillBottom = kUiOrange;
    TextPainter::drawCentered(cr, text, w / 2, h / 2, h * 0.8, s, w - 6);
}

} // namespace

void addMenuArt(FrameArtList& out)
{
    out.push_back(makeFrame("bg_store_flipped.png", 800, 480, [](cairo_t* cr, double w, double h) {
        // Together these map x to w - x, so the sun at 0.8 * w = 640 lands at 160. The translation
        // must come first; after the flip it would push the picture off the left side.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
        farmBackdrop(cr, w, h);
    }));
    out.push_back(makeFrame("line.png", 16, 96, [](cairo_t* cr, double w, double h) {
        // A soft light streak, brightest in the middle.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        // The streak fades to nothing at both ends: alpha is 0 at the top, 0.85 at y = 48 and 0
        // again at the bottom. A quarter of the way down it is 0.425.
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 0.9, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0);
        draw::ellipse(cr, w / 2, h / 2, w / 2 - 1, h / 2 - 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this releases only the one
        // returned by the create call.
        cairo_pattern_destroy(g);
    }));
    out.push_back(makeFrame("menu_btn_bg.png", 352, 480, [](cairo_t* cr, double w, double h) {
        // A tall wooden board, hung from the left edge, that the menu buttons sit on.
        auto board = [=](cairo_t* c) { draw::roundedRect(c, -30, 4, w - 6 + 30, h - 8, 40); };
        cairo_new_path(cr);
        board(cr);
        // The slight transparency lets the background show through the wood.
        cairo_set_source_rgba(cr, kWood.r, kWood.g, kWood.b, 0.88);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_new_path(cr);
        // The fill above cleared the path, so the board is built again for the clip. The clip
        // keeps the plank lines and the highlight from running past the rounded corners.
        board(cr);
        cairo_clip(cr);
        // Seams are measured from the board's top at y = 4, so they fall at 64, 124 and so on up
        // to 424. The last plank is a little shorter than the other 60-high ones.
        for (double y = 4 + 60; y < h; y += 60) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
            cairo_set_source_rgba(cr, kWoodShade.r, kWoodShade.g, kWoodShade.b, 0.8);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        cairo_new_path(cr);
        draw::roundedRect(cr, -30, 12, w - 20 + 30, h - 24, 32);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_restore(cr);
        // The outline waits until the clip is gone, as the clip would cut away the outer half of
        // its 4-wide stroke.
        draw::strokeOutline(cr, board, 4);
    }));
    out.push_back(makeFrame("logo.png", 440, 204, [](cairo_t* cr, double w, double h) {
        drawGameLogo(cr, 0, 0, w, h);
    }));
    out.push_back(makeFrame("play_btn.png", 340, 112, [](cairo_t* cr, double w, double h) {
        menuButton(cr, w, h, kUiGreen, "PLAY", [=](cairo_t* c) { playTrianglePath(c, h / 2 + 8, h / 2 - 2, 36); });
    }));
    out.push_back(makeFrame("play_flappy_btn.png", 340, 104, [](cairo_t* cr, double w, double h) {
        menuButton(cr, w, h, kUiBlue, "FLAPPY", [=](cairo_t* c) { arrowPath(c, h / 2 + 4, h / 2 - 2, 34, 0); });
    }));
    out.push_back(makeFrame("upgrades_btn.png", 340, 104, [](cairo_t* cr, double w, double h) {
        menuButton(cr, w, h, kUiOrange, "UPGRADES", [=](cairo_t* c) { plusPath(c, h / 2 + 4, h / 2 - 2, 32, 11); });
    }));
    out.push_back(makeFrame("mission.png", 86, 86, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w / 2, h / 2, w / 2 - 3, kUiGreen);
        // A clipboard with a tick.
        draw::paintShaded(cr, [=](cairo_t* c) { draw::roundedRect(c, w / 2 - 17, h / 2 - 20, 34, 42, 5); }, kWhite,
                          Rgb{0.85, 0.85, 0.86}, kWhite, 4, 0, 3.5);
        // The clip straddles the board's top edge, covering y 18 to 28 where the board starts at
        // 23, so it must be painted after the board.
        draw::paintFlat(cr, [=](cairo_t* c) { draw::roundedRect(c, w / 2 - 9, h / 2 - 25, 18, 10, 3); }, kWoodShade, 3);
        paintGlyph(cr, [=](cairo_t* c) { checkPath(c, w / 2, h / 2 + 2, 24); }, kUiGreen, 2.5);
    }));
    out.push_back(makeFrame("settings.png", 86, 86, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w / 2, h / 2, w / 2 - 3, kUiBlue);
        paintGlyph(cr, [=](cairo_t* c) { gearPath(c, w / 2, h / 2, 25); });
    }));
    out.push_back(makeFrame("leader_board.png", 86, 86, [](cairo_t* cr, double w, double h) {
        roundButton(cr, w / 2, h / 2, w / 2 - 3, kUiOrange);
        paintGlyph(cr, [=](cairo_t* c) { trophyPath(c, w / 2, h / 2, 44); }, kCoinLight);
    }));
    out.push_back(makeFrame("score_bg.png", 184, 78, scorePlate));
    out.push_back(makeFrame("highscore.png", 150, 28, [](cairo_t* cr, double w, double h) {
        plateCaption(cr, w, h, "HIGH SCORE");
    }));
    out.push_back(makeFrame("level_bg.png", 154, 78, scorePlate));
    out.push_back(makeFrame("level.png", 96, 28, [](cairo_t* cr, double w, double h) {
        plateCaption(cr, w, h, "LEVEL");
    }));
}

} // namespace assetgen
