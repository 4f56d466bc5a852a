// The columns: one gap each, of the height the distance asks for, never at the bottom or the
// top slot, always wide enough for the cow, one column every 350 px and never one twice.
#include "desktop/game/AutoFlapper.h"
#include "tests/flappy/FlappyTestSupport.h"

#include "Classes/level/ObstacleBox.h"
#include "Classes/level/ObstacleHay.h"
#include "Classes/level/ObstacleStone.h"
#include "Classes/level/ObstacleWood.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <typeinfo>

using namespace flappytest;

namespace {

TEST(FlappyGapRules, GapHeightNarrowsWithDistance)
{
    const struct {
        int metres;
        float gap;
    } cases[] = {{0, 332.5f}, {1000, 332.5f}, {1001, 285.f}, {1500, 285.f}, {1501, 237.5f}, {5000, 237.5f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(FlappyScene::gapHeight(c.metres), c.gap) << c.metres << " m";
}

TEST(FlappyGapRules, GapMovesOneOrTwoSlotsAndStaysInside)
{
    const struct {
        int slot, metres;
        long r;
        float u;
        int expected;
    } cases[] = {
        {5, 100, 2, 0.f, 6},     // even: up one; no second step under 250 m
        {5, 100, 3, 0.f, 4},     // odd: down one
        {5, 300, 2, 0.19f, 7},   // 250..500 m: a second step under 0.2
        {5, 300, 2, 0.2f, 6},    //   not at 0.2
        {5, 800, 3, 0.49f, 3},   // 500..1000 m: under 0.5
        {5, 1200, 2, 0.74f, 7},  // past 1000 m: under 0.75
        {5, 1200, 2, 0.75f, 6},  //   not at 0.75
        {12, 1200, 2, 0.1f, 12}, // never the top slot
        {11, 1200, 2, 0.1f, 12}, //   nor past it by two steps
        {1, 1200, 3, 0.1f, 1},   // never the bottom slot
        {2, 1200, 3, 0.1f, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlappyScene::nextGapSlot(c.slot, c.metres, c.r, c.u, 14), c.expected)
            << "slot " << c.slot << " at " << c.metres << " m, r " << c.r << ", u " << c.u;
}

class FlappyColumns : public FlappyTest {};

void removeBlocks(FlappyScene& game)
{
    std::vector<engine::Node*> blocks;
    for (engine::Node* child : game.getItemsLayer()->getChildren())
        if (dynamic_cast<Obstacle*>(child)) blocks.push_back(child);
    for (engine::Node* block : blocks)
        block->removeFromParentAndCleanup(true);
}

// Many seeded columns at every distance band: 13 blocks, one opening of the band's height at
// the slot's place, within the slots 1 .. 12, and taller than the cow's sensors with room for
// a kick.
TEST_F(FlappyColumns, EveryGapIsPassable)
{
    OpenFlappy* game = OpenFlappy::start();
    ASSERT_TRUE(game && game->cow());
    const float cowHeight = 2.f * game->cow()->getHalfHeight();
    const int distances[] = {0, 60, 200, 300, 600, 900, 1200, 1600};
    int checked = 0;
    for (long seed = 1; seed <= 40; ++seed) {
        srand48(seed);
        for (int metres : distances) {
            removeBlocks(*game);
            const int slot = game->getGapSlot();
            ASSERT_GE(slot, 1);
            ASSERT_LE(slot, FlappyScene::kColumnSlots - 2);
            game->buildColumnAt(600.f, metres);
            frames(1);
            const std::vector<autoflap::Column> columns = autoflap::columnsOf(*game);
            ASSERT_EQ(columns.size(), 1u);
            const autoflap::Column& column = columns.front();
            EXPECT_EQ(column.blocks, FlappyScene::kColumnSlots - 1);
            const float opening = column.gapTop - column.gapBottom;
            // The sensors are a little smaller than the slots: the opening is at least the gap.
            EXPECT_GE(opening, FlappyScene::gapHeight(metres) - 0.5f) << metres << " m, seed " << seed;
            EXPECT_LE(opening, FlappyScene::gapHeight(metres) + FlappyScene::kBlockHeight) << metres << " m";
            EXPECT_GT(opening, cowHeight + 72.f) << "no room for the cow and a kick at " << metres << " m";
            const float slotBottom = FlappyScene::kColumnBaseY + slot * FlappyScene::kBlockHeight;
            EXPECT_NEAR(column.gapBottom, slotBottom, FlappyScene::kBlockHeight / 2.f) << "slot " << slot;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 40 * 8);
}

TEST_F(FlappyColumns, BlockKindsFollowTheDistance)
{
    OpenFlappy* game = OpenFlappy::start();
    ASSERT_TRUE(game);
    const struct {
        int metres;
        const std::type_info& even;
        const std::type_info& odd;
    } cases[] = {
        {50, typeid(Hay), typeid(Hay)},       {51, typeid(Box), typeid(Box)},
        {101, typeid(Box), typeid(Hay)},      {251, typeid(Stone), typeid(Stone)},
        {501, typeid(Wood), typeid(Stone)},   {751, typeid(Wood), typeid(Wood)},
        {1001, typeid(Stone), typeid(Stone)},
    };
    for (const auto& c : cases) {
        game->mRunDistance = c.metres;
        Obstacle* even = game->getObstacle(0, 600.f, 117.f);
        Obstacle* odd = game->getObstacle(1, 600.f, 212.f);
        ASSERT_TRUE(even && odd);
        EXPECT_EQ(typeid(*even), c.even) << c.metres << " m";
        EXPECT_EQ(typeid(*odd), c.odd) << c.metres << " m";
    }
}

// The world scrolls 30 s with nobody flying: one column each 350 px of the spawn front, each
// at its own x, the first at 1232.
TEST_F(FlappyColumns, OneColumnPer350PixelsNeverTwice)
{
    OpenFlappy* game = OpenFlappy::start();
    ASSERT_TRUE(game && game->cow());
    std::set<float> columnXs;
    int built = 0;
    float x = 1.1f * FlappyScene::kFlappySceneWidth;
    for (int i = 0; i < 30 * 60; ++i) {
        const float before = game->mNextSpecialX;
        game->mSpawnX += 1000.f / 60.f;
        game->updateDynamicItem(0.f);
        if (game->mNextSpecialX != before) {
            EXPECT_FLOAT_EQ(before, x);
            EXPECT_TRUE(columnXs.insert(before).second) << "a second column at " << before;
            x += FlappyScene::kColumnSpacing;
            ++built;
        }
    }
    EXPECT_EQ(built, static_cast<int>((game->mSpawnX - 1232.f) / 350.f) + 1);
}

} // namespace
