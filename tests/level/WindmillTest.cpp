/*
 * Places windmills in a test run and checks where their parts stand, how the two blade bodies
 * turn, what they touch and when the windmill leaves. A test creates one through place, lets time
 * pass where it needs to, then reads the sprites and Box2D bodies back. The world is stopped in
 * SetUp, so a hub position worked out once stays good for seconds of turning. Nodes use pixels and
 * clockwise degrees, bodies use metres and counter-clockwise radians, so values are converted
 * before they are compared.
 */
#include "Classes/level/Windmill.h"
#include "engine/scene/Sprite.h"
#include "tests/level/ItemsTestRun.h"

#include <cmath>

using engine::Vec2;
using itemstest::ItemsTest;

namespace {

constexpr float kGround = 117.f;
constexpr float kPi = 3.14159265f;

Vec2 bodyCentre(const b2Body* body)
{
    return Vec2(body->GetPosition().x * kPixelsPerMetre, body->GetPosition().y * kPixelsPerMetre);
}

// How far an angle is from `expected`, either way round the circle.
float angleOff(float radians, float expected)
{
    const float turn = 2.f * kPi;
    // fmod keeps the sign of its first argument, so a negative remainder is moved up by one turn,
    // and anything past half a turn is then measured the other way. An angle 0.1 below the
    // expected one becomes 6.183 and comes out as 0.1, not as nearly a full turn.
    float a = std::fmod(radians - expected, turn);
    if (a < 0.f) a += turn;
    return a > kPi ? turn - a : a;
}

class WindmillTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        stopWorld();
    }
    // The hub in the game layer: the tower's centre is 250 px below it.
    static Vec2 hubOf(const Windmill* windmill)
    {
        // For a 600 px tower this is 300 - 50 = 250 px up: created at x 0 on kGround, it stands at
        // (610, 379) with its hub at (610, 629).
        return windmill->getPosition() + Vec2(0.f, windmill->getHeight() / 2.f - 50.f);
    }
};

TEST_F(WindmillTest, StandsFiveHundredPixelsOnWithItsShadowBehindItOnTheGround)
{
    Windmill* windmill = place(Windmill::create(run(), 0.f, kGround));
    ASSERT_NE(windmill, nullptr);
    EXPECT_EQ(windmill->getPhysicsObjectType(), ePhysicsObjectWindmill);
    EXPECT_EQ(windmill->getPosition(), Vec2(110.f + 500.f, kGround + 262.f));
    EXPECT_EQ(windmill->getTowerSprite()->getPosition(), windmill->getPosition());
    EXPECT_EQ(windmill->getShadow()->getPosition(), Vec2(610.f, 120.f));
    EXPECT_FLOAT_EQ(windmill->getShadow()->getScaleX(), 270.f / 120.f);
    EXPECT_FLOAT_EQ(windmill->getShadow()->getScaleY(), 6.2f);
    EXPECT_EQ(windmill->getShadow()->getOpacity(), 50);
    // The shadow is drawn first, behind the tower, in the layer behind the farmer.
    const auto& behind = run()->mItemsFirstLayer->getChildren();
    ASSERT_EQ(behind.size(), 2u);
    EXPECT_EQ(behind[0], windmill->getShadow());
    EXPECT_EQ(behind[1], windmill->getTowerSprite());
    // The blades have bodies of their own, reached through getWingBody, so a null body here does
    // not speak for them.
    EXPECT_EQ(windmill->getBody(), nullptr) << "the tower cannot be touched";
    EXPECT_EQ(run()->mObstacleCount, 0);
    EXPECT_FLOAT_EQ(windmill->getGroundPosY(), windmill->getPositionY() + 300.f - 20.f);
}

