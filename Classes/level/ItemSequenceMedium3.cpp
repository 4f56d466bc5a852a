#include "Classes/level/ItemSequenceMedium3.h"

#include "Classes/level/ItemSequencePlacement.h"

namespace {

// clang-format off
const PatternItem kItems[] = {
    // The step: a box, then two boxes with a stone on top.
    boxAt(219, 0), boxAt(353, 0), boxAt(353, 95), stoneAt(353, 190), coinAt(230, 110), coinAt(370, 300),
    // The platform on its pillars and the crates under it.
    stoneAt(486, 0), stoneAt(486, 98), stoneAt(486, 196), stoneAt(886, 0), stoneAt(886, 98),
    stoneAt(886, 196), stoneAt(486, 295), stoneAt(619, 295), stoneAt(752, 295), stoneAt(886, 295),
    woodAt(619, 0), woodAt(752, 0), coinAt(620, 400), coinAt(750, 400),
    // The low row, the first stone on a box, rising to the tower.
    boxAt(1017, 0), stoneAt(1017, 103), stoneAt(1150, 103), stoneAt(1283, 103), stoneAt(1285, 198),
    stoneAt(1421, 293), stoneAt(1548, 0), stoneAt(1550, 95), stoneAt(1552, 190), stoneAt(1553, 285),
    stoneAt(1555, 380), coinAt(1160, 210), coinAt(1300, 300), coinAt(1440, 400), coinAt(1570, 490),
    coinAt(1650, 400),
};
// clang-format on

} // namespace

void ItemSequenceMedium3::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    drawPatternItems(gameInterface, node, x, y, kItems);
}
