/*
 * Composes five mock screens from rendered frames and saves each as a PNG, showing the pictures
 * together at their places on a screen. Each scene function builds its own Canvas, paints on it
 * and writes it out. Painting is immediate, so the order of calls is the stacking order, from
 * backgrounds to overlays. A frame that is not found is skipped and measures zero, so a scene is
 * still written with an incomplete set.
 */
#include "tools/assetgen/ScenePreview.h"

#include "tools/assetgen/BinaryFiles.h"
#include "tools/assetgen/PngEncoder.h"

#include <cmath>
#include <map>

namespace assetgen {
namespace {

// Owns one cairo surface and its context, and looks frames up by name. Positions are given with y
// up from the bottom edge and flipped to cairo's y-down system inside the drawing methods.
class Canvas {
public:
    Canvas(const std::vector<RenderedFrame>& frames, int w, int h) : mW(w), mH(h)
    {
        // Keeps pointers into the caller's vector, which must stay alive and unchanged as long as
        // the canvas. If a name occurs twice, the later frame wins.
        for (const RenderedFrame& f : frames) mFrames[f.name] = &f.image;
        mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        mCr = cairo_create(mSurface);
    }
    ~Canvas()
    {
        cairo_destroy(mCr);
        cairo_surface_destroy(mSurface);
    }
    // A copy would destroy the same cairo objects a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() { return mCr; }
    const Image* frame(const std::string& name) const
    {
        // Uses find, not operator[], so that asking for an unknown name adds no entry.
        const auto it = mFrames.find(name);
        return it == mFrames.end() ? nullptr : it->second;
    }
    // Draws a frame with its centre at (x, y), y up, like a sprite with the default anchor.
    void place(const std::string& name, double x, double y, double sx = 1, double sy = 1, double degrees = 0,
               double opacity = 1)
    {
        const Image* img = frame(name);
        if (!img) return;
        cairo_surface_t* s = img->toCairoSurface();
        cairo_save(mCr);
        // With a height of 450, y = 127 lands on cairo row 323. The transforms apply to the
        // picture in reverse order of the calls: it is scaled, then rotated, then moved. Positive
        // degrees turn clockwise on screen.
        cairo_translate(mCr, x, mH - y);
        cairo_rotate(mCr, degrees * M_PI / 180);
        cairo_scale(mCr, sx, sy);
        // Shifts the picture's centre to the origin, the point about which it is scaled and
        // rotated.
        cairo_set_source_surface(mCr, s, -img->width() / 2.0, -img->height() / 2.0);
        cairo_paint_with_alpha(mCr, opacity);
        cairo_restore(mCr);
        cairo_surface_destroy(s);
    }
    // A nine-slice sprite: `inset` units of each side of the frame keep their size.
    void nineSlice(const std::string& name, double cx, double cy, double w, double h, double inset)
    {
        const Image* img = frame(name);
        if (!img) return;
        cairo_surface_t* s = img->toCairoSurface();
        const double sw = img->width(), sh = img->height();
        // Cut positions in the frame (sx, sy) and on the canvas (dx, dy). For a target width of
        // 300 and inset 26, dx is 0, 26, 274, 300: the outer columns keep their 26 units and the
        // middle one stretches to 248.
        const double sx[4] = {0, inset, sw - inset, sw}, dx[4] = {0, inset, w - inset, w};
        const double sy[4] = {0, inset, sh - inset, sh}, dy[4] = {0, inset, h - inset, h};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const double srcW = sx[i + 1] - sx[i], srcH = sy[j + 1] - sy[j];
                const double dstW = dx[i + 1] - dx[i], dstH = dy[j + 1] - dy[j];
                // A frame exactly two insets wide has an empty middle, which would otherwise
                // divide by zero in the scale below. Targets too small for a middle skip it too.
                if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) continue;
                cairo_save(mCr);
                // cy + h / 2 is the panel's top edge with y up; after the flip, dy counts
                // downwards from it.
                cairo_translate(mCr, cx - w / 2 + dx[i], mH - (cy + h / 2) + dy[j]);
                cairo_rectangle(mCr, 0, 0, dstW, dstH);
                // The source is the whole frame, so the clip confines the paint to this cell. It
                // is set before scaling because its size is in canvas units.
                cairo_clip(mCr);
                cairo_scale(mCr, dstW / srcW, dstH / srcH);
                // The offset brings this slice's top-left corner to the origin.
                cairo_set_source_surface(mCr, s, -sx[i], -sy[j]);
                // The filter belongs to the pattern that the call above has just created, so it
                // must be set again for each slice.
                cairo_pattern_set_filter(cairo_get_source(mCr), CAIRO_FILTER_BILINEAR);
                cairo_paint(mCr);
                cairo_restore(mCr);
            }
        }
        cairo_surface_destroy(s);
    }
    // Gives 0 for a missing frame so that layout sums still work; code that divides by a size
    // guards it with std::max(1.0, ...).
    double width(const std::string& name) const { return frame(name) ? frame(name)->width() : 0; }
    double height(const std::string& name) const { return frame(name) ? frame(name)->height() : 0; }
    // A scrolling strip as the run lays it out: tiles from x = tile/2 - 30, one unit overlap.
    void strip(const std::string& name, double y, double gap)
    {
        const double tile = width(name) + gap;
        // At zero, the step below would be -1 and the loop would never reach the right edge.
        if (tile <= 0) return;
        // The first tile's left edge is always at -30. With an 800 canvas and 400 tiles, centres
        // fall at 170, 569 and 968.
        for (double x = tile / 2 - 30; x - tile / 2 < mW + 30; x += tile - 1) place(name, x, y);
    }
    void skyGradient()
    {
        // Runs from the bottom edge up to the top, so stop 0 is the pale horizon and stop 1 the
        // deeper blue.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, mH, 0, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 224 / 255.0, 244 / 255.0, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 50 / 255.0, 177 / 255.0, 1);
        cairo_set_source(mCr, g);
        cairo_paint(mCr);
        cairo_pattern_destroy(g);
    }
    void dim(double alpha)
    {
        // Darkens what has been painted so far; anything drawn afterwards keeps its full
        // brightness.
        cairo_set_source_rgba(mCr, 0, 0, 0, alpha);
        cairo_paint(mCr);
    }
    void write(const std::string& path)
    {
        const Image img = Image::fromCairoSurface(mSurface);
        // PNG stores straight alpha while cairo's pixels are premultiplied, so they are converted
        // before encoding.
        const std::vector<uint8_t> px = img.straightAlphaPixels();
        writeFile(path, encodePng(px.data(), mW, mH));
    }

