/*
 * Puts a single hay bale exactly at x and y, using a one-entry table and the shared
 * drawPatternItems.
 */
#include "Classes/level/ItemSequenceTutorialJump.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const PatternItem kItems[] = {
    hayAt(0, 0),
};
// clang-format on

} // namespace

void ItemSequenceTutorialJump::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawPatternItems(gameInterface, node, x, y, kItems);
}
