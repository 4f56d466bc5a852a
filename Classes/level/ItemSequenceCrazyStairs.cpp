#include "Classes/level/ItemSequenceCrazyStairs.h"

#include "Classes/level/ItemSequencePlacement.h"

#include <vector>

namespace {

constexpr int kSteps = 7;
constexpr float kStepWidth = 136.f;
constexpr float kStepHeight = 95.f;

// The stones at the stairs' top and the two pillars that hold them up.
// clang-format off
const PatternItem kTop[] = {
    stoneAt(1113, 661), stoneAt(1177, 755), stoneAt(1091, 0), stoneAt(1091, 95), stoneAt(1091, 190),
    stoneAt(1091, 285), stoneAt(1091, 380), stoneAt(1091, 475), stoneAt(1091, 570), stoneAt(1246, 0),
    stoneAt(1246, 95), stoneAt(1246, 190), stoneAt(1246, 285), stoneAt(1246, 380), stoneAt(1246, 475),
    stoneAt(1246, 570), stoneAt(1246, 665),
};
// clang-format on

// Rows of coins under the stairs: from dx `from` to 900 every 60, at height dy.
struct CoinRow {
    float from;
    float dy;
};
const CoinRow kCoinRows[] = {{300.f, 20.f}, {480.f, 115.f}, {600.f, 210.f}, {720.f, 305.f}};

} // namespace

// The first step is a stone on the ground; each step after it is a pair, one stone on the
// other, one level higher and 136 further on, up to the seventh at 664.
void ItemSequenceCrazyStairs::draw(GameInterface* gameInterface, engine::Node* node, float x, float y)
{
    std::vector<PatternItem> items;
    items.push_back(stoneAt(28.f, 0.f));
    for (int k = 1; k <= kSteps; ++k) {
        const float dx = 28.f + kStepWidth * static_cast<float>(k);
        const float top = k == kSteps ? 664.f : kStepHeight * static_cast<float>(k);
        items.push_back(stoneAt(dx, top - kStepHeight));
        items.push_back(stoneAt(dx, top));
    }
    items.insert(items.end(), std::begin(kTop), std::end(kTop));
    for (const CoinRow& row : kCoinRows)
        for (float dx = row.from; dx <= 900.f; dx += 60.f)
            items.push_back(coinAt(dx, row.dy));
    drawPatternItems(gameInterface, node, x, y, items.data(), items.size());
}
