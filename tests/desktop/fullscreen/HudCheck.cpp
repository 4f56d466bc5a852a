/*
 * Decides from a screenshot whether the run's picture fills an area of the screen whole and
 * unshifted. checkRunHud first fits the view's proportions into the area, then measures black
 * along the four edges of that fitted rectangle, then looks for each HUD button near its expected
 * place. The buttons are compared with the game's own reference drawing, so places given in view
 * units are scaled once to the shot and once to the reference. Edge and button problems gather in
 * one text, and the verdict is whole when that text stays empty.
 */
#include "tests/desktop/fullscreen/HudCheck.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace desktoptest {

namespace {

// Width of the view in the units the button places use. Scales come from widths alone: a picture
// 960 pixels wide has 960 / 800 = 1.2 pixels per unit.
constexpr float kViewWidth = 800.f;
// Near the expected place the button is looked for this far around (a share of its size).
constexpr double kSearchShare = 0.08;
// A button counts as there when its likeness peaks within this share of its size of its place
// and reaches this there (the arrows are half transparent: what shows through lowers it).
constexpr double kMinLikeness = 0.3;
constexpr double kPlaceShare = 0.04;
// A band along an edge of the picture with more black than this is a picture cut short.
constexpr double kMaxBlackShare = 0.25;
// Thickness of an edge band, in screen pixels whatever the scale.
constexpr int kBand = 3;

// Weighted with the usual luma factors, which add up to 1, so the result stays within 0 to 255.
double brightness(const unsigned char* rgb)
{
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
}

// All three channels must be dark, so a deep but saturated colour does not count as black.
bool isBlack(const unsigned char* rgb)
{
    return rgb[0] < 20 && rgb[1] < 20 && rgb[2] < 20;
}

struct Box {
    int x, y, width, height;
};

// The button's box in a picture region showing the view at `scale` pixels per unit.
Box placeOf(const HudButton& button, const Rect& area, double scale)
{
    const double viewHeight = area.height / scale;
    // A negative fromTop means the button hangs from the bottom edge. For jump in a 960x540 area
    // the view is 540 / 1.2 = 450 units high, so its top is 450 - 10 - 112 = 328 units, or 394
    // pixels down.
    const double top =
        button.fromTop >= 0.f ? button.fromTop : viewHeight - button.fromBottom - button.height;
    return {area.x + static_cast<int>(std::lround(button.left * scale)),
            area.y + static_cast<int>(std::lround(top * scale)),
            static_cast<int>(std::lround(button.width * scale)),
            static_cast<int>(std::lround(button.height * scale))};
}

// Share of black pixels in a rectangle of the picture.
double blackShare(const Picture& shot, int x0, int y0, int width, int height)
{
    // Pixels are read without a bounds check, so the rectangle must lie inside the shot;
    // checkRunHud makes sure of that first. An empty rectangle counts as wholly black.
    long black = 0, all = 0;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) {
            ++all;
            black += isBlack(shot.at(x, y)) ? 1 : 0;
        }
    return all ? static_cast<double>(black) / all : 1.0;
}

// Normalised cross-correlation of two brightness lists of one length.
double correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    // Subtracting the means and dividing by the spread makes the result independent of overall
    // brightness and contrast, which suits half-transparent buttons. A list of one flat value, or
    // an empty one, has no spread and gives -1 instead of a division by zero.
    const std::size_t n = a.size();
    double meanA = 0, meanB = 0;
    for (std::size_t i = 0; i < n; ++i) {
        meanA += a[i];
        meanB += b[i];
    }
    meanA /= n;
    meanB /= n;
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double da = a[i] - meanA, db = b[i] - meanB;
        ab += da * db;
        aa += da * da;
        bb += db * db;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : -1.0;
}

ButtonMatch findButton(const HudButton& button, const Picture& shot, const Rect& area,
                       const Picture& reference)
{
    ButtonMatch match;
    match.name = button.name;
    const double scale = area.width / static_cast<double>(kViewWidth);
    const double referenceScale = reference.width / static_cast<double>(kViewWidth);
    const Box box = placeOf(button, area, scale);
    const Rect referenceArea{0, 0, reference.width, reference.height};
    const Box inReference = placeOf(button, referenceArea, referenceScale);
    // Large buttons are sampled sparsely to keep the search short: a box 134 pixels wide is read
    // at every 2nd pixel, one under 120 at every pixel.
    const int step = std::max(1, box.width / 60);
    // The game's own drawing of the button, sampled at the shot's pixel size.
    std::vector<double> drawn;
    for (int y = 0; y < box.height; y += step)
        for (int x = 0; x < box.width; x += step) {
            const int rx = inReference.x + static_cast<int>((x + 0.5) * inReference.width / box.width);
            const int ry = inReference.y + static_cast<int>((y + 0.5) * inReference.height / box.height);
            if (rx < 0 || ry < 0 || rx >= reference.width || ry >= reference.height) return match;
            drawn.push_back(brightness(reference.at(rx, ry)));
        }
    // The search reaches further than checkRunHud allows, so a displaced button can be reported
    // with its offset. For a 134 pixel box that is 11 pixels each way, against about 5 allowed.
    const int reach = std::max(2, static_cast<int>(std::lround(kSearchShare * box.width)));
    std::vector<double> seen;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            seen.clear();
            bool inside = true;
            for (int y = 0; y < box.height && inside; y += step)
                for (int x = 0; x < box.width; x += step) {
                    const int sx = box.x + x + dx, sy = box.y + y + dy;
                    if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) {
                        inside = false;
                        break;
                    }
                    seen.push_back(brightness(shot.at(sx, sy)));
                }
            // A shift that would leave the shot is dropped entirely: a partly filled list would no
            // longer pair up with the reference samples.
            if (!inside) continue;
            const double likeness = correlation(drawn, seen);
            if (likeness > match.likeness) {
                match.likeness = likeness;
                match.offByX = dx;
                match.offByY = dy;
            }
        }
    return match;
}

} // namespace

