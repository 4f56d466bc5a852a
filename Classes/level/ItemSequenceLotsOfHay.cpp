/*
 * Fills a grid of 140 by 95 cells through placePatternItem, taking x and y as the lower left
 * corner and turning the row index round so that the ground row lands at y.
 */
#include "Classes/level/ItemSequenceLotsOfHay.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

constexpr int kRows = 6;
constexpr int kColumns = 5;
constexpr float kColumnWidth = 140.f;
constexpr float kRowHeight = 95.f;

} // namespace

// Rows from the top (r = 0, at 475) down to the ground row (r = 5).
void ItemSequenceLotsOfHay::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const float dx = kColumnWidth * static_cast<float>(c);
            // These coins sit 50 into their column, at x + 190, x + 330 and x + 470.
            const bool coinGap = r == kRows - 1 && c >= 1 && c <= 3;
            if (coinGap)
                placePatternItem(gameInterface, node, ePatternCoin, x + dx + 50.f, y);
            else
                placePatternItem(gameInterface, node, ePatternHay, x + dx,
                                 y + kRowHeight * static_cast<float>(kRows - 1 - r));
        }
    }
}
