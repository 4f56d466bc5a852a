/*
 * Draws its word in lower-case letters from a twelve-row text picture in which each 'o' is a coin.
 */
#include "Classes/level/ItemSequenceCoinsVegan.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const char* const kPicture[] = {
    "oo......o.............................",
    ".o.....oo.............................",
    ".oo....o..............................",
    "..o....o...oooo....oooo...oooo...o.ooo",
    "..o...o...oo...o..o...o..oo...o..oo..o",
    "..oo..o...o....o.oo...o.......o..o...o",
    "...o.oo...oooooo.oo...o...oo..o..o...o",
    "...o.o....o......oo...o..o....o..o...o",
    "....oo....oo...o..o...o..o...oo..o...o",
    "....oo......ooo....oooo...ooo.o..o...o",
    "..................o...o...............",
    "..................ooooo...............",
};
// clang-format on
constexpr float kTopRow = 440.f;

} // namespace

void ItemSequenceCoinsVegan::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    // The last two rows hold only the tail of the g, so the other letters end two rows higher than
    // the picture does.
    drawCoinPicture(gameInterface, node, x, y + kTopRow, kPicture, 0);
}
