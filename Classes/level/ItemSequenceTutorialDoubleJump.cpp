/*
 * Stacks three stones in one column at y, y + 95 and y + 190 by handing a fixed table to
 * drawPatternItems.
 */
#include "Classes/level/ItemSequenceTutorialDoubleJump.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const PatternItem kItems[] = {
    stoneAt(0, 0), stoneAt(0, 95), stoneAt(0, 190),
};
// clang-format on

} // namespace

void ItemSequenceTutorialDoubleJump::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawPatternItems(gameInterface, node, x, y, kItems);
}
