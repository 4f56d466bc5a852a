// What each pattern lays out: its size, its objects by kind, their places for the patterns
// given item by item, and that no pattern reaches past its own width.
#include "Classes/actors/Coin.h"
#include "Classes/kit/Utils.h"
#include "Classes/level/ItemSequenceCoinsArrow.h"
#include "Classes/level/ItemSequenceCoinsFly.h"
#include "Classes/level/ItemSequenceCoinsHoplark.h"
#include "Classes/level/ItemSequenceCoinsVegan.h"
#include "Classes/level/ItemSequenceCrazyStairs.h"
#include "Classes/level/ItemSequenceEasy1.h"
#include "Classes/level/ItemSequenceEasy2.h"
#include "Classes/level/ItemSequenceHard1.h"
#include "Classes/level/ItemSequenceJumper3WithCoins.h"
#include "Classes/level/ItemSequenceJumperWithCoins.h"
#include "Classes/level/ItemSequenceLotsOfHay.h"
#include "Classes/level/ItemSequenceMedium1.h"
#include "Classes/level/ItemSequenceMedium2.h"
#include "Classes/level/ItemSequenceMedium3.h"
#include "Classes/level/ItemSequenceMedium4.h"
#include "Classes/level/ItemSequenceTutorialDoubleJump.h"
#include "Classes/level/ItemSequenceTutorialJump.h"
#include "Classes/level/ItemSequenceTutorialSlide.h"
#include "Classes/level/ItemTesta.h"
#include "Classes/level/ItemsOnLifter.h"
#include "Classes/level/Lifter.h"
#include "Classes/level/ObstacleKinds.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/level/ItemsTestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

using namespace itemstest;

namespace {

// Offsets in the tables are relative to this corner. It is not 0, so a pattern that ignored the x
// it is given would show.
constexpr float kX = 1000.f;
constexpr float kGround = 117.f;

// One object as the pattern's table names it: its kind and its offset from the pattern's
// corner, read back from where its own placement rule put it.
struct Placed {
    // H also stands for any obstacle that is none of the other block kinds, see layout.
    char kind; // S stone, B box, W wood, H hay, J trampoline, C coin, L lifter
    float dx;
    float dy;
    // Orders by kind, then dx, then dy, so that two lists with the same objects match index by
    // index in whatever order they were drawn. Equal entries stay side by side, so doubled objects
    // are still counted.
    bool operator<(const Placed& o) const { return std::tie(kind, dx, dy) < std::tie(o.kind, o.dx, o.dy); }
};

struct Census {
    int stones = 0, boxes = 0, wood = 0, hay = 0, jumpers = 0, coins = 0, lifters = 0;
    bool operator==(const Census& o) const
    {
        return std::tie(stones, boxes, wood, hay, jumpers, coins, lifters) ==
               std::tie(o.stones, o.boxes, o.wood, o.hay, o.jumpers, o.coins, o.lifters);
    }
};

// gtest prints both sides of a failed EXPECT_EQ through this operator, so a wrong census reads as
// named counts.
std::ostream& operator<<(std::ostream& out, const Census& c)
{
    return out << "stones " << c.stones << ", boxes " << c.boxes << ", wood " << c.wood << ", hay " << c.hay
               << ", trampolines " << c.jumpers << ", coins " << c.coins << ", lifters " << c.lifters;
}

// Offsets come from adding and subtracting floats; rounded to whole pixels they can be compared
// with the tables by ==.
float rounded(float v)
{
    return std::round(v);
}

class ItemSequenceTest : public ItemsTest {
protected:
    // Draws the pattern at (kX, kGround) into a node of the items layer, as the spawner does.
    engine::Node* draw(ItemSequence& pattern)
    {
        stopWorld();
        // Each call draws into a holder of its own, so a test may draw several patterns at the
        // same corner and still look at each one alone.
        engine::Node* holder = engine::Node::create();
        items()->addChild(holder);
        pattern.draw(run(), holder, kX, kGround);
        return holder;
    }