private:
    int mW, mH;
    std::map<std::string, const Image*> mFrames;
    cairo_surface_t* mSurface;
    cairo_t* mCr;
};

void runPreview(const std::vector<RenderedFrame>& frames, const std::string& path)
{
    const double H = 450;
    Canvas c(frames, 800, static_cast<int>(H));
    c.skyGradient();
    // place() takes centres, so adding half the height puts the bottom edge at 260. The same
    // pattern recurs throughout the scenes: edge plus or minus half the size.
    c.strip("ground_e.png", 260 + c.height("ground_e.png") / 2, 100);
    // Stretched to 830 units, 15 beyond either side of the 800-wide screen.
    c.place("clouds_bg.png", 400, 350 + c.height("clouds_bg.png") / 2, 830 / std::max(1.0, c.width("clouds_bg.png")));
    c.strip("ground_d.png", 240 + c.height("ground_d.png") / 2, 100);
    c.strip("ground_c.png", 150 + c.height("ground_c.png") / 2, 0);
    c.strip("ground_b.png", 40 + c.height("ground_b.png") / 2, 0);
    // The front strip starts at -30, so its lowest 30 units are cut off by the screen.
    c.strip("ground_a.png", c.height("ground_a.png") / 2 - 30, 0);
    // Items on the spawner's ground line (117): centres 10 above a slot, stacks 95 apart.
    c.place("windmill_body.png", 700, 75 + c.height("windmill_body.png") / 2);
    // 127 is 117 + 10; one stack step higher is 222, two are 317.
    c.place("box.png", 430, 127);
    c.place("hay.png", 430, 222);
    c.place("wood.png", 570, 127);
    c.place("littlecow_idle_01.png", 570, 222 + 10);
    c.place("cage1.png", 570, 117 + 95 + 20);
    c.place("stone.png", 570, 317);
    for (int i = 0; i < 5; ++i) c.place("coin_spin_01.png", 400 + i * 40, 380);
    c.place("farmer_drive_01.png", 90, 210);
    // The freed herd runs behind the cow; the bushes' tops stay below the cow's soles.
    c.place("duck_run_01.png", 190, 75 + c.height("duck_run_01.png") / 2);
    c.place("player_run_01.png", 266, 75 + c.height("player_run_01.png") / 2);
    // The top edge lies at 66, nine units below the bottom of the running cow's frame at 75.
    c.place("bush_a.png", 330, 66 - c.height("bush_a.png") / 2);
    c.place("bush_b.png", 760, 66 - c.height("bush_b.png") / 2);
    // HUD.
    c.place("coin_icon.png", 30, H - 30);
    c.place("x.png", 65, H - 30);
    const double dw = c.width("0.png"), dh = c.height("0.png");
    // Digits advance by the width of "0.png" less 4, so neighbouring frames overlap by 4 units.
    // This row shows 1 2 3, the next one 7 6 5 4.
    for (int i = 0; i < 3; ++i) c.place(std::to_string(i + 1) + ".png", 85 + dw / 2 + i * (dw - 4), H - 10 - dh / 2);
    for (int i = 0; i < 4; ++i) c.place(std::to_string(7 - i) + ".png", 10 + dw / 2 + i * (dw - 4), H - 70 - dh / 2);
    c.place("m.png", 10 + 4 * (dw - 4) + 28, H - 72 - c.height("m.png") / 2);
    c.place("pause.png", 800 - c.width("pause.png") / 2 - 10, H - c.height("pause.png") / 2 - 10);
    const double bw = c.width("btn_arrow.png"), bh = c.height("btn_arrow.png");
    c.place("btn_arrow.png", 800 - (20 + bw / 2), 10 + bh / 2, 1, 1, 0, 0.5);
    // One arrow picture serves both directions: this one is turned by 180 degrees.
    c.place("btn_arrow.png", 20 + bw / 2, 10 + bh / 2, 1, 1, 180, 0.5);
    // Sizes include the 1.2 scale, since width() reports the unscaled frame.
    const double pw = 1.2 * c.width("power_up_bar.png"), ph = 1.2 * c.height("power_up_bar.png");
    c.place("power_up_bar.png", 20 + pw / 2, H - ph / 2 - 120, 1.2, 1.2);
    c.place("boost.png", 20 + pw / 2, H - ph / 2 - 120, 1.2, 1.2);
    c.place("power_up_counter.png", 20 + pw - 12, H - 120 - ph + 12, 1.2, 1.2);
    c.place("power_up_bar.png", 800 - (20 + c.width("power_up_bar.png") / 2),
            30 + c.height("power_up_bar.png") / 2 + bh + 10, 1, 1, 0, 0.5);
    c.place("toggler.png", 800 - (20 + c.width("power_up_bar.png") / 2),
            30 + c.height("power_up_bar.png") / 2 + bh + 10, 1, 1, 0, 0.5);
    // Half the scaled height is subtracted, which puts the top edge 120 below the top of the
    // screen.
    c.place("warning.png", 400, H - c.height("warning.png") * 0.85 / 2 - 120, 0.85, 0.85);
    c.write(path);
}

