/*
 * Supplies colours as compile-time constants, so drawing code can share them by name. Shades and
 * highlights are constants of their own, not computed from the base colour, so a change to a base
 * colour needs its variants adjusted by hand.
 */
#pragma once

// The shared palette of every generated picture: bold flat fills, one shade and one highlight,
// a dark warm outline. Values are 0..1 RGB.
namespace assetgen::palette {

// A plain aggregate: the braces below fill red, green and blue in that order.
struct Rgb {
    double r, g, b;
};

constexpr Rgb kOutline{0.16, 0.11, 0.09};
// A line width, not a colour.
constexpr double kOutlineWidth = 3.5;

// The divisor is a double because 224 / 255 in integers would be 0. Canvas::skyGradient repeats
// these two colours as literals, with the paler one at the bottom edge, so a change here does not
// reach the previews.
constexpr Rgb kSkyTop{224 / 255.0, 244 / 255.0, 255 / 255.0};
constexpr Rgb kSkyBottom{50 / 255.0, 177 / 255.0, 255 / 255.0};

constexpr Rgb kWhite{0.98, 0.98, 0.96};
constexpr Rgb kCowBlack{0.17, 0.16, 0.18};
constexpr Rgb kPink{0.98, 0.68, 0.72};
constexpr Rgb kPinkShade{0.88, 0.52, 0.58};

constexpr Rgb kGrassNear{0.36, 0.74, 0.22};
constexpr Rgb kGrassMid{0.48, 0.80, 0.36};
constexpr Rgb kGrassFar{0.62, 0.82, 0.60};
constexpr Rgb kEarth{0.55, 0.36, 0.20};
constexpr Rgb kEarthDark{0.40, 0.25, 0.14};

constexpr Rgb kWood{0.80, 0.55, 0.30};
constexpr Rgb kWoodShade{0.63, 0.41, 0.21};
constexpr Rgb kWoodLight{0.90, 0.69, 0.44};
constexpr Rgb kHay{0.96, 0.82, 0.36};
constexpr Rgb kHayShade{0.84, 0.66, 0.22};
constexpr Rgb kStone{0.62, 0.64, 0.68};
constexpr Rgb kStoneShade{0.46, 0.48, 0.53};
constexpr Rgb kMetal{0.70, 0.73, 0.78};

constexpr Rgb kBarnRed{0.80, 0.20, 0.17};
constexpr Rgb kBarnRedShade{0.62, 0.13, 0.12};
constexpr Rgb kTractorRed{0.88, 0.22, 0.16};
constexpr Rgb kStraw{0.97, 0.85, 0.45};
constexpr Rgb kDenim{0.25, 0.42, 0.72};
constexpr Rgb kSkin{0.98, 0.80, 0.64};

constexpr Rgb kCoinGold{1.00, 0.80, 0.15};
constexpr Rgb kCoinShade{0.87, 0.60, 0.05};
constexpr Rgb kCoinLight{1.00, 0.94, 0.55};

constexpr Rgb kUiGreen{0.42, 0.78, 0.20};
constexpr Rgb kUiGreenDark{0.22, 0.52, 0.10};
constexpr Rgb kUiOrange{1.00, 0.60, 0.12};
constexpr Rgb kUiBlue{0.20, 0.58, 0.92};
constexpr Rgb kUiRed{0.92, 0.26, 0.22};
// labelledStandIn fills its card with this colour and writes the name in kUiPanelBorder, so the
// two need enough contrast to stay readable.
constexpr Rgb kUiPanel{1.00, 0.97, 0.88};
constexpr Rgb kUiPanelBorder{0.55, 0.34, 0.16};

} // namespace assetgen::palette
