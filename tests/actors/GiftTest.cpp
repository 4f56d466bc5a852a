/*
 * Puts gift boxes into a test run, lets whole frames pass and reads the outcome from the run's
 * gift counter, the played sounds and the node tree. A gift that may leave its parent is retained
 * before the frames run and released at the end, so it can still be queried.
 */
#include "Classes/actors/Gift.h"
#include "Classes/level/ObstacleBox.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/scene/Sprite.h"
#include "tests/level/ItemsTestRun.h"

using engine::Vec2;
using itemstest::ItemsTest;

namespace {

constexpr float kGround = 117.f;

class GiftTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        stopWorld();
    }
    // A gift box centred at `centre` of the items layer (90 x 90, standing 10 above y).
    Gift* giftAt(const Vec2& centre) { return place(Gift::create(run(), centre.x - 45.f, centre.y - 10.f)); }
};

TEST_F(GiftTest, CowOpensItOnceWhateverBodiesTouchIt)
{
    Gift* gift = giftAt(Vec2(266.f, 120.f));
    gift->retain();
    frames(1);
    EXPECT_EQ(run()->gifts, 1);
    EXPECT_TRUE(gift->isDestroyed());
    frames(1);
    EXPECT_EQ(plays("daily_word.wav"), 1u);
    // Straw fragments and confetti.
    EXPECT_EQ(run()->mParticleLayer->getChildrenCount(), 2u);
    frames(30);
    EXPECT_EQ(run()->gifts, 1);
    EXPECT_EQ(gift->getParent(), nullptr);
    gift->release();
}

TEST_F(GiftTest, GiftThatIsAlreadyBreakingIgnoresTheCow)
{
    Gift* gift = giftAt(Vec2(600.f, 120.f));
    gift->hitDestory();
    // The gift starts breaking at x 600 and only then moves to the spot where the first test's
    // gift is taken, so its state alone keeps the counter at 0.
    gift->setPosition(Vec2(266.f, 120.f));
    frames(5);
    EXPECT_EQ(run()->gifts, 0);
}

TEST_F(GiftTest, GiftFallsWhenTheBlockUnderItBreaks)
{
    Box* box = place(Box::create(run(), 500.f, kGround));
    Gift* gift = place(Gift::create(run(), 508.f, kGround + 100.f));
    gift->retain();
    frames(1);
    box->hitDestory();
    // The frame limit ends the loop even if the gift never lands.
    for (int frame = 0; frame < 120 && !gift->isDestroyed(); ++frame)
        frames(1);
    EXPECT_TRUE(gift->isFalling());
    EXPECT_EQ(gift->getPositionY(), kGround);
    EXPECT_EQ(run()->gifts, 0) << "a fallen gift is not a taken one";
    gift->release();
}

} // namespace
