#include "Classes/level/ItemSequenceCoinsArrow.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

const char* const kPicture[] = {
    "....o..",
    ".....o.",
    "ooooooo",
    ".....o.",
    "....o..",
};

} // namespace

void ItemSequenceCoinsArrow::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawCoinPicture(gameInterface, node, x + 150.f, y + 160.f, kPicture, 10);
}
