/*
 * Puts cages into a run whose world is stopped, breaks them, drops them or leaves them past the
 * screen's edge, and checks a counted number of frames later what became of the cage and the pig
 * inside. A broken cage hands its pig to the herd layer and the run's players, while one that
 * lands from a fall or goes off at the left takes the pig with it. cageWithPig retains both
 * objects so that they can still be asked after the scene has dropped them, and TearDownObjects
 * gives those references back at the end. The test with the real cow has a fixture of its own and
 * keeps its own references.
 */
#include "Classes/level/Cage.h"
#include "Classes/actors/AnimalPig.h"
#include "Classes/actors/Bull.h"
#include "Classes/kit/ParticleObstacleExplode.h"
#include "Classes/kit/Utils.h"
#include "Classes/level/ObstacleBox.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/level/ItemsTestRun.h"

#include <algorithm>

using engine::Vec2;
using itemstest::ItemsTest;
using itemstest::kBlockHeight;

namespace {

constexpr float kGround = 117.f;

class CageTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        stopWorld();
        // The frames are numbered from 1 to 16; the bull of eByTheBull runs on them.
        for (int n = 1; n <= 16; ++n)
            runtest::addFrame(Utils::getFrameName("bull_run_", n), 220.f, 160.f);
    }
    void TearDown() override
    {
        ItemsTest::TearDown();
        // The frame cache is one shared instance, so frames left in it would still be there for
        // the tests that follow.
        for (int n = 1; n <= 16; ++n)
            engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(
                Utils::getFrameName("bull_run_", n));
    }

    // A pig in a cage with its left edge at x, standing at y; both kept alive by the test.
    Cage* cageWithPig(float x, float y)
    {
        // Wherever the pig is created, the cage moves it to its own position. The pointer is
        // simply overwritten here, so an earlier pig must be given back through TearDownObjects
        // before the next call.
        mPig = Pig::create(run(), 320.f, 0.f, 0.f);
        mPig->retain();
        Cage* cage = place(Cage::create(run(), x, y, mPig));
        cage->retain();
        mCages.push_back(cage);
        return cage;
    }
    // This is not the fixture's TearDown: a test that used cageWithPig calls it by hand, after its
    // last look at the cage and the pig, since the pointers may be dead afterwards.
    void TearDownObjects()
    {
        for (Cage* cage : mCages)
            cage->release();
        mCages.clear();
        engine::safeRelease(mPig);
    }
    bool isRunner(PlayerInterface* runner) const
    {
        return std::find(run()->mPlayers.begin(), run()->mPlayers.end(), runner) != run()->mPlayers.end();
    }

    enum Hit { eStanding, eHitTwice, eWhileFalling, eByTheBull };
    // Only sets the break going, so the caller runs some frames before it looks at the cage. A
    // failing ASSERT in here leaves this function but not the calling test.
    void breakCage(Hit hit, Cage* cage)
    {
        switch (hit) {
        case eStanding:
            cage->hitDestory();
            break;
        case eHitTwice:
            cage->hitDestory();
            cage->hitDestory();
            break;
        case eWhileFalling:
            // The block below breaks; its debris starts the cage's fall.
            mBelow->hitDestory();
            // The loop also ends after 20 frames without a fall, which the ASSERT below then
            // reports.
            for (int frame = 0; frame < 20 && !cage->isFalling(); ++frame)
                frames(1);
            ASSERT_TRUE(cage->isFalling());
            frames(5);
            // A cage's position lies 20 above the y it is placed at, so this one started at
            // kGround + kBlockHeight + 20; anything lower proves that it has dropped before it is
            // hit.
            ASSERT_LT(cage->getPositionY(), kGround + kBlockHeight + 20.f);
            cage->hitDestory();
            break;
        case eByTheBull:
            items()->addChild(
                Bull::create(run(), 320.f, cage->getPositionX() - 20.f, cage->getPositionY() - 80.f));
            break;
        }
    }

    // Has to be set before breakCage is called with eWhileFalling, which breaks this box to make
    // the cage fall.
    Box* mBelow = nullptr;
    Pig* mPig = nullptr;
    // Holds one reference for each entry, taken in cageWithPig.
    std::vector<Cage*> mCages;
};

