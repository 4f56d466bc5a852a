/*
 * Checks what the cow does when something touches one of its sensors. A test puts a box where it
 * overlaps just the intended sensor, steps the physics, and reads the cow's state, the calls the
 * run recorded, the sounds and the hits the block took. Most rules sit in one table that varies
 * the block's type, the touched sensor and the cow's or block's condition. Separate tests cover
 * standing on a block, several blocks at once, the main body, and the farmer's stabs, which depend
 * on the antibiotics held in the shared GameApi.
 */
#include "tests/actors/PlayerTestRun.h"

#include "Classes/progress/GameApi.h"
#include "tests/progress/RecordingActivity.h"

using cowtest::Block;
using cowtest::CowTest;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Boxes that meet exactly one of the standing cow's sensors (besides its main body, whose
// contacts the cow ignores). The cow stands at (266, 140): feet 236..306 x 75.5..110.5, torso
// 236..296 x 110..160, head 251..301 x 159.5..194.5.
enum Place { eTorso, eFeetSide, eHead, eUnderFeet };

struct Box {
    Vec2 centre;
    float width, height;
};

// Each box keeps clear of the neighbouring sensors. The torso box spans 270..290 x 120..150,
// between the feet's top at 110.5 and the head's bottom at 159.5. The feet-side box spans
// 298..305, past the torso's edge at 296 but within the feet's at 306. Moving the cow or resizing
// a sensor means working these numbers out again.
Box boxAt(Place place)
{
    switch (place) {
    case eTorso:
        return {Vec2(280.f, 135.f), 20.f, 30.f};
    case eFeetSide: // beside the feet only, rising above their top
        return {Vec2(301.5f, 110.f), 7.f, 60.f};
    case eHead:
        return {Vec2(275.f, 180.f), 30.f, 20.f};
    case eUnderFeet: // top at 105, below the feet's top
        return {Vec2(270.f, 92.5f), 40.f, 25.f};
    }
    return {};
}

// Sliding, smashing and shield change the cow before the block exists; the last two values set
// flags on the block itself.
enum Setup { eNothing, eSliding, eSmashing, eShield, eFallingBlock, eDestroyedBlock };

struct ContactCase {
    const char* name;
    int type;
    Place place;
    Setup setup;
    int deathReason; // -1: the cow lives
    int breaks;      // hits the block takes
};

// GoogleTest prints the parameter of a failing case through this operator, so the message shows
// the case's name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const ContactCase& c)
{
    return out << c.name;
}

class CowContactTest : public CowTest, public ::testing::WithParamInterface<ContactCase> {};

} // namespace

TEST_P(CowContactTest, MeetingABlockKillsBreaksOrIsIgnoredByTheRules)
{
    const ContactCase& c = GetParam();
    holdTheWorld();
    switch (c.setup) {
    case eSliding:
        cow().slide();
        break;
    case eSmashing:
        cow().setSmashing(true);
        break;
    case eShield:
        cow().mShield = true;
        break;
    default:
        break;
    }
    const Box box = boxAt(c.place);
    Block* other = block(c.type, box.centre.x, box.centre.y, box.width, box.height);
    // Both flags must be set before the step, since the contact begins inside it and the cow
    // decides there.
    other->falling = c.setup == eFallingBlock;
    other->destroyedFlag = c.setup == eDestroyedBlock;
    // Sounds made while setting up, such as by the slide, are dropped here, so the counts below
    // belong to the single step.
    audio().clearCalls();
    step(kFrame);

    const bool dies = c.deathReason >= 0;
    EXPECT_EQ(cow().isDead(), dies);
    // For a surviving cow this looks for "death:-1", which proves little; the next check, that the
    // run got no calls at all, is what rules out a death for another reason.
    EXPECT_EQ(run().count("death:" + std::to_string(c.deathReason)), dies ? 1u : 0u);
    EXPECT_EQ(run().calls.size(), dies ? 2u : 0u) << "a crash shakes the camera and reports the death, once";
    EXPECT_EQ(effectsPlayed("cow_hit.ogg"), dies ? 1u : 0u);
    EXPECT_EQ(effectsPlayed("dead.ogg"), dies ? 1u : 0u);
    EXPECT_EQ(other->hits, c.breaks);
}

