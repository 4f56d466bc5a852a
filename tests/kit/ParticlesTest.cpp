/*
 * Checks the particle effects against a table of the values they should set, then runs them frame
 * by frame to see when they finish and leave their parent. The table test reads the parameters
 * right after creation; later tests add a system to the scene and step the headless director.
 * Tests that compare directions reseed the C library's random generator, because the obstacle
 * fragments draw their angle from it. The milk tests follow a system through removal, callback and
 * reuse, counting calls in globals that their SetUp clears.
 */
#include "Classes/kit/ParticleBlast.h"
#include "Classes/kit/ParticleMilk.h"
#include "Classes/kit/ParticleObstacleExplode.h"
#include "Classes/kit/ParticleRescue.h"
#include "Classes/kit/ParticleStarBurst.h"
#include "Classes/kit/ParticleTracktorSmoke.h"
#include "Classes/progress/ReducedMotion.h"

#include "engine/base/Ref.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <cstdlib>
#include <functional>
#include <string>

using namespace engine;
using engine::testing::HeadlessTest;
using engine::testing::LogCapture;

namespace {

using Mode = ParticleSystem::Mode;

class ParticlesTest : public HeadlessTest {
protected:
    // Steps until the system has left its parent, at most `seconds`.
    // The test holds the system meanwhile, so that it can still be asked once removed.
    bool stepUntilRemoved(Node* system, float seconds)
    {
        system->retain();
        for (float t = 0.f; t < seconds && system->getParent(); t += 0.05f)
            step(0.05f);
        // The parent is read before the release, since that release may free the system.
        const bool removed = !system->getParent();
        system->release();
        return removed;
    }
};

// Every parameter a system sets, as the effect is meant to look.
struct Expected {
    const char* name;
    // A function rather than a ready system: the table is built before the tests run, while the
    // systems must be created after the test has set the window size.
    std::function<ParticleSystemQuad*()> create;
    unsigned int total;
    // In seconds; -1 means that the system emits without end.
    float duration;
    Vec2 gravity;
    float speed, speedVar;
    float radialAccel, radialAccelVar;
    float tangentialAccel, tangentialAccelVar;
    float angleVar; // the angle itself is checked per system below
    Vec2 posVar;
    float life, lifeVar;
    float startSize, startSizeVar, endSize, endSizeVar;
    float startSpin, startSpinVar, endSpin, endSpinVar;
    Color4F startColor, startColorVar, endColor, endColorVar;
    // Particles per second. Most rows spread the total over one lifetime, as in 50 / 2.3, about
    // 21.7. The rescue row divides by its duration instead, 20 / 0.3, about 66.7, and the obstacle
    // row has a fixed 1000.
    float emissionRate;
    bool autoRemove;
    bool centred; // at the window's centre, else at (width / 2, 60)
};

// Serves both as a transparent black and as a variance of zero.
const Color4F kNone(0.f, 0.f, 0.f, 0.f);
const Color4F kWhite(1.f, 1.f, 1.f, 1.f);
const Color4F kClearWhite(1.f, 1.f, 1.f, 0.f);

// The values are matched to the fields of Expected by position, so a new field needs a value at
// the same place in each row. The order of the rows matters too: the test of finishing bursts
// picks blast and rescue by the indices 0 and 2.
const Expected kSystems[] = {
    {"blast",
     [] { return ParticleBlast::create(); },
     50,
     0.5f,
     Vec2(-100.f, 0.f),
     500.f,
     20.f,
     0.f,
     0.f,
     0.f,
     0.f,
     45.f,
     Vec2(3.f, 5.f),
     2.3f,
     0.25f,
     280.f,
     50.f,
     30.f,
     0.f,
     150.f,
     300.f,
     600.f,
     300.f,
     kWhite,
     kNone,
     kClearWhite,
     kNone,
     50.f / 2.3f,
     false,
     false},
    {"tractor smoke",
     [] { return ParticleTracktorSmoke::create(); },
     20,
     -1.f,
     Vec2(-100.f, 0.f),
     100.f,
     20.f,
     0.f,
     0.f,
     0.f,
     0.f,
     10.f,
     Vec2(3.f, 5.f),
     1.6f,
     0.25f,
     24.f,
     5.f,
     60.f,
     0.f,
     0.f,
     0.f,
     0.f,
     0.f,
     Color4F(0.1f, 0.1f, 0.1f, 1.f),
     kNone,
     kNone,
     kNone,
     20.f / 1.6f,
     false,
     false},
    {"rescue",
     [] { return ParticleRescue::create(); },
     20,
     0.3f,
     Vec2(0.f, 0.f),
     380.f,
     40.f,
     0.f,
     0.f,
     0.f,
     0.f,
     360.f,
     Vec2(0.f, 0.f),
     0.7f,
     0.3f,
     15.f,
     5.f,
     12.f,
     0.f,
     150.f,
     300.f,
     2900.f,
     1900.f,
     Color4F(0.7f, 0.1f, 0.2f, 1.f),
     Color4F(0.5f, 0.5f, 0.5f, 0.f),
     Color4F(0.5f, 0.5f, 0.5f, 0.f),
     Color4F(0.5f, 0.5f, 0.5f, 0.1f),
     20.f / 0.3f,
     false,
     true},
    {"obstacle fragments",
     [] { return ParticleObstacleExplode::create(-1); },
     20,
     1.75f,
     Vec2(-500.f, -1600.f),
     650.f,
     10.f,
     100.f,
     0.f,
     0.f,
     0.f,
     10.f,
     Vec2(40.f, 15.f),
     1.75f,
     0.f,
     100.f,
     5.f,
     ParticleSystem::kStartSizeEqualToEndSize,
     0.f,
     0.f,
     100.f,
     600.f,
     500.f,
     kWhite,
     kNone,
     kClearWhite,
     kNone,
     1000.f,
     true,
     false},
    {"milk",
     [] { return ParticleMilk::create(); },
     35,
     1.15f,
     Vec2(-200.f, -500.f),
     400.f,
     0.f,
     0.f,
     0.f,
     0.f,
     0.f,
     10.f,
     Vec2(0.f, 0.f),
     0.86f,
     0.29f,
     7.f,
     2.f,
     12.f,
     0.f,
     0.f,
     0.f,
     0.f,
     0.f,
     kWhite,
     kNone,
     kWhite,
     kNone,
     35.f / 0.86f,
     false,
     false},
};

// Compares channel by channel, so that a failure shows which one differs; the text names the
// effect and the parameter.
void expectColor(const Color4F& actual, const Color4F& expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

void expectVec(const Vec2& actual, const Vec2& expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

} // namespace

TEST_F(ParticlesTest, EachSystemSetsEveryParameterOfItsEffect)
{
    // The size must be set before any system is created, because the start position is derived
    // from it: (512, 300) for a centred system, (512, 60) for the others.
    director().setWinSize(Size(1024.f, 600.f));
    for (const Expected& e : kSystems) {
        ParticleSystemQuad* s = e.create();
        ASSERT_NE(s, nullptr) << e.name;
        const std::string n = e.name;
        EXPECT_EQ(s->getTotalParticles(), e.total) << n;
        EXPECT_EQ(s->emitterMode, Mode::eGravity) << n;
        EXPECT_FALSE(s->isBlendAdditive()) << n;
        EXPECT_FLOAT_EQ(s->duration, e.duration) << n;
        expectVec(s->gravity, e.gravity, n + " gravity");
        EXPECT_FLOAT_EQ(s->speed, e.speed) << n;
        EXPECT_FLOAT_EQ(s->speedVar, e.speedVar) << n;
        EXPECT_FLOAT_EQ(s->radialAccel, e.radialAccel) << n;
        EXPECT_FLOAT_EQ(s->radialAccelVar, e.radialAccelVar) << n;
        EXPECT_FLOAT_EQ(s->tangentialAccel, e.tangentialAccel) << n;
        EXPECT_FLOAT_EQ(s->tangentialAccelVar, e.tangentialAccelVar) << n;
        EXPECT_FLOAT_EQ(s->angleVar, e.angleVar) << n;
        expectVec(s->posVar, e.posVar, n + " position variance");
        EXPECT_FLOAT_EQ(s->life, e.life) << n;
        EXPECT_FLOAT_EQ(s->lifeVar, e.lifeVar) << n;
        EXPECT_FLOAT_EQ(s->startSize, e.startSize) << n;
        EXPECT_FLOAT_EQ(s->startSizeVar, e.startSizeVar) << n;
        EXPECT_FLOAT_EQ(s->endSize, e.endSize) << n;
        EXPECT_FLOAT_EQ(s->endSizeVar, e.endSizeVar) << n;
        EXPECT_FLOAT_EQ(s->startSpin, e.startSpin) << n;
        EXPECT_FLOAT_EQ(s->startSpinVar, e.startSpinVar) << n;
        EXPECT_FLOAT_EQ(s->endSpin, e.endSpin) << n;
        EXPECT_FLOAT_EQ(s->endSpinVar, e.endSpinVar) << n;
        expectColor(s->startColor, e.startColor, n + " start colour");
        expectColor(s->startColorVar, e.startColorVar, n + " start colour variance");
        expectColor(s->endColor, e.endColor, n + " end colour");
        expectColor(s->endColorVar, e.endColorVar, n + " end colour variance");
        EXPECT_FLOAT_EQ(s->emissionRate, e.emissionRate) << n;
        EXPECT_EQ(s->autoRemoveOnFinish, e.autoRemove) << n;
        // What the callers set afterwards starts at the engine's defaults.
        EXPECT_EQ(s->positionType, ParticleSystem::PositionType::eFree) << n;
        EXPECT_EQ(s->rotationIsDir, false) << n;
        expectVec(s->sourcePosition, Vec2(), n + " source position");
        expectVec(s->getPosition(), e.centred ? Vec2(512.f, 300.f) : Vec2(512.f, 60.f), n + " position");
    }
}

// The obstacle fragments are left out here because their angle is random; they have a test of
// their own.
TEST_F(ParticlesTest, FixedDirectionsOfTheSystems)
{
    EXPECT_FLOAT_EQ(ParticleBlast::create()->angle, 155.f);
    EXPECT_FLOAT_EQ(ParticleTracktorSmoke::create()->angle, 90.f);
    EXPECT_FLOAT_EQ(ParticleRescue::create()->angle, 90.f);
    EXPECT_FLOAT_EQ(ParticleMilk::create()->angle, 150.f);
}

TEST_F(ParticlesTest, ObstacleFragmentsTakeTheCountGivenOrTwenty)
{
    const struct {
        int asked;
        // A negative count selects the default of 20, so both -1 and -7 give 20, whereas 0 is
        // taken literally and gives a system without particles.
        unsigned int made;
    } cases[] = {{-1, 20}, {3, 3}, {1, 1}, {40, 40}, {0, 0}, {-7, 20}};
    for (const auto& c : cases) {
        ParticleObstacleExplode* system = ParticleObstacleExplode::create(c.asked);
        ASSERT_NE(system, nullptr) << c.asked;
        EXPECT_EQ(system->getTotalParticles(), c.made) << c.asked;
    }
}

// With reduced motion the bursts carry a quarter of their particles at a quarter of the rate;
// the obstacle's fragments still draw their direction from the game's random numbers.
TEST_F(ParticlesTest, WithReducedMotionEachBurstIsThinnedToAQuarter)
{
    RecordingActivity activity;
    const struct {
        const char* name;
        std::function<ParticleSystem*()> make;
        // A quarter of the full count, with a fraction rounded up: the blast's 50 / 4 = 12.5
        // becomes 13, and the obstacle's 40 becomes 10.
        unsigned int reduced;
    } bursts[] = {
        {"blast", [] { return ParticleBlast::create(); }, 13},
        {"rescue", [] { return ParticleRescue::create(); }, 5},
        {"obstacle", [] { return ParticleObstacleExplode::create(40); }, 10},
        {"stars", [] { return ParticleStarBurst::create(); }, 25},
    };
    for (const auto& burst : bursts) {
        ReducedMotion::setOn(false);
        srand48(3);
        ParticleSystem* full = burst.make();
        ReducedMotion::setOn(true);
        // The same seed as for the full system, so that both draw the same direction and the
        // angles can be compared.
        srand48(3);
        ParticleSystem* thinned = burst.make();
        ASSERT_TRUE(full && thinned) << burst.name;
        EXPECT_EQ(thinned->getTotalParticles(), burst.reduced) << burst.name;
        // The rate follows the rounded count, not an exact quarter: for the blast the ratio is 13
        // / 50 = 0.26.
        EXPECT_NEAR(thinned->emissionRate / full->emissionRate,
                    static_cast<float>(burst.reduced) / full->getTotalParticles(), 1e-5f)
            << burst.name;
        EXPECT_EQ(thinned->angle, full->angle) << burst.name;
        EXPECT_EQ(thinned->life, full->life) << burst.name;
    }
}

TEST_F(ParticlesTest, EachObstacleExplosionDrawsItsOwnDirection)
{
    const long seed = 7;
    srand48(seed);
    // Repeats the draw expected from the system: a whole number of degrees from 80 to 99. If that
    // formula changes, this one must change with it.
    const float first = 80.f + static_cast<float>(lrand48() % 20);
    const float second = 80.f + static_cast<float>(lrand48() % 20);
    // With two equal draws the test could not tell a fresh direction from a reused one.
    ASSERT_NE(first, second) << "pick a seed whose first two draws differ";

    // Rewinds the generator, so the two systems receive the draws computed above. This holds as
    // long as creating a system takes exactly one number from it.
    srand48(seed);
    ParticleObstacleExplode* a = ParticleObstacleExplode::create(-1);
    ParticleObstacleExplode* b = ParticleObstacleExplode::create(-1);
    EXPECT_FLOAT_EQ(a->angle, first);
    EXPECT_FLOAT_EQ(b->angle, second);

    // Over many systems every direction from 80 to 99 degrees comes up, and no other.
    bool seen[20] = {};
    // The generator continues from the seed set above, so the 400 directions are the same on each
    // run with the same C library.
    for (int i = 0; i < 400; ++i) {
        const float angle = ParticleObstacleExplode::create(3)->angle;
        ASSERT_GE(angle, 80.f);
        ASSERT_LE(angle, 99.f);
        // Maps 80..99 to the indices 0..19; the two assertions before it keep the index inside the
        // array.
        seen[static_cast<int>(angle) - 80] = true;
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(seen[i]) << 80 + i;
}

TEST_F(ParticlesTest, ObstacleFragmentsComeOutAtOnceAndTheSystemRemovesItself)
{
    ParticleObstacleExplode* system = ParticleObstacleExplode::create(3);
    scene()->addChild(system);
    // One frame is enough: at 1000 particles per second, 1/60 s allows about 16, more than the
    // three asked for.
    step(1.f / 60.f);
    EXPECT_EQ(system->getParticleCount(), 3u);
    // Emission lasts 1.75 s and the last fragment lives another 1.75 s, so the system should be
    // gone after about 3.5 s.
    EXPECT_TRUE(stepUntilRemoved(system, 4.f));
}

TEST_F(ParticlesTest, TheTractorSmokeNeverFinishesByItself)
{
    ParticleTracktorSmoke* smoke = ParticleTracktorSmoke::create();
    // Removal is switched on so that a system that did finish would lose its parent and fail the
    // checks below.
    smoke->setAutoRemoveOnFinish(true);
    scene()->addChild(smoke);
    advance(30.f, 0.05f);
    EXPECT_TRUE(smoke->isActive());
    EXPECT_EQ(smoke->getParent(), scene());
    EXPECT_GT(smoke->getParticleCount(), 10u);
}

TEST_F(ParticlesTest, BurstsFinishAndRemoveThemselvesWhenTheCallerAsks)
{
    // Both rows have automatic removal off after creation, so it is the caller's setting below
    // that takes them off the stage.
    for (const Expected& e : {kSystems[0], kSystems[2]}) {
        ParticleSystemQuad* system = e.create();
        system->setAutoRemoveOnFinish(true);
        system->setPositionType(ParticleSystem::PositionType::eGrouped);
        scene()->addChild(system);
        step(0.1f);
        EXPECT_GT(system->getParticleCount(), 0u) << e.name;
        // The blast needs longest: 0.5 s of emission plus a life of at most 2.3 + 0.25 s, about 3
        // s in all.
        EXPECT_TRUE(stepUntilRemoved(system, 5.f)) << e.name;
    }
}

namespace {

// Globals, because the callback is a plain function that can capture nothing.
int gRemovedCalls = 0;
void* gRemovedData = nullptr;

void countRemoval(void* data)
{
    ++gRemovedCalls;
    gRemovedData = data;
}

// The milk as the cow uses it: one system kept for all squirts, removed when finished.
class MilkTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        gRemovedCalls = 0;
        gRemovedData = nullptr;
    }
    // Replaces the effect's own 1.15 s duration with 3 s. The caller gets no reference of its own:
    // it must retain the system if it wants to use it after the removal.
    ParticleMilk* makeMilk()
    {
        ParticleMilk* milk = ParticleMilk::create();
        milk->setAutoRemoveOnFinish(true);
        milk->setDuration(3.f);
        milk->setPositionType(ParticleSystem::PositionType::eFree);
        return milk;
    }
    // Steps until the milk has left its parent (at most 10 s); the frames it took.
    int runUntilRemoved(Node* milk)
    {
        int frames = 0;
        // The cap of 200 steps of 0.05 s keeps a system that never finishes from hanging the test.
        while (milk->getParent() && frames < 200) {
            step(0.05f);
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST_F(MilkTest, ASquirtEndsWithOneCallBackCarryingTheOwnersData)
{
    ParticleMilk* milk = makeMilk();
    milk->retain(); // the owner keeps it
    int owner = 0;
    milk->setRemovedCallback(&countRemoval, &owner);
    Node* cow = Node::create();
    scene()->addChild(cow);
    cow->addChild(milk, -1);

    step(0.05f, 58); // 2.9 s: still squirting
    EXPECT_EQ(gRemovedCalls, 0);
    EXPECT_EQ(milk->getParent(), cow);
    // Emission ends at 3 s, and the last drops live at most 0.86 + 0.29 s longer, so the removal
    // comes at a little over 4 s.
    runUntilRemoved(milk);
    EXPECT_EQ(milk->getParent(), nullptr);
    EXPECT_EQ(gRemovedCalls, 1);
    EXPECT_EQ(gRemovedData, &owner);

    // Two more seconds off the stage show that the callback does not come again.
    step(0.05f, 40);
    EXPECT_EQ(gRemovedCalls, 1);
    milk->release();
}

TEST_F(MilkTest, TheKeptSystemSquirtsAgainAndCallsBackEachTime)
{
    ParticleMilk* milk = makeMilk();
    milk->retain();
    milk->setRemovedCallback(&countRemoval, nullptr);
    Node* cow = Node::create();
    scene()->addChild(cow);
    for (int squirt = 1; squirt <= 3; ++squirt) {
        // The system has finished its previous run, so it is restarted before it goes back on the
        // stage.
        milk->resetSystem();
        cow->addChild(milk, -1);
        step(0.05f);
        EXPECT_GT(milk->getParticleCount(), 0u) << squirt;
        const int frames = runUntilRemoved(milk);
        EXPECT_LT(frames, 200) << squirt;
        // The count is not cleared between rounds, so it equals the round number only if each
        // removal calls back exactly once.
        EXPECT_EQ(gRemovedCalls, squirt);
    }
    milk->release();
}

TEST_F(MilkTest, AMilkSystemWithoutACallBackIsRemovedQuietly)
{
    Scene* stage = scene();
    // Taken before the milk exists, so that an equal count at the end shows that the system was
    // freed.
    const std::size_t before = Ref::liveObjectCount();
    ParticleMilk* milk = makeMilk();
    stage->addChild(milk); // held by its parent only, so it is freed once removed
    step(0.05f);
    LogCapture log;
    // Watches the stage's child count rather than the milk, whose pointer may dangle once it is
    // removed.
    for (int frame = 0; frame < 200 && stage->getChildrenCount() > 0; ++frame)
        step(0.05f);
    EXPECT_EQ(stage->getChildrenCount(), 0u);
    step(0.05f);
    EXPECT_EQ(gRemovedCalls, 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(MilkTest, AnUnownedMilkSystemCallsBackOnceAndIsFreed)
{
    Scene* stage = scene();
    const std::size_t before = Ref::liveObjectCount();
    ParticleMilk* milk = makeMilk();
    milk->setRemovedCallback(&countRemoval, nullptr);
    stage->addChild(milk);
    step(0.05f);
    // Here the callback's counter ends the loop, again without touching a system that may already
    // be freed.
    for (int frame = 0; frame < 200 && gRemovedCalls == 0; ++frame)
        step(0.05f);
    step(0.05f, 10);
    EXPECT_EQ(gRemovedCalls, 1);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}
