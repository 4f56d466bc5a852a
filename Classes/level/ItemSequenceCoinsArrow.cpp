/*
 * Draws an arrow of 11 coins from a text picture in which each 'o' is a coin, offset 150 from x
 * and 160 from y.
 */
#include "Classes/level/ItemSequenceCoinsArrow.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const char* const kPicture[] = {
    "....o..",
    ".....o.",
    "ooooooo",
    ".....o.",
    "....o..",
};
// clang-format on

} // namespace

void ItemSequenceCoinsArrow::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawCoinPicture(gameInterface, node, x + 150.f, y + 160.f, kPicture, 10);
}
