#include "Classes/level/ItemSequenceHard1.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const PatternItem kItems[] = {
    // The step and the trampoline's tower.
    stoneAt(0, 0), stoneAt(120, 0), stoneAt(120, 95), stoneAt(120, 190), stoneAt(243, 0), stoneAt(243, 95),
    stoneAt(243, 190), stoneAt(243, 285), jumperAt(243, 380), coinAt(10, 105), coinAt(130, 295),
    coinAt(250, 420),
    // The seven-stone tower and the ten-stone one.
    stoneAt(450, 0), stoneAt(450, 95), stoneAt(450, 190), stoneAt(450, 285), stoneAt(450, 380),
    stoneAt(450, 475), stoneAt(450, 570), stoneAt(700, 0), stoneAt(700, 97), stoneAt(700, 194),
    stoneAt(700, 291), stoneAt(700, 388), stoneAt(700, 484), stoneAt(700, 581), stoneAt(700, 678),
    stoneAt(700, 775), stoneAt(700, 872),
    // The arc of the bounce and the double jump, and the way down.
    coinAt(280, 614), coinAt(330, 754), coinAt(380, 844), coinAt(442, 883), coinAt(480, 971),
    coinAt(530, 1054), coinAt(580, 1102), coinAt(622, 1174), coinAt(680, 1080), coinAt(710, 1035),
    coinAt(750, 990), coinAt(790, 985), coinAt(840, 961), coinAt(900, 876), coinAt(960, 714),
    coinAt(1020, 477), coinAt(1080, 173), coinAt(1110, 25), coinAt(1145, 25), coinAt(1180, 25),
    coinAt(1215, 25), coinAt(1250, 25),
};
// clang-format on

} // namespace

void ItemSequenceHard1::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawPatternItems(gameInterface, node, x, y, kItems);
}