void scorePreview(const std::vector<RenderedFrame>& frames, const std::string& path)
{
    const double H = 450;
    Canvas c(frames, 800, static_cast<int>(H));
    c.skyGradient();
    c.strip("ground_a.png", c.height("ground_a.png") / 2 - 30, 0);
    // Comes after the scenery and before the panel, so that just the background is darkened.
    c.dim(0.5);
    c.place("score_title.png", 400, H - 85);
    const double th = c.height("score_title.png"), sh = c.height("sub_flach.png");
    // Rows hang below the title with 5 units between them; i * (sh + 5) moves each one down.
    for (int i = 0; i < 4; ++i) c.place("sub_flach.png", 400, H - 85 - th / 2 - 5 - sh / 2 - i * (sh + 5));
    // Depends on the row height: 60-unit rows give 4 * 65 - 140 = 120, and taller rows raise the
    // buttons.
    const double y0 = 4 * (sh + 5) - 140;
    c.place("share_btn.png", 400, y0);
    c.place("store_btn.png", 400 - c.width("store_btn.png") / 2 - 100, y0);
    c.place("replay_btn.png", 400 + c.width("replay_btn.png") / 2 + 100, y0);
    c.place("get_more_coins.png", 800 - c.width("get_more_coins.png") / 2 - 20, H - c.height("get_more_coins.png") / 2 - 20);
    c.place("back_btn.png", 20 + c.width("back_btn.png") / 2, H - c.height("back_btn.png") / 2 - 20);
    // The "NEW BEST!" sticker on the panel's right corner, under the MORE COINS button.
    const double badge = 0.75;
    // Lower edge of the button placed above with a margin of 20; the sticker's top goes 8 units
    // below it.
    const double coinsBottom = H - 20 - c.height("get_more_coins.png");
    c.place("high_score.png", 400 + c.width("score_title.png") / 2 - 10,
            coinsBottom - 8 - badge * c.height("high_score.png") / 2, badge, badge);
    c.write(path);
}

