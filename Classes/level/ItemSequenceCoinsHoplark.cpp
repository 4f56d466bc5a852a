/*
 * Draws its word from a text picture of coins, with the same 150 and 160 offsets as the coin
 * arrow.
 */
#include "Classes/level/ItemSequenceCoinsHoplark.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const char* const kPicture[] = {
    ".ooo...ooo..o...oo...o..",
    "o.....o...o.o...oo...o..",
    "o.....o...o..o.o..o.o...",
    "o.....o...o..o.o..o.o...",
    ".ooo...ooo....o....o....",
};
// clang-format on

} // namespace

// To change the lettering, edit kPicture and keep its rows equally long.
void ItemSequenceCoinsHoplark::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawCoinPicture(gameInterface, node, x + 150.f, y + 160.f, kPicture, 10);
}
