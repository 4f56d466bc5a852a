// The real cow on real stacks of boxes that collapse under it: whatever takes a block away
// (the tractor breaking the bottom one, a falling block landing and bursting), the cow ends
// up running on the ground, never hovering on a block that is gone.

#include "Classes/level/ObstacleBox.h"
#include "tests/level/ItemsTestRun.h"

#include <vector>

using engine::Vec2;

namespace {

constexpr float kStackX = 266.f - itemstest::kBlockWidth / 2.f;
constexpr float kGroundLine = 117.f;
constexpr float kStackStep = 95.f;
// The cow's centre when it runs on the ground.
constexpr float kOnGroundY = 75.f + 65.f;

struct StackCase {
    int blocks;
    float fps;
};

class CowOnCollapsingStackTest : public itemstest::ItemsWithCowTest,
                                 public ::testing::WithParamInterface<StackCase> {
protected:
    // A stack of boxes under the cow, which drops onto its top and stands there.
    std::vector<Box*> standOnStack(int blocks)
    {
        holdTheWorld();
        std::vector<Box*> stack;
        for (int i = 0; i < blocks; ++i)
            stack.push_back(place(Box::create(&run(), kStackX, kGroundLine + kStackStep * i)));
        cow().dropFrom(700.f);
        const float topGround = stack.back()->getGroundPosY();
        EXPECT_TRUE(stepUntil([&] { return !cow().isFreeFalling() && cow().getJumpCount() == 0; }, 3.f));
        EXPECT_FLOAT_EQ(cow().getGroundY(), topGround) << "on top of the stack";
        return stack;
    }
    float frame() const { return 1.f / GetParam().fps; }
};

} // namespace

// The farmer's tractor breaks the bottom block: the blocks above fall one after the other,
// land and burst, and the cow comes down with them onto the ground.
TEST_P(CowOnCollapsingStackTest, TractorBreakingTheBottomBlockBringsTheCowToTheGround)
{
    std::vector<Box*> stack = standOnStack(GetParam().blocks);
    for (Box* box : stack)
        box->retain();

    // What the tractor does to a block it drives into.
    Box* bottom = stack.front();
    bottom->hitDestory();
    cow().cleanupContact(bottom->getBody());

    for (float t = 0.f; t < 6.f; t += frame())
        step(frame());
    for (Box* box : stack) {
        EXPECT_EQ(box->getParent(), nullptr) << "every block of the stack went";
        box->release();
    }
    EXPECT_FALSE(cow().isDead());
    EXPECT_EQ(cow().mGroundContactCount, 0);
    EXPECT_TRUE(cow().mGroundContacts.empty());
    EXPECT_FLOAT_EQ(cow().getGroundY(), 75.f);
    EXPECT_FLOAT_EQ(cow().getY(), kOnGroundY) << "running on the ground, not hovering";
}

// A block the cow stands on that is taken out of the world at once (it burst, or went off the
// screen) is forgotten with its body: with nothing else under it the cow falls.
TEST_P(CowOnCollapsingStackTest, ABlockRemovedUnderTheCowLetsItFall)
{
    std::vector<Box*> stack = standOnStack(GetParam().blocks);
    Box* top = stack.back();
    top->removeSprite();
    EXPECT_EQ(cow().mGroundContactCount, 0);
    EXPECT_TRUE(cow().isFreeFalling());
    ASSERT_TRUE(stepUntil([&] { return !cow().isFreeFalling(); }, 3.f, frame()));
    if (GetParam().blocks > 1)
        EXPECT_FLOAT_EQ(cow().getGroundY(), stack[stack.size() - 2]->getGroundPosY()) << "on the block below";
    else
        EXPECT_FLOAT_EQ(cow().getY(), kOnGroundY);
}

INSTANTIATE_TEST_SUITE_P(StacksAndFrameRates, CowOnCollapsingStackTest,
                         ::testing::Values(StackCase{2, 45.f}, StackCase{2, 50.f}, StackCase{2, 60.f},
                                           StackCase{3, 45.f}, StackCase{3, 50.f}, StackCase{3, 60.f}),
                         [](const ::testing::TestParamInfo<StackCase>& info) {
                             return std::to_string(info.param.blocks) + "Blocks" +
                                    std::to_string(static_cast<int>(info.param.fps)) + "Fps";
                         });