void menuPreview(const std::vector<RenderedFrame>& frames, const std::string& path)
{
    const double H = 450;
    Canvas c(frames, 800, static_cast<int>(H));
    const double bw = std::max(1.0, c.width("bg_store_flipped.png"));
    // The drawn width is 800 + 800 / bw, slightly more than the screen: a 400-wide picture is
    // drawn 802 wide.
    c.place("bg_store_flipped.png", 400, H / 2, (800 / bw + 800) / bw, H / std::max(1.0, c.height("bg_store_flipped.png")));
    // Sixty rays, 6 degrees apart, around (460, 0). The remainder scatters their distances without
    // random numbers: f = 6 gives 150 + 222 = 372, f = 24 gives 150 + 188 = 338.
    for (int f = 0; f < 360; f += 6) {
        const double d = 150 + (f * 37 % 700);
        const double a = f * M_PI / 180;
        // Sine for x and cosine for y measure the angle clockwise from straight up, which matches
        // the direction of place()'s rotation. Farther rays are larger and more opaque.
        c.place("line.png", 460 + d * std::sin(a), d * std::cos(a), d / 1000, d / 1000 * 1.5, f, d / 1000);
    }
    c.place("farmer_splash_01.png", 460, c.height("farmer_splash_01.png") / 2 - 1);
    c.place("cow_splash_01.png", 460, c.height("cow_splash_01.png") / 2 - 1);
    c.place("menu_btn_bg.png", 140, H / 2, 0.8, H / std::max(1.0, c.height("menu_btn_bg.png")));
    c.place("logo.png", 160, 115 + H / 2, 0.7, 0.7);
    c.place("play_btn.png", 140, H / 2 - 20, 0.73, 0.73);
    c.place("play_flappy_btn.png", 134, H / 2 - 110, 0.65, 0.65);
    c.place("upgrades_btn.png", 127, H / 2 - 185, 0.65, 0.65);
    // y holds the centre of the current button. Each step down subtracts half of this button, half
    // of the next and a gap of 10.
    double y = H - c.height("mission.png") / 2 - 85;
    c.place("mission.png", 800 - c.width("mission.png") / 2 - 5, y);
    y -= c.height("mission.png") / 2 + c.height("settings.png") / 2 + 10;
    c.place("settings.png", 800 - c.width("settings.png") / 2 - 5, y);
    y -= c.height("settings.png") / 2 + c.height("leader_board.png") / 2 + 10;
    c.place("leader_board.png", 800 - c.width("leader_board.png") / 2 - 5, y);
    const double sw = c.width("score_bg.png"), sh = c.height("score_bg.png");
    c.place("score_bg.png", 800 - sw / 2 - 5, sh / 2);
    // The x works out to the panel's own centre, and the label's top sits 10 below the panel's
    // top.
    c.place("highscore.png", 800 - sw - 5 + sw / 2, sh - c.height("highscore.png") / 2 - 10);
    const double lw = c.width("level_bg.png"), lh = c.height("level_bg.png");
    c.place("level_bg.png", 800 - lw / 2 - 15, H - lh / 2);
    c.place("level.png", 800 - lw - 15 + lw / 2, H - lh + lh - c.height("level.png") / 2 - 10);
    c.write(path);
}

