/*
 * Places rectangles in a fixed-size bin by tracking the free space as a list of maximal
 * rectangles, which may overlap one another. An insertion picks the tightest free rectangle, cuts
 * the placed area out of all the free ones it touches, then drops those that lie inside another.
 * Placements are final, so the order of insertions decides the layout.
 */
#include "tools/assetgen/MaxRectsPacker.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace assetgen {
namespace {

bool contains(const PixelRect& outer, const PixelRect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool overlaps(const PixelRect& a, const PixelRect& b)
{
    // The strict comparisons mean that rectangles sharing just an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

MaxRectsPacker::MaxRectsPacker(int width, int height) : mWidth(width), mHeight(height)
{
    mFree.push_back({0, 0, width, height});
}

std::optional<PixelRect> MaxRectsPacker::insert(int width, int height)
{
    int bestShort = INT_MAX, bestLong = INT_MAX;
    std::optional<PixelRect> best;
    for (const PixelRect& free : mFree) {
        if (free.width < width || free.height < height) continue;
        const int leftoverX = free.width - width, leftoverY = free.height - height;
        const int shortSide = std::min(leftoverX, leftoverY), longSide = std::max(leftoverX, leftoverY);
        // A 50 x 40 request leaves 10 and 60 in a 60 x 100 space but 5 and 5 in a 55 x 45 one, so
        // the second wins. On a full tie the earlier entry stays, which keeps the result
        // repeatable.
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            bestShort = shortSide;
            bestLong = longSide;
            best = PixelRect{free.x, free.y, width, height};
        }
    }
    if (!best) return std::nullopt;
    // `best` is a copy, so it survives the replacement of mFree. Splitting comes first because it
    // creates the nested rectangles that pruning removes.
    splitFreeRectangles(*best);
    pruneFreeRectangles();
    mUsedArea += static_cast<long long>(width) * height;
    return best;
}

double MaxRectsPacker::occupancy() const
{
    return static_cast<double>(mUsedArea) / (static_cast<double>(mWidth) * mHeight);
}

void MaxRectsPacker::splitFreeRectangles(const PixelRect& used)
{
    std::vector<PixelRect> next;
    next.reserve(mFree.size() + 4);
    for (const PixelRect& free : mFree) {
        if (!overlaps(free, used)) {
            next.push_back(free);
            continue;
        }
        // Up to four full-length strips remain around the used area, and they overlap at the
        // corners. Placing 30 x 20 at the origin of a free 100 x 100 leaves {30, 0, 70, 100} and
        // {0, 20, 100, 80}.
        if (used.x > free.x) next.push_back({free.x, free.y, used.x - free.x, free.height});
        if (used.x + used.width < free.x + free.width) {
            next.push_back({used.x + used.width, free.y, free.x + free.width - (used.x + used.width), free.height});
        }
        if (used.y > free.y) next.push_back({free.x, free.y, free.width, used.y - free.y});
        if (used.y + used.height < free.y + free.height) {
            next.push_back({free.x, used.y + used.height, free.width, free.y + free.height - (used.y + used.height)});
        }
    }
    mFree.swap(next);
}

void MaxRectsPacker::pruneFreeRectangles()
{
    std::vector<bool> dropped(mFree.size(), false);
    for (size_t i = 0; i < mFree.size(); ++i) {
        if (dropped[i]) continue;
        for (size_t j = 0; j < mFree.size(); ++j) {
            // Skipping dropped entries ensures that a rectangle is removed only in favour of one
            // still kept at that moment.
            if (i == j || dropped[j]) continue;
            if (contains(mFree[j], mFree[i])) {
                // Of two equal rectangles keep the first one.
                if (contains(mFree[i], mFree[j]) && i < j) continue;
                dropped[i] = true;
                break;
            }
        }
    }
    std::vector<PixelRect> kept;
    for (size_t i = 0; i < mFree.size(); ++i) {
        if (!dropped[i]) kept.push_back(mFree[i]);
    }
    mFree.swap(kept);
}

} // namespace assetgen