// Many cases differ from a neighbour in one factor: an obstacle at the head kills a running cow,
// passes over a sliding one and breaks on a shielded one. The last argument turns each name into
// part of the test's name, so names must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, CowContactTest,
    ::testing::Values(
        ContactCase{"ObstacleIntoTheTorsoKills", ePhysicsObjectObstacle, eTorso, eNothing, eDeathByObstacle,
                    0},
        ContactCase{"ObstacleIntoTheSideOfTheFeetKills", ePhysicsObjectObstacle, eFeetSide, eNothing,
                    eDeathByObstacle, 0},
        ContactCase{"ObstacleOverTheHeadKills", ePhysicsObjectObstacle, eHead, eNothing, eDeathByObstacle, 0},
        ContactCase{"ObstacleOverASlidingHeadIsPassedUnder", ePhysicsObjectObstacle, eHead, eSliding, -1, 0},
        ContactCase{"ObstacleUnderTheFeetCarriesTheCow", ePhysicsObjectObstacle, eUnderFeet, eNothing, -1, 0},
        ContactCase{"CageIntoTheTorsoBreaks", ePhysicsObjectCage, eTorso, eNothing, -1, 1},
        ContactCase{"CageIntoTheSideOfTheFeetBreaks", ePhysicsObjectCage, eFeetSide, eNothing, -1, 1},
        ContactCase{"CageOverTheHeadBreaks", ePhysicsObjectCage, eHead, eNothing, -1, 1},
        ContactCase{"FallingObstacleBreaks", ePhysicsObjectObstacle, eTorso, eFallingBlock, -1, 1},
        ContactCase{"SmashingCowBreaksWhatItRunsInto", ePhysicsObjectObstacle, eTorso, eSmashing, -1, 1},
        ContactCase{"SmashingCowBreaksWhatMeetsItsFeet", ePhysicsObjectObstacle, eFeetSide, eSmashing, -1, 1},
        ContactCase{"ShieldBreaksWhatMeetsTheHead", ePhysicsObjectObstacle, eHead, eShield, -1, 1},
        ContactCase{"JumperIntoTheTorsoKillsLikeAnObstacle", ePhysicsObjectJumper, eTorso, eNothing,
                    eDeathByObstacle, 0},
        ContactCase{"DestroyedObstacleIsIgnored", ePhysicsObjectObstacle, eTorso, eDestroyedBlock, -1, 0},
        ContactCase{"WindmillBladeKills", ePhysicsObjectWindmill, eTorso, eNothing, eDeathByWindmill, 0},
        ContactCase{"WindmillBladePassesOverASlidingCow", ePhysicsObjectWindmill, eHead, eSliding, -1, 0},
        ContactCase{"WindmillBladeSparesAShieldedCow", ePhysicsObjectWindmill, eTorso, eShield, -1, 0},
        ContactCase{"CoinIsNotTheCowsBusiness", ePhysicsObjectCoin, eTorso, eNothing, -1, 0}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

TEST_F(CowTest, ObstacleUnderTheFeetBecomesTheGroundAtOnce)
{
    holdTheWorld();
    const Box box = boxAt(eUnderFeet);
    block(ePhysicsObjectObstacle, box.centre.x, box.centre.y, box.width, box.height);
    step(kFrame);
    // The block's top becomes the ground: 92.5 + 25 / 2 = 105. The cow's position lies 65 above
    // its ground, so it rises from 140 to 170 within this one frame.
    EXPECT_FLOAT_EQ(cow().getGroundY(), 105.f);
    EXPECT_FLOAT_EQ(cow().getY(), 105.f + 65.f);
    EXPECT_EQ(cow().getPositionY(), 170.f);
    step(kFrame, 30);
    EXPECT_FLOAT_EQ(cow().getY(), 170.f) << "it stays on top";
    EXPECT_FALSE(cow().isFreeFalling());
    EXPECT_EQ(cow().mGroundContactCount, 1);
}

TEST_F(CowTest, TwoDeadlyBlocksInOneFrameKillOnce)
{
    holdTheWorld();
    // Three blocks, one for each place where an obstacle is deadly, so several fatal contacts
    // begin in the same step. Only the first may report a death and play the sound.
    for (Place place : {eTorso, eFeetSide, eHead}) {
        const Box box = boxAt(place);
        block(ePhysicsObjectObstacle, box.centre.x, box.centre.y, box.width, box.height);
    }
    step(kFrame);
    EXPECT_EQ(run().count("death:3"), 1u);
    EXPECT_EQ(effectsPlayed("dead.ogg"), 1u);
}

TEST_F(CowTest, ContactsOfTheMainBodyAloneMeanNothingToTheCow)
{
    holdTheWorld();
    // Inside the 144 x 117 main body, clear of the three smaller sensors.
    Block* other = block(ePhysicsObjectObstacle, 320.f, 185.f, 20.f, 20.f);
    // The block spans 310..330 in x, to the right of the torso, head and feet, which end at 296,
    // 301 and 306.
    step(kFrame, 5);
    EXPECT_FALSE(cow().isDead());
    EXPECT_EQ(other->hits, 0);
}

// ---------------------------------------------------------------- the farmer's pitchfork

namespace {

class CowStabTest : public CowTest {
protected:
    void SetUp() override
    {
        CowTest::SetUp();
        holdTheWorld();
    }
    // The count lives in the shared GameApi, not in the cow, so each test sets it before the first
    // stab.
    void setAntibiotics(int count) { GameApi::sharedGameApi()->setItemCount(eItemAntibiotics, count); }
    int antibiotics() { return GameApi::sharedGameApi()->getItemCount(eItemAntibiotics); }
    // The farmer comes in touching the given sensor and leaves again after a frame.
    void stabAt(Place place)
    {
        const Box box = boxAt(place);
        Block* farmer = block(ePhysicsObjectEnemy, box.centre.x, box.centre.y, box.width, box.height);
        step(kFrame);
        // Removing the farmer and stepping once more ends the contact. Without that, a later
        // stabAt() would add a second farmer while the first still touches the cow.
        farmer->vanish();
        step(kFrame);
    }

    RecordingActivity mActivity;
};

} // namespace

TEST_F(CowStabTest, AnAntibioticAbsorbsTheFirstStabAndGivesImmunityForAWhile)
{
    setAntibiotics(1);
    stabAt(eTorso);
    EXPECT_FALSE(cow().isDead());
    EXPECT_EQ(antibiotics(), 0);
    EXPECT_EQ(effectsPlayed("stab.ogg"), 1u);
    EXPECT_EQ(run().count("antibiotics"), 1u);
    EXPECT_TRUE(cow().mStabProtected);

    advance(1.f);
    // This contact begins about 1.03 s after the first one, inside the 1.2 s. The stab is ignored
    // completely: no sound and no death.
    stabAt(eTorso);
    EXPECT_FALSE(cow().isDead()) << "immune for 1.2 s";
    EXPECT_EQ(effectsPlayed("stab.ogg"), 1u);

    // About 1.35 s have now passed since the first stab, so the immunity is over. It also shows
    // that the ignored stab did not restart it, as it would then last until about 2.2 s.
    advance(0.3f);
    EXPECT_FALSE(cow().mStabProtected);
    stabAt(eTorso);
    EXPECT_TRUE(cow().isDead());
    EXPECT_EQ(run().count("death:1"), 1u);
    EXPECT_EQ(effectsPlayed("stab.ogg"), 2u);
    EXPECT_EQ(antibiotics(), 0);
}

TEST_F(CowStabTest, ASlidingCowDucksUnderThePitchforkOnlyWhenItMeetsTheHead)
{
    setAntibiotics(0);
    cow().slide();
    stabAt(eHead);
    EXPECT_FALSE(cow().isDead());
    EXPECT_EQ(effectsPlayed("stab.ogg"), 0u);
    // Sliding helps only against a contact with the head; the same farmer at the torso is fatal,
    // with no antibiotic left to absorb the stab.
    stabAt(eTorso);
    EXPECT_TRUE(cow().isDead());
    EXPECT_EQ(run().count("death:1"), 1u);
}

TEST_F(CowStabTest, TheShieldDoesNotStopThePitchfork)
{
    // With no antibiotics, the shield is the only thing that could save the cow. It breaks an
    // obstacle at this same place in the table above, but has no effect on the farmer.
    setAntibiotics(0);
    cow().mShield = true;
    stabAt(eHead);
    EXPECT_TRUE(cow().isDead());
    EXPECT_EQ(run().count("death:1"), 1u);
}
