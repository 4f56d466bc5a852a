#pragma once

#include "tools/assetgen/Image.h"

#include <optional>
#include <vector>

namespace assetgen {

// MaxRects bin packing with the best-short-side-fit rule. Deterministic: the same sequence
// of insertions always gives the same placements.
class MaxRectsPacker {
public:
    MaxRectsPacker(int width, int height);

    // Places a width x height rectangle; empty when it does not fit anywhere.
    std::optional<PixelRect> insert(int width, int height);
    // Fraction of the bin's area covered by placed rectangles.
    double occupancy() const;

private:
    void splitFreeRectangles(const PixelRect& used);
    void pruneFreeRectangles();

    int mWidth;
    int mHeight;
    long long mUsedArea = 0;
    std::vector<PixelRect> mFree;
};

} // namespace assetgen