void storePreview(const std::vector<RenderedFrame>& frames, const std::string& path)
{
    // This screen is 480 high, unlike the 450 of the other scenes.
    const double W = 800, H = 480;
    Canvas c(frames, static_cast<int>(W), static_cast<int>(H));
    c.place("bg_store.png", W / 2, 240, W / std::max(1.0, c.width("bg_store.png")), 1);
    c.place("cloud_a.png", 300, 110);
    c.place("cloud_b.png", 400, 250);
    c.place("cloud_c.png", 650, 220);
    c.place("cloud_d.png", 100, 320);
    const double barH = c.height("top_bar.png");
    const double rowW = c.width("item_bg.png"), rowH = c.height("item_bg.png");
    // Leaves 10 units on either side of the row, hence the left + 10 below. A 600-wide row gives
    // left = 90 and spans 100 to 700.
    const double left = (W - rowW - 20) / 2;
    const char* icons[] = {"boost.png", "nipples.png", "bomb.png", "capsule.png"};
    double top = H - barH - 40;
    c.place("seperator.png", left + 10 + rowW / 2, top + 10);
    for (int i = 0; i < 4; ++i) {
        // The half puts y at the row's centre; rows touch without a gap, going down from `top`.
        const double y = top - rowH * (i + 0.5);
        c.place("item_bg.png", left + 10 + rowW / 2, y);
        const double hw = c.width("powerup_holder.png");
        c.place("powerup_holder.png", left + 24 + hw / 2, y);
        c.place(icons[i], left + 24 + hw / 2, y);
        // The button's right edge stays 10 units inside the row.
        const double bx = left + 10 + rowW - c.width("buy.png") / 2 - 10;
        c.place("buy.png", bx, y - 18);
        c.place("small_coin.png", bx, y + 30 - 18);
        if (i == 1) c.place("arrow_purchase.png", left + 10 + rowW + 20, y, 0.7, 0.7);
    }
    // Painted after the rows, so this strip and the top bar cover any part of a row that reaches
    // under them.
    c.place("hidder.png", W / 2, c.height("hidder.png") / 2, W / std::max(1.0, c.width("hidder.png")), 1);
    c.place("top_bar.png", W / 2, H - barH / 2, W / std::max(1.0, c.width("top_bar.png")), 1);
    c.place("shop_logo.png", W / 2, H - barH / 2);
    c.place("back_btn.png", 10 + c.width("back_btn.png") / 2, H - 10 - c.height("back_btn.png") / 2);
    c.place("coins_holder_btn.png", W - 40, H - barH / 2);
    c.place("large_coin.png", W - 160, H - 11 - c.height("coins_holder_9_patch.png") / 2);
    c.write(path);
}

void dialogPreview(const std::vector<RenderedFrame>& frames, const std::string& path)
{
    const double H = 450;
    Canvas c(frames, 800, static_cast<int>(H));
    c.skyGradient();
    c.strip("ground_a.png", c.height("ground_a.png") / 2 - 30, 0);
    c.dim(0.45);
    // The word banner of the run (300 x 100) and an exit dialog with two buttons.
    c.nineSlice("dialog_box.png", 400, H - 60, 300, 100, 26);
    const double dw = 330, dh = 130, dy = 200;
    c.nineSlice("dialog_box.png", 400, dy, dw, dh, 26);
    // Centred on the box's top-right corner, (565, 265).
    c.place("exit_btn.png", 400 + dw / 2, dy + dh / 2);
    // The answer buttons are centred on the box's lower edge, y = 135, so half of each hangs below
    // it. Their outer sides stay 10 units inside the box.
    c.place("yes_btn.png", 400 - dw / 2 + 10 + c.width("yes_btn.png") / 2, dy - dh / 2);
    c.place("no_btn.png", 400 + dw / 2 - 10 - c.width("no_btn.png") / 2, dy - dh / 2);
    c.place("missionlogo.png", 650, 380, 0.7, 0.7);
    c.place("badgeholder.png", 120, 330, 0.5, 0.5);
    c.place("shine_effect.png", 120, 130, 0.6, 0.6);
    c.place("on.png", 600, 100);
    c.place("off.png", 710, 100);
    c.place("music.png", 600, 170);
    c.place("sound.png", 680, 170);
    c.write(path);
}

} // namespace

// The scenes share no canvas, so their order does not matter. `dir` is joined with a slash and
// needs none at its end.
void writeScenePreviews(const std::vector<RenderedFrame>& frames, const std::string& dir)
{
    runPreview(frames, dir + "/preview_run.png");
    scorePreview(frames, dir + "/preview_score.png");
    menuPreview(frames, dir + "/preview_menu.png");
    storePreview(frames, dir + "/preview_store.png");
    dialogPreview(frames, dir + "/preview_dialog.png");
}

} // namespace assetgen
