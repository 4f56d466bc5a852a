/*
 * Checks a platform hung between two posts: where its posts, chains, shadow and planks are placed,
 * how many planks a length gives, how they move with the scrolling world and when they are taken
 * away. The world is stopped in the set-up, so creation positions can be compared exactly, and a
 * test that needs movement turns scrolling on itself. The planks are separate obstacles in the
 * items layer, found there by type rather than through the lifter, and the tests treat their
 * removal apart from the lifter's.
 */
#include "Classes/level/Lifter.h"
#include "Classes/level/ObstacleWoodenFloor.h"
#include "engine/scene/Sprite.h"
#include "tests/level/ItemsTestRun.h"

#include <algorithm>

using engine::Vec2;
using itemstest::ItemsTest;

namespace {

constexpr float kGround = 117.f;

// A position is given in the space of the node's parent, so the node must still have one. Screen
// positions make nodes from different layers comparable.
Vec2 onScreen(const engine::Node* node)
{
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

class LifterTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        stopWorld();
    }
    // The planks in the items layer, in the order they were made.
    std::vector<WoodenFloor*> planks() const
    {
        // The first entry is the rightmost plank and the last the leftmost, because the lifter
        // makes them from right to left.
        std::vector<WoodenFloor*> found;
        for (engine::Node* child : items()->getChildren())
            if (auto* plank = dynamic_cast<WoodenFloor*>(child)) found.push_back(plank);
        return found;
    }
};

TEST_F(LifterTest, PostsStandLengthApartWithChainsAndPlanksOverlappingBetweenThem)
{
    Lifter* lifter = place(Lifter::create(run(), 100.f, kGround, 700.f));
    ASSERT_NE(lifter, nullptr);
    EXPECT_EQ(lifter->getPhysicsObjectType(), ePhysicsObjectNone);
    EXPECT_EQ(lifter->getBody(), nullptr);
    // The post picture is 120 px wide, so creation at x 100 puts the left post's centre at 160 and
    // the right one's at 860. The height is 117 + 200 = 317.
    const float left = 100.f + 60.f;
    EXPECT_EQ(lifter->getPosition(), Vec2(left, kGround + 200.f));
    EXPECT_EQ(lifter->getLeftPost()->getPosition(), Vec2(left, kGround + 200.f));
    EXPECT_EQ(lifter->getRightPost()->getPosition(), Vec2(left + 700.f, kGround + 200.f));
    EXPECT_EQ(lifter->getLeftPost()->getParent(), run()->mItemsFirstLayer);
    EXPECT_EQ(lifter->getRightPost()->getParent(), run()->mItemsFirstLayer);
    EXPECT_EQ(lifter->getShadow()->getParent(), run()->mItemsTopLayer);
    EXPECT_EQ(lifter->getShadow()->getPosition(), Vec2(left + 700.f - 25.f, 80.f));
    EXPECT_FLOAT_EQ(lifter->getShadow()->getScaleX(), 840.f / 120.f);
    EXPECT_FLOAT_EQ(lifter->getShadow()->getScaleY(), 1.7f);

    // Fourteen links of chain hang from each pulley, 26 px apart.
    for (const engine::Sprite* post : {lifter->getLeftPost(), lifter->getRightPost()}) {
        ASSERT_EQ(post->getChildrenCount(), 1u);
        const auto& links = post->getChildren()[0]->getChildren();
        ASSERT_EQ(links.size(), 14u);
        EXPECT_EQ(links.front()->getPosition(), Vec2(90.f, 120.f));
        // The last of fourteen links is 13 steps from the first: 120 + 13 x 26 = 458.
        EXPECT_EQ(links.back()->getPosition(), Vec2(90.f, 120.f + 13.f * 26.f));
    }

    // 700 / (0.85 x 140) + 0.5 = 6.38: six planks, the rightmost made first.
    const std::vector<WoodenFloor*> made = planks();
    ASSERT_EQ(made.size(), 6u);
    EXPECT_EQ(run()->mObstacleCount, 6) << "the planks are ordinary obstacles";
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Reverses the index, as the planks come from right to left. For the first plank k is 5,
        // so its left edge is 160 + 595 + 7 = 762; for the last k is 0 and the edge is at 167. The
        // step of 119 is 85% of 140, so neighbours overlap by 21 px.
        const float k = static_cast<float>(made.size() - 1 - i);
        EXPECT_FLOAT_EQ(made[i]->getPositionX() - 70.f, left + k * 119.f + 7.f) << i;
        EXPECT_FLOAT_EQ(made[i]->getPositionY(), 175.f) << i;
    }
}

TEST_F(LifterTest, PlanksStayAtTheirHeightWhateverHeightTheLifterIsGiven)
{
    for (float y : {kGround, 0.f, 300.f}) {
        SCOPED_TRACE(y);
        Lifter* lifter = place(Lifter::create(run(), 100.f, y, 280.f));
        EXPECT_EQ(lifter->getLeftPost()->getPositionY(), y + 200.f);
        EXPECT_EQ(lifter->getRightPost()->getPositionY(), y + 200.f);
        EXPECT_EQ(lifter->getShadow()->getPositionY(), 80.f);
        // 280 / 119 + 0.5 is 2.85, which is cut to 2. The planks of a round are destroyed below,
        // so that the next round finds just its own two.
        const std::vector<WoodenFloor*> made = planks();
        ASSERT_EQ(made.size(), 2u) << "280 px of platform is two planks";
        for (WoodenFloor* plank : made) {
            EXPECT_FLOAT_EQ(plank->getPositionY(), 165.f + 10.f);
            plank->destroy(true);
        }
        lifter->destroy(true);
    }
}