    // Looks only at the holder's direct children and counts each for the first kind that fits. A
    // child of no listed kind is not counted.
    static Census census(const engine::Node* holder)
    {
        Census c;
        for (const engine::Node* child : holder->getChildren()) {
            if (dynamic_cast<const Jumper*>(child))
                ++c.jumpers;
            else if (dynamic_cast<const Stone*>(child))
                ++c.stones;
            else if (dynamic_cast<const Box*>(child))
                ++c.boxes;
            else if (dynamic_cast<const Wood*>(child))
                ++c.wood;
            else if (dynamic_cast<const Hay*>(child))
                ++c.hay;
            else if (dynamic_cast<const Coin*>(child))
                ++c.coins;
            else if (dynamic_cast<const Lifter*>(child))
                ++c.lifters;
        }
        return c;
    }

    // The objects with their table offsets, sorted; lifters by their left post.
    static std::vector<Placed> layout(const engine::Node* holder)
    {
        std::vector<Placed> placed;
        for (const engine::Node* child : holder->getChildren()) {
            const engine::Vec2 p = child->getPosition();
            // Undoes the placement: a block's position is half its width right of its table dx and
            // 10 above its dy, a trampoline's 60 above. A trampoline listed at (243, 380)
            // therefore has its y at 117 + 380 + 60 = 557 and is read back as 380.
            if (auto* block = dynamic_cast<const Obstacle*>(child)) {
                const bool jumper = dynamic_cast<const Jumper*>(child) != nullptr;
                const char kind = jumper                              ? 'J'
                                  : dynamic_cast<const Stone*>(child) ? 'S'
                                  : dynamic_cast<const Box*>(child)   ? 'B'
                                  : dynamic_cast<const Wood*>(child)  ? 'W'
                                                                      : 'H';
                placed.push_back({kind, rounded(p.x - block->getHalfWidth() - kX),
                                  rounded(p.y - (jumper ? 60.f : 10.f) - kGround)});
            } else if (auto* coin = dynamic_cast<const Coin*>(child)) {
                // Coins are listed by their left edge but by the y of their position, so only x is
                // corrected. A coin 40 px wide at x 1170 is read back as 1170 - 20 - 1000 = 150.
                placed.push_back({'C', rounded(p.x - coin->getWidth() / 2.f - kX), rounded(p.y - kGround)});
            } else if (auto* lifter = dynamic_cast<const Lifter*>(child)) {
                // A lifter's position is the middle of its left post in x and 200 above its ground
                // line in y, so y 317 reads back as 0.
                const float post = lifter->getLeftPost()->getContentSize().width;
                placed.push_back({'L', rounded(p.x - post / 2.f - kX), rounded(p.y - 200.f - kGround)});
            }
        }
        std::sort(placed.begin(), placed.end());
        return placed;
    }

    // Takes the list by value, so the caller's table keeps the order it was written in.
    static std::vector<Placed> sorted(std::vector<Placed> placed)
    {
        std::sort(placed.begin(), placed.end());
        return placed;
    }