TEST_F(CageTest, AnimalWaitsBehindTheCageUntilItBreaksThenJumpsOutIntoTheHerd)
{
    Cage* cage = cageWithPig(500.f, kGround);
    // The left edge at 500 plus half the cage's 110 px gives 555.
    EXPECT_EQ(cage->getPosition(), Vec2(555.f, kGround + 20.f));
    EXPECT_EQ(mPig->getParent(), run()->mItemsBottomLayer);
    EXPECT_EQ(mPig->getPosition(), cage->getPosition());
    EXPECT_TRUE(mPig->isInCage());
    EXPECT_EQ(cage->getAnimal(), mPig);
    EXPECT_EQ(run()->mObstacleCount, 0) << "cages are not counted as obstacles";
    frames(10);
    EXPECT_TRUE(mPig->isInCage());

    cage->hitDestory();
    EXPECT_TRUE(mPig->isInCage()) << "the break happens on the next frame";
    frames(1);
    EXPECT_FALSE(mPig->isInCage());
    EXPECT_EQ(mPig->getParent(), run()->getHerdLayer());
    EXPECT_EQ(cage->getAnimal(), nullptr);
    // With the frame above this makes 13 frames after the hit. The cage has left the scene by
    // then, and the reference from cageWithPig keeps the pointer usable.
    frames(12);
    EXPECT_EQ(cage->getParent(), nullptr);
    EXPECT_TRUE(isRunner(mPig)) << "the freed animal runs on after its cage is gone";
    EXPECT_NE(mPig->getParent(), nullptr);
    TearDownObjects();
}

// Whatever breaks a cage, and in whatever state it is, its animal comes out.
TEST_F(CageTest, CagesAlwaysBreakAndFreeTheirAnimal)
{
    for (Hit hit : {eStanding, eHitTwice, eWhileFalling, eByTheBull}) {
        SCOPED_TRACE(hit);
        // The box stands under the cage in all four rounds, so the rounds differ only in how the
        // cage is broken.
        mBelow = place(Box::create(run(), 497.f, kGround));
        Cage* cage = cageWithPig(495.f, kGround + kBlockHeight);
        frames(1);
        breakCage(hit, cage);
        frames(3);
        EXPECT_TRUE(cage->isDestroyed());
        EXPECT_FALSE(mPig->isInCage());
        EXPECT_EQ(mPig->getParent(), run()->getHerdLayer());
        frames(12);
        EXPECT_EQ(cage->getParent(), nullptr);
        EXPECT_TRUE(isRunner(mPig));
        // The loop walks over a copy of the child list, so it stays valid if destroying an object
        // takes it out of the layer.
        for (engine::Node* child : std::vector<engine::Node*>(items()->getChildren()))
            if (auto* object = dynamic_cast<PhysicsObject*>(child)) object->destroy(true);
        // The freed pig now hangs in the herd layer, out of reach of the loop above, and must go
        // before the next round makes a new one.
        mPig->destroy(true);
        TearDownObjects();
        frames(1);
    }
}