TEST_F(LifterTest, PlankCountIsTheLengthOverEightyFivePercentOfAPlankRounded)
{
    struct Case {
        float length;
        int planks;
    };
    // 59 and 60 lie on either side of the rounding step: 59 / 119 + 0.5 is 0.996 and gives 0, 60 /
    // 119 + 0.5 is 1.004 and gives 1. Zero and negative lengths give no planks.
    for (const Case& c : {Case{700.f, 6}, Case{140.f, 1}, Case{59.f, 0}, Case{60.f, 1}, Case{1400.f, 12},
                          Case{0.f, 0}, Case{-140.f, 0}}) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(Lifter::plankCount(c.length, 140.f), c.planks);
    }
    // A plank width of zero must give 0 instead of a division by it.
    EXPECT_EQ(Lifter::plankCount(700.f, 0.f), 0);
}

TEST_F(LifterTest, PostsShadowAndPlanksTravelWithTheWorldAndKeepTheirPlaceWhenItIsRebased)
{
    Lifter* lifter = place(Lifter::create(run(), 500.f, kGround, 420.f));
    const std::vector<WoodenFloor*> made = planks();
    ASSERT_FALSE(made.empty());
    WoodenFloor* leftmost = made.back();
    run()->mScrolling = true;
    // One scrolling frame runs before the start positions are taken, so the distances below are
    // measured with the world already moving.
    frames(1);
    const Vec2 post = onScreen(lifter->getLeftPost());
    const Vec2 plank = onScreen(leftmost);
    const Vec2 shadow = onScreen(lifter->getShadow());

    advance(0.5f);
    const float travelled = post.x - onScreen(lifter->getLeftPost()).x;
    EXPECT_NEAR(travelled, 320.f * 0.5f, 1.f);
    EXPECT_NEAR(plank.x - onScreen(leftmost).x, travelled, 0.01f) << "the planks go along with the posts";
    EXPECT_NEAR(shadow.x - onScreen(lifter->getShadow()).x, travelled, 0.01f);
    EXPECT_EQ(onScreen(lifter->getLeftPost()).y, post.y) << "a lifter does not rise or sink";

    // The world is moved back by 16384 px during the next frame.
    const Vec2 postBefore = onScreen(lifter->getLeftPost());
    const Vec2 plankBefore = onScreen(leftmost);
    const Vec2 shadowBefore = onScreen(lifter->getShadow());
    const float layerX = items()->getPositionX();
    // Puts the layer 1 px short of the re-basing distance, so the next step of about 5.3 px
    // crosses it. The lifter and planks are shifted the other way to stay where they were on
    // screen: with the layer at -40, a node at 1000 shows at 960; it moves to 17343, and 17343 -
    // 16383 is 960 again.
    items()->setPosition(Vec2(-16383.f, 0.f));
    lifter->setPosition(lifter->getPosition() + Vec2(layerX + 16383.f, 0.f));
    for (WoodenFloor* each : made)
        each->setPosition(each->getPosition() + Vec2(layerX + 16383.f, 0.f));
    frames(1);
    // Without this check the comparisons below could pass although no re-basing took place.
    ASSERT_GT(items()->getPositionX(), -1000.f) << "re-based";
    const float step = 320.f / 60.f;
    EXPECT_NEAR(onScreen(lifter->getLeftPost()).x, postBefore.x - step, 0.05f);
    EXPECT_NEAR(onScreen(lifter->getRightPost()).x, postBefore.x - step + 420.f, 0.05f);
    EXPECT_NEAR(onScreen(leftmost).x, plankBefore.x - step, 0.05f);
    EXPECT_NEAR(onScreen(lifter->getShadow()).x, shadowBefore.x - step, 0.05f);
}

TEST_F(LifterTest, LeavesOnceItsRightPostIsPastTheLeftEdgeWhileItsPlanksLeaveOnTheirOwn)
{
    struct Case {
        float rightEdge;
        bool removed;
    };
    for (const Case& c : {Case{-31.f, true}, Case{-29.f, false}}) {
        SCOPED_TRACE(c.rightEdge);
        // The right post's right edge is its creation x + 60 + length + 60.
        Lifter* lifter = place(Lifter::create(run(), c.rightEdge - 120.f - 280.f, kGround, 280.f));
        // The posts and the shadow are read through the lifter after it has left its layer, so the
        // test holds a reference until the end of the round.
        lifter->retain();
        // 34 frames are 0.57 s, just past the first half-second check.
        frames(34);
        EXPECT_EQ(lifter->getParent() == nullptr, c.removed);
        EXPECT_EQ(lifter->getLeftPost()->getParent() == nullptr, c.removed);
        EXPECT_EQ(lifter->getRightPost()->getParent() == nullptr, c.removed);
        EXPECT_EQ(lifter->getShadow()->getParent() == nullptr, c.removed);
        EXPECT_TRUE(planks().empty()) << "planks further left are gone by themselves";
        lifter->destroy(true);
        lifter->release();
    }
}

} // namespace
