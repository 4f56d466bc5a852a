#include "Classes/level/ItemSequenceMedium2.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const PatternItem kItems[] = {
    // The frame: two pillars four high joined by a top row; some places are set twice.
    stoneAt(75, 0), stoneAt(75, 95), stoneAt(75, 190), stoneAt(75, 290), stoneAt(471, 0), stoneAt(471, 95),
    stoneAt(471, 190), stoneAt(471, 290), stoneAt(75, 290), stoneAt(207, 290), stoneAt(339, 290),
    stoneAt(339, 290), stoneAt(471, 290), coinAt(40, 300), coinAt(90, 430), coinAt(180, 440),
    coinAt(270, 440), coinAt(360, 440), coinAt(450, 440), coinAt(560, 420), coinAt(640, 300),
    coinAt(700, 160),
    // Stepping stones and the trampoline.
    stoneAt(603, 0), stoneAt(737, 0), jumperAt(896, 0), coinAt(920, 210), coinAt(960, 330), coinAt(1010, 420),
    coinAt(1070, 450), coinAt(1130, 450), coinAt(1190, 430),
    // The tower, the last stone and the bale.
    stoneAt(1215, 0), stoneAt(1215, 95), stoneAt(1215, 190), stoneAt(1350, 0), hayAt(1486, 0),
    coinAt(1250, 310), coinAt(1330, 250), coinAt(1400, 110), coinAt(1460, 110), coinAt(1520, 110),
    coinAt(1600, 25),
};
// clang-format on

} // namespace

void ItemSequenceMedium2::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawPatternItems(gameInterface, node, x, y, kItems);
}
