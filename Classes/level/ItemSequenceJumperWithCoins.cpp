/*
 * Places two trampolines, three stones between them and an arc of 11 coins from a fixed table of
 * offsets.
 */
#include "Classes/level/ItemSequenceJumperWithCoins.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const PatternItem kItems[] = {
    jumperAt(38, 0), jumperAt(472, 0), stoneAt(189, 0), stoneAt(324, 0), stoneAt(261, 98), coinAt(114, 110),
    coinAt(140, 207), coinAt(175, 296), coinAt(231, 365), coinAt(304, 407), coinAt(382, 405),
    coinAt(442, 362), coinAt(480, 296), coinAt(503, 223), coinAt(522, 141), coinAt(530, 80),
};
// clang-format on

} // namespace

void ItemSequenceJumperWithCoins::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    // Two stones stand on the ground and the third lies across them at 98; the arc clears them,
    // peaking at (304, 407).
    drawPatternItems(gameInterface, node, x, y, kItems);
}
