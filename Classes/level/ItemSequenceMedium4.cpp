#include "Classes/level/ItemSequenceMedium4.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const PatternItem kItems[] = {
    // The trampoline on its bale.
    hayAt(150, 0), jumperAt(150, 95), coinAt(200, 330), coinAt(260, 480), coinAt(330, 560), coinAt(400, 540),
    // A block three high and one five high.
    stoneAt(311, 0), stoneAt(311, 95), stoneAt(311, 190), stoneAt(444, 0), stoneAt(444, 95),
    stoneAt(444, 190), stoneAt(444, 285), stoneAt(444, 380), coinAt(480, 490), coinAt(540, 490),
    // The staircase down: four, three and two high.
    stoneAt(577, 0), stoneAt(577, 95), stoneAt(577, 190), stoneAt(577, 285), stoneAt(710, 0),
    stoneAt(710, 95), stoneAt(710, 190), stoneAt(843, 0), stoneAt(843, 95), coinAt(590, 440),
    coinAt(640, 390), coinAt(720, 330), coinAt(770, 300), coinAt(900, 205), coinAt(1000, 110),
    coinAt(1080, 25),
    // The pyramid: two, three, four and two high.
    stoneAt(1250, 0), stoneAt(1250, 95), stoneAt(1383, 0), stoneAt(1383, 95), stoneAt(1383, 190),
    stoneAt(1516, 0), stoneAt(1516, 95), stoneAt(1516, 190), stoneAt(1516, 285), stoneAt(1649, 0),
    stoneAt(1649, 95), coinAt(1200, 200), coinAt(1280, 210), coinAt(1400, 300), coinAt(1450, 360),
    coinAt(1540, 400), coinAt(1600, 400), coinAt(1680, 220), coinAt(1750, 25),
};
// clang-format on

} // namespace

void ItemSequenceMedium4::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawPatternItems(gameInterface, node, x, y, kItems);
}
