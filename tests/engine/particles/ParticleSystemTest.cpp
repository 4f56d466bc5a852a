/*
 * Runs particle systems inside a headless scene and checks how particles are emitted, moved,
 * resized, coloured and turned into quads. The fixture's helper builds a system with known
 * numbers, tests override the fields they care about, and adding the system to the scene comes
 * before time is moved on with step or advance. Expected values follow from rate, life and elapsed
 * time, so changing one number in the helper shifts the arithmetic of the tests built on it. The
 * quad tests skip the helper and set up their own systems.
 */
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <iterator>
#include "tests/support/HeadlessDirector.h"

using namespace engine;
using engine::testing::HeadlessTest;

namespace {

class ParticleSystemTest : public HeadlessTest {
protected:
    // The rate of total / life lets births balance deaths when the system is full: 20 particles
    // living 0.5 s need 40 births per second. Life is a divisor, so it must not be zero.
    ParticleSystem* makeSystem(unsigned int total, float life, float duration)
    {
        auto* system = createAutoreleasedWith<ParticleSystem>(&ParticleSystem::initWithTotalParticles, total);
        system->life = life;
        system->duration = duration;
        system->emissionRate = static_cast<float>(total) / life;
        system->speed = 100.f;
        system->startSize = 10.f;
        system->endSize = 20.f;
        system->startColor = Color4F(1.f, 1.f, 1.f, 1.f);
        system->endColor = Color4F(1.f, 1.f, 1.f, 0.f);
        return system;
    }
};

} // namespace

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToTheTotal)
{
    ParticleSystem* system = makeSystem(50, 100.f, ParticleSystem::kDurationInfinity);
    system->emissionRate = 25.f;
    scene()->addChild(system);
    // 25 births per second for one second give about 25 particles; the tolerance of one absorbs
    // rounding over a hundred small steps.
    advance(1.f, 0.01f);
    EXPECT_NEAR(static_cast<int>(system->getParticleCount()), 25, 1);
    // Four seconds at this rate would make 100 particles, so the total of 50 is what stops the
    // growth. With a life of 100 s none has died by then.
    advance(3.f, 0.01f);
    EXPECT_EQ(system->getParticleCount(), 50u);
    EXPECT_TRUE(system->isFull());
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, StopsEmittingAfterItsDurationAndRemovesItselfWhenEmpty)
{
    ParticleSystem* system = makeSystem(20, 0.5f, 0.3f);
    system->setAutoRemoveOnFinish(true);
    scene()->addChild(system);
    // 0.35 s lies after the 0.3 s duration but before the first particle's 0.5 s life ends, so
    // emission is over while particles remain and the system must still be attached.
    advance(0.35f, 0.01f);
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene());
    // The last particle is born at about 0.3 s and gone by about 0.8 s, well before 0.95 s. From
    // here on only the scene is asked, because removal may have destroyed the system.
    advance(0.6f, 0.01f);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, StaysWhenNotAutoRemovedAndCanBeReset)
{
    ParticleSystem* system = makeSystem(10, 0.2f, 0.1f);
    scene()->addChild(system);
    advance(1.f, 0.01f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene());
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // The rate is 10 / 0.2 = 50 per second, so 0.05 s brings about two particles, with neither the
    // duration nor their life used up.
    advance(0.05f, 0.01f);
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, GravityBendsTheFlightAndSizeAndColourMoveTowardsTheirEnds)
{
    ParticleSystem* system = makeSystem(1, 1.f, ParticleSystem::kDurationInfinity);
    system->angle = 0.f; // straight to the right
    system->gravity = Vec2(0.f, -200.f);
    // One step of 0.01 s is worth ten births at this rate, which fills the only slot at once. The
    // helper's rate of one per second would delay the particle and spoil the timing below.
    system->emissionRate = 1000.f;
    scene()->addChild(system);
    step(0.01f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    advance(0.5f, 0.01f);
    const auto& p = system->getParticles().front();
    EXPECT_NEAR(p.pos.x, 51.f, 1.5f);   // 100 px/s for 0.51 s
    EXPECT_NEAR(p.pos.y, -26.f, 2.f);   // -g t^2 / 2, integrated per frame
    // At 0.51 s of a 1 s life the exact values are about 15.1 for size and 0.49 for alpha, hence
    // the tolerances around the midpoint.
    EXPECT_NEAR(p.size, 15.f, 0.3f);    // half way from 10 to 20
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
}

TEST_F(ParticleSystemTest, StartSizeEqualToEndSizeKeepsTheSize)
{
    ParticleSystem* system = makeSystem(1, 1.f, ParticleSystem::kDurationInfinity);
    // Replaces the helper's end size of 20. Read as an ordinary size, this marker would pull the
    // particle away from 10 during its life.
    system->endSize = ParticleSystem::kStartSizeEqualToEndSize;
    system->emissionRate = 1000.f;
    scene()->addChild(system);
    advance(0.5f, 0.01f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    EXPECT_FLOAT_EQ(system->getParticles().front().size, 10.f);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesAtTheStartRadius)
{
    // The life of 2 s keeps the same particle alive throughout the one second run.
    ParticleSystem* system = makeSystem(1, 2.f, ParticleSystem::kDurationInfinity);
    system->emitterMode = ParticleSystem::Mode::eRadius;
    system->startRadius = 50.f;
    system->endRadius = ParticleSystem::kStartRadiusEqualToEndRadius;
    system->rotatePerSecond = 90.f;
    system->emissionRate = 1000.f;
    scene()->addChild(system);
    advance(1.f, 0.01f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // Rotation changes the direction but not the distance from the centre, so checking the length
    // works whatever the starting angle is.
    EXPECT_NEAR(system->getParticles().front().pos.length(), 50.f, 0.01f);
}

TEST_F(ParticleSystemTest, PausedSystemDoesNotAdvance)
{
    ParticleSystem* system = makeSystem(10, 1.f, ParticleSystem::kDurationInfinity);
    scene()->addChild(system);
    advance(0.5f, 0.01f);
    // About five of ten particles exist now and none reaches its 1 s life in the next half second,
    // so without the pause the count would grow.
    unsigned int count = system->getParticleCount();
    system->pauseSchedulerAndActions();
    advance(0.5f, 0.01f);
    EXPECT_EQ(system->getParticleCount(), count);
}

TEST_F(ParticleSystemTest, FreeParticlesStayInTheWorldWhenTheEmitterMovesAndGroupedOnesFollowIt)
{
    // A particle fixed outside the node loses 100 in node coordinates when the node moves by +100;
    // one stored relative to the node keeps its coordinates.
    struct Case {
        ParticleSystem::PositionType type;
        float expectedShift; // how far the quad moves in node space when the emitter moves by +100
    };
    const Case cases[] = {{ParticleSystem::PositionType::eFree, -100.f},
                          {ParticleSystem::PositionType::eRelative, -100.f},
                          {ParticleSystem::PositionType::eGrouped, 0.f}};
    for (const Case& c : cases) {
        auto* system = ParticleSystemQuad::create(1);
        system->life = 10.f;
        system->emissionRate = 1000.f;
        system->startSize = 4.f;
        system->setPositionType(c.type);
        scene()->addChild(system);
        step(0.01f);
        ASSERT_EQ(system->getQuads().size(), 1u);
        float before = system->getQuads()[0].bottomLeft.position.x;
        system->setPosition(system->getPosition() + Vec2(100.f, 0.f));
        // The quads are compared only after another step, so that they reflect the new emitter
        // position.
        step(0.01f);
        float after = system->getQuads()[0].bottomLeft.position.x;
        EXPECT_NEAR(after - before, c.expectedShift, 0.01f) << static_cast<int>(c.type);
        // Leaves the scene without this system before the next case adds its own.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, QuadSystemDrawsAllParticlesInOneCall)
{
    std::uint8_t white[4 * 4 * 4];
    std::fill(std::begin(white), std::end(white), 255);
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithRGBA(white, 4, 4, true, false));
    texture->autorelease();
    auto* system = ParticleSystemQuad::create(500);
    system->setTexture(texture);
    system->life = 10.f;
    // 100000 per second over 0.01 s asks for 1000 births, so a single step reaches the limit of
    // 500.
    system->emissionRate = 100000.f;
    system->startSize = 4.f;
    system->startColor = system->endColor = Color4F(1.f, 0.f, 0.f, 0.5f);
    scene()->addChild(system);
    step(0.01f);
    EXPECT_EQ(system->getParticleCount(), 500u);
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer().getLastFrameStats().quads, 500u);
    // Premultiplied texture: the colour is premultiplied by alpha.
    const Color4B& color = system->getQuads()[0].topLeft.color;
    // Red 1.0 times alpha 0.5 is 0.5, and 0.5 * 255 = 127.5 rounds to 128, the same value as
    // alpha.
    EXPECT_EQ(color.r, 128);
    EXPECT_EQ(color.a, 128);
}
