#include "Classes/level/ItemSequenceEasy2.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const PatternItem kItems[] = {
    // The pile: one, two, three and three high.
    boxAt(210, 0), boxAt(342, 0), boxAt(342, 95), boxAt(474, 0), boxAt(474, 95), stoneAt(474, 190),
    boxAt(605, 0), stoneAt(605, 95), stoneAt(605, 190), coinAt(230, 115), coinAt(360, 210), coinAt(400, 215),
    coinAt(490, 305), coinAt(540, 310), coinAt(620, 305), coinAt(670, 300),
    // The trampoline at the foot of the pile.
    jumperAt(779, 0), coinAt(870, 190), coinAt(910, 316), coinAt(955, 420), coinAt(1010, 435),
    coinAt(1070, 440),
    // Three boxes carrying a stone pyramid with two crates on its top.
    boxAt(950, 0), boxAt(1083, 0), boxAt(1216, 0), stoneAt(1016, 95), stoneAt(1149, 95), stoneAt(1083, 190),
    woodAt(1083, 285), woodAt(1083, 380), coinAt(1110, 440), coinAt(1160, 440), coinAt(1240, 430),
    coinAt(1300, 350), coinAt(1360, 170), coinAt(1420, 25), coinAt(1470, 25),
};
// clang-format on

} // namespace

void ItemSequenceEasy2::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawPatternItems(gameInterface, node, x, y, kItems);
}