TEST_F(WindmillTest, BladeBoxesTurnAboutTheHubOnceEveryThreeSecondsAlwaysAQuarterTurnApart)
{
    Windmill* windmill = place(Windmill::create(run(), 0.f, kGround));
    const Vec2 hub = hubOf(windmill);
    frames(1);
    for (int second = 0; second < 60; ++second) {
        SCOPED_TRACE(second);
        // Samples are 6 frames or 0.1 s apart, 12 degrees of turning, so the 60 passes cover two
        // whole turns.
        const float turned = windmill->getRotor()->getRotation();
        const b2Body* first = windmill->getWingBody(0);
        const b2Body* second_ = windmill->getWingBody(1);
        EXPECT_NEAR(bodyCentre(first).x, hub.x, 0.01f);
        EXPECT_NEAR(bodyCentre(first).y, hub.y, 0.01f);
        EXPECT_NEAR(bodyCentre(second_).x, hub.x, 0.01f);
        // Box2D turns counter-clockwise, the engine clockwise.
        EXPECT_LT(angleOff(first->GetAngle() + turned * kPi / 180.f, 0.f), 1e-3f);
        EXPECT_LT(angleOff(first->GetAngle() - second_->GetAngle(), kPi / 2.f), 1e-3f);
        frames(6);
    }
    // 61 frames of 1/60 s so far; three seconds make one whole turn.
    const float before = windmill->getRotor()->getRotation();
    advance(3.f);
    // Compared modulo a turn, so it does not matter whether the rotation keeps growing or wraps
    // round.
    EXPECT_LT(angleOff((windmill->getRotor()->getRotation() - before) * kPi / 180.f, 0.f), 1e-3f);
}

TEST_F(WindmillTest, SomethingBelowTheHubIsSweptByABladeEveryQuarterTurn)
{
    Windmill* windmill = place(Windmill::create(run(), 0.f, kGround));
    const Vec2 below = hubOf(windmill) - Vec2(0.f, 400.f);
    place(runtest::TestItem::create(run(), "probe", ePhysicsObjectNone, below, 10.f, 10.f, kFilterRunner));
    // Contacts logged while placing are dropped, so frame 0 is the first step counted.
    runtest::events().clear();
    std::vector<int> sweeps;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        frames(1);
        for (const std::string& event : runtest::events())
            if (event == "probe:begin:?") sweeps.push_back(frame);
        runtest::events().clear();
    }
    // Blade 0 hangs straight down at the start; every later blade is met as its edge comes
    // round, a quarter turn (0.75 s, 45 frames) after the one before.
    ASSERT_EQ(sweeps.size(), 9u);
    EXPECT_EQ(sweeps[0], 0);
    EXPECT_GT(sweeps[1], 38);
    EXPECT_LE(sweeps[1], 45);
    for (std::size_t i = 2; i < sweeps.size(); ++i)
        EXPECT_NEAR(sweeps[i] - sweeps[i - 1], 45, 1) << i;
}

TEST_F(WindmillTest, StaysUntilItsRightEdgePassesFiveHundredAndThirtyPixelsLeft)
{
    struct Case {
        float rightEdge;
        bool removed;
    };
    for (const Case& c : {Case{-531.f, true}, Case{-529.f, false}}) {
        SCOPED_TRACE(c.rightEdge);
        // The tower's right edge is its creation x + 220 + 500.
        Windmill* windmill = place(Windmill::create(run(), c.rightEdge - 720.f, kGround));
        // Removal may drop the last other reference, and the checks below still read the windmill.
        windmill->retain();
        frames(34);
        EXPECT_EQ(windmill->getParent() == nullptr, c.removed);
        EXPECT_EQ(windmill->getWingBody(0) == nullptr, c.removed);
        EXPECT_EQ(windmill->getTowerSprite()->getParent() == nullptr, c.removed);
        EXPECT_EQ(windmill->getShadow()->getParent() == nullptr, c.removed);
        // Clears away the windmill that stayed before the next case; for the removed one, destroy
        // must cope with a second call.
        windmill->destroy(true);
        windmill->release();
    }
}

TEST_F(WindmillTest, NothingBreaksAWindmillItOnlyStopsWatchingTheEdge)
{
    // The right edge is at -2000 + 720 = -1280, far past the limit, so a running edge check would
    // remove it within the 40 frames.
    Windmill* windmill = place(Windmill::create(run(), -2000.f, kGround));
    windmill->hitDestory();
    windmill->hitDestory();
    EXPECT_TRUE(windmill->isDestroyed());
    frames(40);
    EXPECT_EQ(windmill->getParent(), items()) << "no edge check any more";
    EXPECT_NE(windmill->getWingBody(0), nullptr);
    EXPECT_NE(windmill->getTowerSprite()->getParent(), nullptr);
}

} // namespace
