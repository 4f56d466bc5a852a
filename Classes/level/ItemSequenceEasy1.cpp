#include "Classes/level/ItemSequenceEasy1.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// Creation order matters only to the drawing order of the pictures.
// clang-format off
const PatternItem kItems[] = {
    // The step, the pillar at the bridge's start, the bridge and the pillar at its end.
    stoneAt(251, 0), stoneAt(252, 97), stoneAt(385, 96), stoneAt(518, 94), stoneAt(519, 191),
    stoneAt(521, 288), stoneAt(653, 285), stoneAt(785, 285), stoneAt(917, 284), stoneAt(1314, 285),
    stoneAt(1050, 286), stoneAt(1182, 286), stoneAt(1315, 190), stoneAt(1315, 97), stoneAt(1316, 1),
    // The arc above the bridge and single coins at its ends.
    coinAt(600, 445), coinAt(802, 477), coinAt(996, 531), coinAt(1208, 568), coinAt(1379, 511),
    coinAt(430, 221), coinAt(1550, 196), coinAt(274, 221), coinAt(142, 87), coinAt(1517, 425),
    // The pillar under the bridge's middle.
    stoneAt(863, 1), stoneAt(862, 97), stoneAt(862, 190),
    // Ground coins under the bridge, each place twice.
    coinAt(474, 4), coinAt(22, 13), coinAt(538, 3), coinAt(601, 3), coinAt(665, 2), coinAt(725, 3),
    coinAt(789, 2), coinAt(601, 3), coinAt(665, 2), coinAt(538, 3), coinAt(474, 4), coinAt(725, 3),
    coinAt(789, 2),
    // A 4 x 4 block under the bridge's second half, each place twice in a row.
    coinAt(1231, 8), coinAt(1231, 8), coinAt(1171, 7), coinAt(1171, 7), coinAt(1107, 8), coinAt(1107, 8),
    coinAt(1044, 8), coinAt(1044, 8), coinAt(1231, 77), coinAt(1231, 77), coinAt(1171, 76), coinAt(1171, 76),
    coinAt(1107, 77), coinAt(1107, 77), coinAt(1044, 77), coinAt(1044, 77), coinAt(1230, 207),
    coinAt(1230, 207), coinAt(1170, 206), coinAt(1170, 206), coinAt(1106, 207), coinAt(1106, 207),
    coinAt(1043, 207), coinAt(1043, 207), coinAt(1043, 138), coinAt(1043, 138), coinAt(1106, 138),
    coinAt(1106, 138), coinAt(1170, 137), coinAt(1170, 137), coinAt(1230, 138), coinAt(1230, 138),
    coinAt(789, 93), coinAt(788, 192),
};
// clang-format on

} // namespace

void ItemSequenceEasy1::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawPatternItems(gameInterface, node, x, y, kItems);
}
