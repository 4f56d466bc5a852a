#include "Classes/level/ItemSequenceMedium1.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const PatternItem kItems[] = {
    // Three bales on the ground, two on top.
    hayAt(250, 0), hayAt(383, 0), hayAt(516, 0), hayAt(316, 95), hayAt(449, 95), coinAt(250, 110),
    coinAt(340, 205), coinAt(420, 205), coinAt(500, 205), coinAt(620, 120), coinAt(700, 25), jumperAt(868, 0),
    coinAt(930, 230), coinAt(975, 360), coinAt(1030, 460),
    // The leaning tower, the lower one and the last stone.
    stoneAt(1033, 0), stoneAt(1046, 95), stoneAt(1059, 190), stoneAt(1072, 285), stoneAt(1085, 380),
    stoneAt(1166, 0), stoneAt(1167, 95), stoneAt(1168, 190), stoneAt(1329, 0), coinAt(1100, 490),
    coinAt(1160, 490), coinAt(1240, 420), coinAt(1300, 280), coinAt(1360, 110), coinAt(1480, 25),
    coinAt(1540, 25), coinAt(1600, 25),
};
// clang-format on

} // namespace

void ItemSequenceMedium1::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawPatternItems(gameInterface, node, x, y, kItems);
}
