#pragma once

#include "tests/desktop/fullscreen/XSession.h"

#include <string>
#include <vector>

namespace desktoptest {

// One of the run's HUD buttons, by its place in the 800-unit-wide view: its box's left edge and
// its distance from the top or the bottom of the view.
struct HudButton {
    const char* name;
    float left;
    float width;
    float height;
    float fromTop;    // < 0 when placed from the bottom
    float fromBottom; // < 0 when placed from the top
};

// The run's pause button (top right) and slide and jump buttons (bottom corners).
const std::vector<HudButton>& runHudButtons();

// How one button was found in a picture: the best likeness to the game's own drawing of it
// near its place (normalised cross-correlation of brightness, -1..1) and how far off that was.
struct ButtonMatch {
    std::string name;
    double likeness = -1.0;
    int offByX = 0;
    int offByY = 0;
};

struct HudVerdict {
    bool whole = false;
    std::string detail; // what failed, or a summary of the matches
    std::vector<ButtonMatch> buttons;
};

// Where a view of the reference's proportions shows inside `area`: all of it when the
// proportions are the same, else the largest such rectangle in its middle (the letterbox).
Rect fittedView(const Rect& area, const Picture& reference);

// Whether `area` of `shot` (a window's inside or the screen) holds the whole run picture: the
// view fitted to it filled to its edges (no black bands), and each HUD button where the view's
// layout at that size puts it, of its right size, as in `reference` (the game's own screenshot
// of a run).
HudVerdict checkRunHud(const Picture& shot, const Rect& area, const Picture& reference);

// A PNG read into a Picture; empty when it cannot be read.
Picture loadPng(const std::string& path);

} // namespace desktoptest
