#include "Classes/level/ItemSequenceTutorialDoubleJump.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

const PatternItem kItems[] = {
    stoneAt(0, 0), stoneAt(0, 95), stoneAt(0, 190),
};

} // namespace

void ItemSequenceTutorialDoubleJump::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawPatternItems(gameInterface, node, x, y, kItems);
}