TEST_F(CageTest, CageThatFallsCarriesItsAnimalDownAndTakesItAlongWhenItLands)
{
    Box* below = place(Box::create(run(), 497.f, kGround));
    Cage* cage = cageWithPig(495.f, kGround + kBlockHeight);
    frames(1);
    below->hitDestory();
    bool landed = false;
    for (int frame = 0; frame < 180 && !landed; ++frame) {
        frames(1);
        // Once the pig has left the scene its position no longer has to follow the cage.
        if (cage->isFalling() && mPig->getParent()) {
            EXPECT_EQ(mPig->getPositionY(), cage->getPositionY());
        }
        landed = cage->isDestroyed();
    }
    ASSERT_TRUE(landed);
    // The fall ends at kGround itself, 20 lower than the position of a cage that was placed there.
    EXPECT_EQ(cage->getPositionY(), kGround);
    EXPECT_EQ(mPig->getPositionY(), kGround);
    frames(12);
    EXPECT_EQ(cage->getAnimal(), nullptr);
    EXPECT_EQ(mPig->getParent(), nullptr) << "the animal went down with its cage";
    EXPECT_FALSE(isRunner(mPig));
    // Unlike a cage that is hit, one that lands never lets its animal out.
    EXPECT_TRUE(mPig->isInCage());
    TearDownObjects();
}

TEST_F(CageTest, CageThatScrollsOffTheLeftEdgeTakesItsAnimalAlong)
{
    // At 110 px wide the cage reaches from -150 to -40, so it is already wholly past the left
    // edge.
    Cage* cage = cageWithPig(-150.f, kGround);
    frames(31);
    EXPECT_EQ(cage->getParent(), nullptr);
    EXPECT_EQ(mPig->getParent(), nullptr);
    EXPECT_FALSE(isRunner(mPig));
    TearDownObjects();
}

TEST_F(CageTest, EmptyCageBreaksLikeAnyOther)
{
    Cage* cage = place(Cage::create(run(), 500.f, kGround, nullptr));
    ASSERT_NE(cage, nullptr);
    cage->retain();
    cage->hitDestory();
    frames(14);
    EXPECT_EQ(cage->getParent(), nullptr);
    cage->release();
}

TEST_F(CageTest, FragmentsAreTheSizeOfTheCagesBars)
{
    Cage* cage = place(Cage::create(run(), 500.f, kGround, nullptr));
    ASSERT_NE(cage, nullptr);
    // Other particles may already be in the layer, so only the growth by one counts, and the
    // newest child is taken as the fragments.
    const int before = static_cast<int>(run()->mParticleLayer->getChildrenCount());
    cage->hitDestory();
    frames(2);
    ASSERT_EQ(static_cast<int>(run()->mParticleLayer->getChildrenCount()), before + 1);
    auto* fragments = dynamic_cast<ParticleObstacleExplode*>(run()->mParticleLayer->getChildren().back());
    ASSERT_NE(fragments, nullptr);
    EXPECT_EQ(fragments->getTotalParticles(), 6u);
    // The largest fragment is well under half the cage: no stick as big as the cow's head.
    EXPECT_LE(fragments->startSize + fragments->startSizeVar, 110.f / 2.f);
    // Together with the line above this holds every start size between 20 and 55 px.
    EXPECT_GE(fragments->startSize - fragments->startSizeVar, 20.f);
}

// The real cow running along the ground into a cage breaks it without any power-up, and
// runs on.
using CageWithCowTest = itemstest::ItemsWithCowTest;

TEST_F(CageWithCowTest, CowRunningIntoACageBreaksItAndRunsOn)
{
    Pig* pig = Pig::create(&run(), 320.f, 0.f, 0.f);
    pig->retain();
    Cage* cage = place(Cage::create(&run(), 600.f, kGround, pig));
    cage->retain();
    // Stops as soon as the cage breaks and fails if that takes more than 3 seconds.
    ASSERT_TRUE(stepUntil([&] { return cage->isDestroyed(); }, 3.f));
    step(1.f / 60.f, 3);
    EXPECT_FALSE(pig->isInCage());
    // Deaths are counted under "death:" and the number of their cause, hence the cast of the enum.
    EXPECT_EQ(run().count("death:" + std::to_string(static_cast<int>(eDeathByObstacle))), 0u);
    EXPECT_FALSE(cow().mDead);
    advance(1.f);
    EXPECT_EQ(cage->getParent(), nullptr);
    EXPECT_FALSE(cow().mDead);
    cage->release();
    pig->release();
}

} // namespace