Rect fittedView(const Rect& area, const Picture& reference)
{
    if (reference.width <= 0 || reference.height <= 0) return area;
    const double aspect = static_cast<double>(reference.width) / reference.height;
    Rect fitted = area;
    // The one pixel of slack keeps rounding from counting as other proportions. A 1200x900 area
    // with a 1280x720 reference becomes 1200x675, moved down by 225 / 2 = 112.
    if (area.width > area.height * aspect + 1.0) {
        fitted.width = static_cast<int>(std::lround(area.height * aspect));
        fitted.x = area.x + (area.width - fitted.width) / 2;
    } else if (area.height > area.width / aspect + 1.0) {
        fitted.height = static_cast<int>(std::lround(area.width / aspect));
        fitted.y = area.y + (area.height - fitted.height) / 2;
    }
    return fitted;
}

const std::vector<HudButton>& runHudButtons()
{
    // For each button one of the last two values is -1, marking the edge it is not measured from.
    static const std::vector<HudButton> buttons = {
        {"pause", kViewWidth - 10.f - 62.f, 62.f, 62.f, 10.f, -1.f},
        {"slide", 20.f, 112.f, 112.f, -1.f, 10.f},
        {"jump", kViewWidth - 20.f - 112.f, 112.f, 112.f, -1.f, 10.f},
    };
    return buttons;
}

HudVerdict checkRunHud(const Picture& shot, const Rect& area, const Picture& reference)
{
    HudVerdict verdict;
    // Must come before any pixel is read, since the band checks index the shot directly.
    if (area.width < 16 || area.height < 16 || area.x < 0 || area.y < 0 || area.x + area.width > shot.width ||
        area.y + area.height > shot.height) {
        verdict.detail = "the window is not wholly on the screen";
        return verdict;
    }
    if (reference.width == 0) {
        verdict.detail = "no reference picture";
        return verdict;
    }
    // The view keeps its proportions: on a screen of others it is letterboxed, centred.
    const Rect fitted = fittedView(area, reference);
    // Catches a picture smaller than its window: one 640 pixels wide left in the corner of a black
    // 960 pixel window leaves at least 320 / 960 = 33% of the top band black, over the limit.
    const struct {
        const char* edge;
        double share;
    } bands[] = {
        {"top", blackShare(shot, fitted.x, fitted.y, fitted.width, kBand)},
        {"bottom", blackShare(shot, fitted.x, fitted.y + fitted.height - kBand, fitted.width, kBand)},
        {"left", blackShare(shot, fitted.x, fitted.y, kBand, fitted.height)},
        {"right", blackShare(shot, fitted.x + fitted.width - kBand, fitted.y, kBand, fitted.height)},
    };
    std::string problems;
    for (const auto& band : bands)
        if (band.share > kMaxBlackShare)
            problems += std::string(band.edge) + " edge " +
                        std::to_string(static_cast<int>(band.share * 100)) + "% black; ";
    const double scale = fitted.width / static_cast<double>(kViewWidth);
    char line[160];
    std::string summary;
    for (const HudButton& button : runHudButtons()) {
        ButtonMatch match = findButton(button, shot, fitted, reference);
        // At least two pixels are allowed, so that rounding does not fail a small button.
        const double allowed = std::max(2.0, kPlaceShare * button.width * scale);
        const bool there = match.likeness >= kMinLikeness && std::abs(match.offByX) <= allowed &&
                           std::abs(match.offByY) <= allowed;
        std::snprintf(line, sizeof line, "%s %.2f at (%+d, %+d); ", match.name.c_str(), match.likeness,
                      match.offByX, match.offByY);
        summary += line;
        if (!there) problems += std::string(match.name) + " button not found in its place; ";
        verdict.buttons.push_back(match);
    }
    verdict.whole = problems.empty();
    // The likeness and offset of every button are kept even when the verdict is whole, after any
    // problems.
    verdict.detail = problems + summary;
    return verdict;
}

Picture loadPng(const std::string& path)
{
    Picture picture;
    engine::Image image;
    if (!image.initWithImageFile(path, engine::ImageLimits::assets())) return picture;
    const unsigned char* data = image.getData();
    if (!data) return picture;
    picture.width = image.getWidth();
    picture.height = image.getHeight();
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    // The decoded data is stepped through four bytes a pixel, and the fourth is dropped.
    for (std::size_t i = 0, n = static_cast<std::size_t>(picture.width) * picture.height; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            picture.rgb[i * 3 + c] = data[i * 4 + c];
    return picture;
}

} // namespace desktoptest
