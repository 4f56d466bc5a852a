/*
 * Draws its word from a nine-row text picture in which each 'o' is a coin and the dots are gaps.
 */
#include "Classes/level/ItemSequenceCoinsFly.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const char* const kPicture[] = {
    "ooooooo..o.....oo.....o",
    "ooooooo..o......o....oo",
    "oo.......o......oo...o.",
    "oo.......o.......o..o..",
    "oooooo...o........ooo..",
    "oo.......o........oo...",
    "oo.......o.........o...",
    "oo.......o.........o...",
    "oo.......ooooo.....o...",
};
// clang-format on
constexpr float kTopRow = 320.f;

} // namespace

void ItemSequenceCoinsFly::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    // Only the height is shifted; the picture's left edge starts at x itself.
    drawCoinPicture(gameInterface, node, x, y + kTopRow, kPicture, 0);
}