    // The planks of lifters, which the lifter puts straight into the items layer.
    int planks() const
    {
        // Counts over the whole items layer, so planks of all patterns drawn so far in the test
        // add up; the census of a holder does not see them.
        int count = 0;
        for (const engine::Node* child : items()->getChildren())
            count += dynamic_cast<const WoodenFloor*>(child) ? 1 : 0;
        return count;
    }
};

// ---------------------------------------------------------------- sizes and contents

struct Contents {
    // Also becomes the name of the test case, so it must be unique and made of letters and digits.
    const char* name;
    // Makes a fresh pattern on each call, so no test sees one that another has drawn.
    std::function<std::unique_ptr<ItemSequence>()> make;
    // Both sizes are compared exactly with what the pattern reports; width is also the limit its
    // objects must keep to.
    float width;
    float height;
    Census census;
};

// Works for patterns that can be built without arguments; ItemsOnLifter needs its columns and rows
// and gets a lambda of its own in the table.
template <class T> std::function<std::unique_ptr<ItemSequence>()> maker()
{
    return [] { return std::unique_ptr<ItemSequence>(new T()); };
}

// The arguments follow the order of Census's fields. Lifters come last with a default of 0, as few
// patterns have one.
Census make(int stones, int boxes, int wood, int hay, int jumpers, int coins, int lifters = 0)
{
    Census c;
    c.stones = stones;
    c.boxes = boxes;
    c.wood = wood;
    c.hay = hay;
    c.jumpers = jumpers;
    c.coins = coins;
    c.lifters = lifters;
    return c;
}

// The counts can be checked against the layouts below. Easy1 has 13 single coins and 22 doubled
// ones, 13 + 2 x 22 = 57, and LotsOfHay has 5 x 6 places of which 3 hold coins, leaving 27 bales.
const Contents kContents[] = {
    {"Easy1", maker<ItemSequenceEasy1>(), 1650, 442, make(18, 0, 0, 0, 0, 57)},
    {"Easy2", maker<ItemSequenceEasy2>(), 1650, 442, make(6, 9, 2, 0, 1, 19)},
    {"Medium1", maker<ItemSequenceMedium1>(), 1700, 441, make(9, 0, 0, 5, 1, 17)},
    {"Medium2", maker<ItemSequenceMedium2>(), 1650, 442, make(19, 0, 0, 1, 1, 21)},
    {"Medium3", maker<ItemSequenceMedium3>(), 1700, 441, make(21, 4, 2, 0, 0, 9)},
    {"Medium4", maker<ItemSequenceMedium4>(), 1800, 512, make(28, 0, 0, 1, 1, 21)},
    {"Hard1", maker<ItemSequenceHard1>(), 1400, 441, make(25, 0, 0, 0, 1, 25)},
    {"Testa", maker<ItemTesta>(), 1300, 441, make(25, 0, 0, 0, 1, 25)},
    {"CrazyStairs", maker<ItemSequenceCrazyStairs>(), 1600, 984, make(32, 0, 0, 0, 0, 29)},
    {"JumperWithCoins", maker<ItemSequenceJumperWithCoins>(), 700, 440, make(3, 0, 0, 0, 2, 11)},
    {"Jumper3WithCoins", maker<ItemSequenceJumper3WithCoins>(), 1100, 441, make(0, 0, 0, 0, 3, 21)},
    {"CoinsArrow", maker<ItemSequenceCoinsArrow>(), 580, 200, make(0, 0, 0, 0, 0, 11)},
    {"CoinsHoplark", maker<ItemSequenceCoinsHoplark>(), 1260, 200, make(0, 0, 0, 0, 0, 39)},
    {"CoinsVegan", maker<ItemSequenceCoinsVegan>(), 1720, 480, make(0, 0, 0, 0, 0, 112)},
    {"CoinsFly", maker<ItemSequenceCoinsFly>(), 1120, 360, make(0, 0, 0, 0, 0, 64)},
    {"ItemsOnLifter", [] { return std::unique_ptr<ItemSequence>(new ItemsOnLifter(4, 4)); }, 1160, 1000,
     make(0, 0, 0, 16, 0, 0, 1)},
    {"TutorialJump", maker<ItemSequenceTutorialJump>(), 340, 100, make(0, 0, 0, 1, 0, 0)},
    {"TutorialSlide", maker<ItemSequenceTutorialSlide>(), 1160, 1000, make(0, 0, 0, 16, 0, 0, 1)},
    {"TutorialDoubleJump", maker<ItemSequenceTutorialDoubleJump>(), 340, 100, make(3, 0, 0, 0, 0, 0)},
    {"LotsOfHay", maker<ItemSequenceLotsOfHay>(), 700, 570, make(0, 0, 0, 27, 0, 3)},
};

class ItemSequenceContentsTest : public ItemSequenceTest, public ::testing::WithParamInterface<Contents> {};

TEST_P(ItemSequenceContentsTest, SizeAndObjectsAndEverythingWithinItsWidth)
{
    const Contents& expected = GetParam();
    std::unique_ptr<ItemSequence> pattern = expected.make();
    EXPECT_EQ(pattern->getWidth(), expected.width);
    EXPECT_EQ(pattern->getHeight(), expected.height);
    engine::Node* holder = draw(*pattern);
    // The census covers kinds and numbers only; where the objects stand is checked by the tests
    // further down for the patterns that have tables.
    EXPECT_EQ(census(holder), expected.census);

    // The next content starts at the pattern's width: nothing of it may reach further.
    for (const engine::Node* child : holder->getChildren()) {
        // Starts as a single point at the object's position, which the branches widen to its real
        // edges.
        float left = child->getPositionX(), right = left;
        if (auto* block = dynamic_cast<const Obstacle*>(child)) {
            left -= block->getHalfWidth();
            right += block->getHalfWidth();
        } else if (auto* coin = dynamic_cast<const Coin*>(child)) {
            left -= coin->getWidth() / 2.f;
            right += coin->getWidth() / 2.f;
        } else if (auto* lifter = dynamic_cast<const Lifter*>(child)) {
            // The lifter's own position gives only its left post, so the right edge is taken from
            // the right post's x. For that reason right is set here and not added to.
            const float post = lifter->getRightPost()->getContentSize().width / 2.f;
            left -= post;
            right = lifter->getRightPost()->getPositionX() + post;
        }
        // A pattern 1650 wide has to lie between x 1000 and 2650, edges included.
        EXPECT_GE(left, kX) << expected.name;
        EXPECT_LE(right, kX + expected.width) << expected.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, ItemSequenceContentsTest, ::testing::ValuesIn(kContents),
                         [](const ::testing::TestParamInfo<Contents>& info) {
                             // gtest builds the test's full name from this text and accepts no
                             // spaces or punctuation in it.
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------- patterns given item by item

Placed S(float dx, float dy)
{
    return {'S', dx, dy};
}
// dx is the coin's left edge, not its middle, as layout reads it back.
Placed C(float dx, float dy)
{
    return {'C', dx, dy};
}
// dy is the height the trampoline stands at; layout has already taken off the 60 up to its
// position.
Placed J(float dx, float dy)
{
    return {'J', dx, dy};
}
Placed H(float dx, float dy)
{
    return {'H', dx, dy};
}

TEST_F(ItemSequenceTest, Easy1IsTheStoneBridgeWithItsDoubledCoins)
{
    ItemSequenceEasy1 pattern;
    std::vector<Placed> expected = {
        S(251, 0),    S(252, 97),   S(385, 96),   S(518, 94),   S(519, 191),  S(521, 288),  S(653, 285),
        S(785, 285),  S(917, 284),  S(1314, 285), S(1050, 286), S(1182, 286), S(1315, 190), S(1315, 97),
        S(1316, 1),   S(863, 1),    S(862, 97),   S(862, 190),  C(600, 445),  C(802, 477),  C(996, 531),
        C(1208, 568), C(1379, 511), C(430, 221),  C(1550, 196), C(274, 221),  C(142, 87),   C(1517, 425),
        C(22, 13),    C(789, 93),   C(788, 192),
    };
    // The ground coins under the bridge and the 4 x 4 block, every place twice.
    for (const Placed& twice :
         {C(474, 4),    C(538, 3),    C(601, 3),    C(665, 2),    C(725, 3),    C(789, 2),
          C(1231, 8),   C(1171, 7),   C(1107, 8),   C(1044, 8),   C(1231, 77),  C(1171, 76),
          C(1107, 77),  C(1044, 77),  C(1230, 207), C(1170, 206), C(1106, 207), C(1043, 207),
          C(1043, 138), C(1106, 138), C(1170, 137), C(1230, 138)}) {
        // Pushed twice on purpose: two coins lie on each of these places, and a pattern that drew
        // only one would fail on the size below.
        expected.push_back(twice);
        expected.push_back(twice);
    }
    const std::vector<Placed> got = layout(draw(pattern));
    const std::vector<Placed> want = sorted(expected);
    // Has to stop the test, because the loop reads want at every index of got.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(got[i].kind == want[i].kind && got[i].dx == want[i].dx && got[i].dy == want[i].dy)
            << i << ": " << got[i].kind << " (" << got[i].dx << ", " << got[i].dy << ") instead of "
            << want[i].kind << " (" << want[i].dx << ", " << want[i].dy << ")";
}

TEST_F(ItemSequenceTest, TrampolinePatternsAndTutorialExercisesStandWhereTheirTablesSay)
{
    // Each case carries its own maker and table, and its name goes into the messages because all
    // cases share one test.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ItemSequence>()> make;
        std::vector<Placed> expected;
    };
    const Case cases[] = {
        {"JumperWithCoins",
         maker<ItemSequenceJumperWithCoins>(),
         {J(38, 0), J(472, 0), S(189, 0), S(324, 0), S(261, 98), C(114, 110), C(140, 207), C(175, 296),
          C(231, 365), C(304, 407), C(382, 405), C(442, 362), C(480, 296), C(503, 223), C(522, 141),
          C(530, 80)}},
        {"Jumper3WithCoins",
         maker<ItemSequenceJumper3WithCoins>(),
         {J(26, 2),    J(433, 1),   J(836, 0),   C(95, 89),   C(111, 171), C(133, 261),
          C(174, 356), C(237, 394), C(326, 414), C(399, 385), C(434, 304), C(453, 223),
          C(495, 150), C(504, 89),  C(542, 165), C(560, 239), C(581, 321), C(642, 384),
          C(710, 416), C(794, 397), C(848, 342), C(874, 265), C(896, 183), C(909, 101)}},
        {"TutorialJump", maker<ItemSequenceTutorialJump>(), {H(0, 0)}},
        {"TutorialDoubleJump", maker<ItemSequenceTutorialDoubleJump>(), {S(0, 0), S(0, 95), S(0, 190)}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ItemSequence> pattern = c.make();
        const std::vector<Placed> got = layout(draw(*pattern));
        const std::vector<Placed> want = sorted(c.expected);
        // A wrong count ends the whole test here, so the cases after it are not run.
        ASSERT_EQ(got.size(), want.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(got[i].kind == want[i].kind && got[i].dx == want[i].dx && got[i].dy == want[i].dy)
                << c.name << " " << i << ": " << got[i].kind << " (" << got[i].dx << ", " << got[i].dy << ")";
    }
}

TEST_F(ItemSequenceTest, CoinPicturesSitOnTheirGridAndNeighboursSpinOutOfStep)
{
    ItemSequenceCoinsArrow arrow;
    engine::Node* holder = draw(arrow);
    // Row r (0 at the top), column c: left edge x + 150 + 40 c, centre y + 160 - 40 r.
    const std::vector<std::pair<int, int>> cells = {{0, 4}, {1, 5}, {2, 0}, {2, 1}, {2, 2}, {2, 3},
                                                    {2, 4}, {2, 5}, {2, 6}, {3, 5}, {4, 4}};
    std::vector<Placed> want;
    // Cell (0, 4) gives the coin at (310, 160), and cell (2, 0) the one at (150, 80).
    for (auto [r, c] : cells)
        want.push_back(C(150.f + 40.f * c, 160.f - 40.f * r));
    // This check does not stop the test, so the loop below runs only to the shorter of the two
    // lists.
    EXPECT_EQ(layout(holder).size(), want.size());
    const std::vector<Placed> got = layout(holder);
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        EXPECT_TRUE(got[i].dx == sorted(want)[i].dx && got[i].dy == sorted(want)[i].dy) << i;

    // Each coin's spin starts (10 c + 10 r) mod 12 frames on: the first frame it shows is
    // coin_spin_ (12 - offset) mod 12 + 1.
    frames(1);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const engine::Node* child : holder->getChildren()) {
        auto* coin = dynamic_cast<const Coin*>(child);
        ASSERT_NE(coin, nullptr);
        // Goes back from the coin's middle to its cell: 20 is half a coin and 150 the picture's
        // left margin. A coin at x 1330 is in column (1330 - 20 - 1000 - 150) / 40 = 4.
        const int c = static_cast<int>(std::round((coin->getPositionX() - 20.f - kX - 150.f) / 40.f));
        // Rows count downwards while y grows upwards, so a coin 80 above the ground line is in row
        // (160 - 80) / 40 = 2.
        const int r = static_cast<int>(std::round((160.f - (coin->getPositionY() - kGround)) / 40.f));
        const int offset = (10 * c + 10 * r) % 12;
        // Row 2, column 0 has offset 20 mod 12 = 8 and shows frame 5; its neighbour in column 1
        // has 30 mod 12 = 6 and shows frame 7. The second mod keeps offset 0 on frame 1, where 12
        // + 1 would name a frame past the twelve of the spin.
        const std::string frame = Utils::getFrameName("coin_spin_", (12 - offset) % 12 + 1);
        EXPECT_TRUE(coin->getSprite()->isFrameDisplayed(cache->spriteFrameByName(frame)))
            << "row " << r << " column " << c << " should show " << frame;
    }
}

TEST_F(ItemSequenceTest, WordPicturesStandOnTheirGroundRowWithoutSpinOffsets)
{
    ItemSequenceCoinsFly fly;
    const std::vector<Placed> got = layout(draw(fly));
    // The word is checked by its total and a few telling places instead of a full table.
    ASSERT_EQ(got.size(), 64u);
    // The F's stem, the L's foot and the Y's stem.
    for (const Placed& p : {C(0, 0), C(0, 320), C(40, 320), C(360, 0), C(520, 0), C(760, 0), C(880, 320)})
        EXPECT_NE(std::find_if(got.begin(), got.end(),
                               [&](const Placed& g) { return g.dx == p.dx && g.dy == p.dy; }),
                  got.end())
            << "(" << p.dx << ", " << p.dy << ")";
    for (const Placed& p : got) {
        // Exact zero is fair to ask because layout has rounded the offsets to whole numbers.
        EXPECT_EQ(std::fmod(p.dx, 40.f), 0.f);
        EXPECT_EQ(std::fmod(p.dy, 40.f), 0.f);
        // With rows 40 apart, 320 is the ninth row from the ground, which agrees with the
        // pattern's height of 360.
        EXPECT_LE(p.dy, 320.f);
    }
}

TEST_F(ItemSequenceTest, LifterCarriesItsRowsAndColumnsOfHay)
{
    ItemsOnLifter loaded(4, 4);
    // Four columns of 140 plus 600 around them, 4 x 140 + 600 = 1160.
    EXPECT_EQ(loaded.getWidth(), 1160.f);
    // The lifter's left post is 100 in, and the first bale stands at (250, 105); the last one, in
    // row 3 and column 3, at (670, 390).
    std::vector<Placed> want = {{'L', 100, 0}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            want.push_back(H(250.f + 140.f * c, 105.f + 95.f * r));
    const std::vector<Placed> got = layout(draw(loaded));
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(got[i].kind == sorted(want)[i].kind && got[i].dx == sorted(want)[i].dx &&
                    got[i].dy == sorted(want)[i].dy)
            << i;
    // A platform one column longer than the load: (4 + 1) x 140.
    auto* lifter = dynamic_cast<Lifter*>(draw(loaded)->getChildren()[0]);
    // The cast gives null if the first child is not the lifter, so this also holds the pattern to
    // adding its lifter before the load.
    ASSERT_NE(lifter, nullptr);
    EXPECT_EQ(lifter->getLength(), 700.f);
}

// With no rows there is no hay, but the columns still set the size: the platform is (3 + 1) x 140
// = 560 long.
TEST_F(ItemSequenceTest, LifterWithoutRowsIsTheBarePlatform)
{
    ItemsOnLifter bare(3, 0);
    EXPECT_EQ(bare.getWidth(), 3.f * 140.f + 600.f);
    engine::Node* holder = draw(bare);
    // The holder contains the lifter alone; its planks lie in the items layer, so they are looked
    // for separately below.
    EXPECT_EQ(census(holder), make(0, 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(dynamic_cast<Lifter*>(holder->getChildren()[0])->getLength(), 560.f);
    EXPECT_GT(planks(), 0);
}

TEST_F(ItemSequenceTest, LotsOfHayLeavesACoinGapWithBalesStandingAboveIt)
{
    ItemSequenceLotsOfHay wall;
    engine::Node* holder = draw(wall);
    const std::vector<Placed> got = layout(holder);
    ASSERT_EQ(got.size(), 30u);
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 6; ++r) {
            const float dx = 140.f * c;
            const float dy = 475.f - 95.f * r;
            // The gap is the three middle columns of the bottom row, since row 5 has its dy at 475
            // - 5 x 95 = 0.
            const bool gap = r == 5 && c >= 1 && c <= 3;
            // A coin 40 px wide, set 50 in, stands in the middle of its 140 px column.
            const Placed want = gap ? C(dx + 50.f, 0.f) : H(dx, dy);
            EXPECT_NE(std::find_if(got.begin(), got.end(),
                                   [&](const Placed& g) {
                                       return g.kind == want.kind && g.dx == want.dx && g.dy == want.dy;
                                   }),
                      got.end())
                << "row " << r << " column " << c;
        }
    }
    // Nothing holds the bales above the gap, yet they stay up: blocks fall only on debris.
    frames(60);
    int floating = 0;
    // The whole chain of && is the condition of the ?:, so a bale adds 1 only if all of it holds.
    // dy 95 is the row right above the gap, and 140 to 420 are columns 1 to 3.
    for (const Placed& p : layout(holder))
        floating += p.kind == 'H' && p.dy == 95.f && p.dx >= 140.f && p.dx <= 420.f ? 1 : 0;
    EXPECT_EQ(floating, 3);
}

// The closer copy draws what the towers draw; both are held to the towers' layout written out
// here, so a change to either shows.
TEST_F(ItemSequenceTest, HardTowersAndTheirCloserCopyPlaceTheSameItems)
{
    // Grows to 51 entries: 1 + 3 + 4 + 7 + 10 = 25 stones, one trampoline and 25 coins.
    std::vector<Placed> towers;
    // Towers of 1, 3, 4 and 7 stones 95 apart, then one of 10 stones about 97 apart.
    const std::pair<float, std::vector<float>> columns[] = {
        {0.f, {0.f}},
        {120.f, {0.f, 95.f, 190.f}},
        {243.f, {0.f, 95.f, 190.f, 285.f}},
        {450.f, {0.f, 95.f, 190.f, 285.f, 380.f, 475.f, 570.f}},
        {700.f, {0.f, 97.f, 194.f, 291.f, 388.f, 484.f, 581.f, 678.f, 775.f, 872.f}},
    };
    for (const auto& [dx, heights] : columns)
        for (float dy : heights)
            towers.push_back(S(dx, dy));
    // The trampoline on the four-stone tower, a coin on each of the first three towers, the arc
    // of the bounce up to 1174 and down again, and the coins on the ground after.
    towers.push_back(J(243, 380));
    for (const Placed& coin :
         {C(10, 105),  C(130, 295),  C(250, 420),  C(280, 614),  C(330, 754),  C(380, 844),  C(442, 883),
          C(480, 971), C(530, 1054), C(580, 1102), C(622, 1174), C(680, 1080), C(710, 1035), C(750, 990),
          C(790, 985), C(840, 961),  C(900, 876),  C(960, 714),  C(1020, 477), C(1080, 173), C(1110, 25),
          C(1145, 25), C(1180, 25),  C(1215, 25),  C(1250, 25)})
        towers.push_back(coin);
    const std::vector<Placed> want = sorted(towers);

    // Both patterns have to outlive the array below, which only holds pointers to them.
    ItemSequenceHard1 hard;
    ItemTesta testa;
    const std::pair<const char*, ItemSequence*> patterns[] = {{"Hard1", &hard}, {"Testa", &testa}};
    for (const auto& [name, pattern] : patterns) {
        SCOPED_TRACE(name);
        // Each pattern gets its own holder, so the second is not counted together with the first
        // although both are drawn at the same corner.
        const std::vector<Placed> got = layout(draw(*pattern));
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(got[i].kind == want[i].kind && got[i].dx == want[i].dx && got[i].dy == want[i].dy)
                << i << ": " << got[i].kind << " (" << got[i].dx << ", " << got[i].dy << ") instead of "
                << want[i].kind << " (" << want[i].dx << ", " << want[i].dy << ")";
    }
    // The copy differs only in ending 100 px sooner, so the next content follows closer. Its last
    // coin reaches from 1250 to 1290, which still fits the 1300 px.
    EXPECT_EQ(hard.getWidth() - testa.getWidth(), 100.f);
}

// Every pattern stands on the line it is given: the lowest block of each sits on the ground
// row, none below it.
TEST_F(ItemSequenceTest, EveryPatternStandsOnTheGroundLineItIsGiven)
{
    for (const Contents& contents : kContents) {
        std::unique_ptr<ItemSequence> pattern = contents.make();
        // Starts far above any block, so the first block found replaces it; it is read only if
        // there was one.
        float lowest = 1e9f;
        bool blocks = false;
        bool lifter = false;
        for (const Placed& p : layout(draw(*pattern))) {
            // Hay sorts before the lifter that carries it, so whether a pattern has a lifter is
            // known only after the whole list, and the check has to wait until then.
            lifter = lifter || p.kind == 'L';
            // Coins may hang at any height, so patterns made of coins alone leave blocks false and
            // are not checked.
            if (p.kind == 'C' || p.kind == 'L') continue;
            blocks = true;
            lowest = std::min(lowest, p.dy);
        }
        // A lifter's load rides on its platform.
        if (blocks && !lifter) {
            // One block on the line is enough: of Jumper3WithCoins' trampolines at 2, 1 and 0 the
            // lowest counts. A block below the line would give a negative value and fail too.
            EXPECT_EQ(lowest, 0.f) << contents.name;
        }
    }
}

} // namespace
