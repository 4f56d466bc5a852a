/*
 * Places three trampolines and 21 coins from a fixed table of offsets, which drawPatternItems
 * applies to x and y.
 */
#include "Classes/level/ItemSequenceJumper3WithCoins.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const PatternItem kItems[] = {
    jumperAt(26, 2), jumperAt(433, 1), jumperAt(836, 0), coinAt(95, 89), coinAt(111, 171), coinAt(133, 261),
    coinAt(174, 356), coinAt(237, 394), coinAt(326, 414), coinAt(399, 385), coinAt(434, 304),
    coinAt(453, 223), coinAt(495, 150), coinAt(504, 89), coinAt(542, 165), coinAt(560, 239), coinAt(581, 321),
    coinAt(642, 384), coinAt(710, 416), coinAt(794, 397), coinAt(848, 342), coinAt(874, 265),
    coinAt(896, 183), coinAt(909, 101),
};
// clang-format on

} // namespace

void ItemSequenceJumper3WithCoins::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    // The first arc peaks at (326, 414) and comes down by the second trampoline; the next peaks at
    // (710, 416) and ends by the third.
    drawPatternItems(gameInterface, node, x, y, kItems);
}
