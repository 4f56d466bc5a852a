#pragma once

#include "tools/assetgen/Palette.h"

#include <cairo.h>

// Landscape pieces shared by the backgrounds: sky, sun, rolling hills, fences, clouds.
namespace assetgen::ui {

// A fluffy cloud of `puffs` round puffs filling the box, flat bottom, soft shade.
void cloud(cairo_t* cr, double x, double y, double w, double h, int puffs, unsigned seed, double alpha = 1.0);

// A sunny farm backdrop filling w x h: sky, sun rays, two rows of hills and a fence.
void farmBackdrop(cairo_t* cr, double w, double h);
// The same farm at night, darker so that light text reads over it.
void nightBackdrop(cairo_t* cr, double w, double h);

// A seeded, portable random source (the same numbers on every machine).
class Random {
public:
    explicit Random(unsigned seed) : mState(seed * 2654435761u + 1u) {}
    double next(); // uniform in [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned mState;
};

} // namespace assetgen::ui
