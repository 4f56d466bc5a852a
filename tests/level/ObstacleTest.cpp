/*
 * Checks how blocks, trampolines, shelters and gifts are placed, hit, dropped and removed. A hit
 * marks an obstacle as destroyed at once; the burst, the sound and the debris follow on the next
 * frame, and the obstacle leaves after a short fade. That debris is what makes the block above
 * fall, so a stack comes down from the bottom up. The tests therefore step the world in small
 * counts of frames and read state in between, and they retain obstacles they still look at after
 * these have left. The remaining tests cover which sensors may meet, the shelter reports and the
 * run's obstacle counter.
 */
#include "Classes/actors/Gift.h"
#include "Classes/level/Cage.h"
#include "Classes/level/ObstacleBox.h"
#include "Classes/level/ObstacleDestroyed.h"
#include "Classes/level/ObstacleHay.h"
#include "Classes/level/ObstacleJumper.h"
#include "Classes/level/ObstacleStone.h"
#include "Classes/level/ObstacleWood.h"
#include "Classes/level/ObstacleWoodenFloor.h"
#include "Classes/level/Shelter.h"
#include "Classes/level/Windmill.h"
#include "engine/particles/ParticleBatchNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/level/ItemsTestRun.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using engine::Vec2;
using itemstest::ItemsTest;
using itemstest::kBlockHeight;
using itemstest::kBlockWidth;

namespace {

// The y handed to the creators. A block's centre comes to rest 10 px above it, at 127, and a
// falling stone bursts at 117.
constexpr float kGround = 117.f;

// The sensor's extent in px, read back from the world.
Vec2 bodySize(const b2Body* body)
{
    const b2Fixture* fixture = body->GetFixtureList();
    const b2AABB box = fixture->GetAABB(0);
    // Box2D pads polygons by their radius (0.01 m) on every side.
    return Vec2((box.upperBound.x - box.lowerBound.x - 0.02f) * kPixelsPerMetre,
                (box.upperBound.y - box.lowerBound.y - 0.02f) * kPixelsPerMetre);
}

Vec2 bodyCentre(const b2Body* body)
{
    return Vec2(body->GetPosition().x * kPixelsPerMetre, body->GetPosition().y * kPixelsPerMetre);
}

// During the fade an obstacle still has its parent, so this turns true only after it has left. It
// reads the obstacle itself, which must therefore be retained by the caller.
bool isGone(const Obstacle* obstacle)
{
    return !obstacle->getParent() && !obstacle->getBody();
}

class ObstacleTest : public ItemsTest {
protected:
    void SetUp() override
    {
        ItemsTest::SetUp();
        stopWorld();
    }

    // A column of stones standing on each other at left edge x, kept alive for the test
    // unless it is told not to.
    std::vector<Stone*> stoneStack(float x, int count, bool keep = true)
    {
        std::vector<Stone*> stack;
        for (int i = 0; i < count; ++i) {
            Stone* stone = place(Stone::create(run(), x, kGround + kBlockHeight * static_cast<float>(i)));
            if (keep) stone->retain();
            stack.push_back(stone);
        }
        return stack;
    }
    static void release(std::vector<Stone*>& stones)
    {
        for (Stone* stone : stones)
            stone->release();
        stones.clear();
    }
    int particles() const { return static_cast<int>(run()->mParticleLayer->getChildrenCount()); }
};

TEST_F(ObstacleTest, StackCollapsesFromTheBottomAndEachFallingStoneBurstsSilentlyOnTheGround)
{
    std::vector<Stone*> stack = stoneStack(500.f, 4);
    // The second column starts at x 606, right where the first one ends. The debris sensor is 10
    // px wide around x 553, so it reaches up into the next stone without touching this column.
    std::vector<Stone*> beside = stoneStack(500.f + kBlockWidth, 2);
    frames(2);

    stack[0]->hitDestory();
    frames(1);
    // The break happens on the next frame: debris one picture height above the stone's centre.
    ObstacleDestroyed* debris = stack[0]->getDebris();
    ASSERT_NE(debris, nullptr);
    // x is 500 plus half of 106, and y is the stone's centre at 127 plus one picture height, 227.
    EXPECT_EQ(debris->getPosition(), Vec2(553.f, kGround + 10.f + kBlockHeight));
    EXPECT_EQ(debris->getParent(), items());
    // The debris was made during the last frame, so the world gets one more before its body is
    // measured.
    frames(1);
    EXPECT_NEAR(bodySize(debris->getBody()).x, 10.f, 0.01f);
    EXPECT_NEAR(bodySize(debris->getBody()).y, 150.f, 0.01f);

    // -1 stands for a stone that has not begun to fall, and 0 for one that has not landed. The
    // stone that was hit is left out of the loop and keeps its -1, so the order check for the
    // stone above it holds for any start.
    std::vector<int> fallStart(stack.size(), -1);
    std::vector<float> landedAt(stack.size(), 0.f);
    // 240 frames are 4 s, time for the whole column to come down. State is read before the step,
    // so a frame number means the state left by the frames before it.
    for (int frame = 0; frame < 240; ++frame) {
        for (std::size_t i = 1; i < stack.size(); ++i) {
            if (fallStart[i] < 0 && stack[i]->isFalling()) fallStart[i] = frame;
            if (landedAt[i] == 0.f && stack[i]->isDestroyed()) landedAt[i] = stack[i]->getPositionY();
        }
        frames(1);
    }
    for (std::size_t i = 1; i < stack.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(fallStart[i], 0);
        EXPECT_GE(fallStart[i], fallStart[i - 1]) << "a stone falls before the one below it";
        // An exact comparison: the stone has to end on the ground line itself, not at whatever
        // height its last step reached.
        EXPECT_EQ(landedAt[i], kGround) << "bursts when its centre drops below the ground line";
        EXPECT_TRUE(isGone(stack[i]));
        EXPECT_EQ(stack[i]->getDebris(), nullptr) << "the debris goes with its stone";
    }
    EXPECT_TRUE(isGone(stack[0]));
    // Neighbours may start in the same frame, which the check above allows, but between the second
    // stone and the fourth there has to be a real delay.
    EXPECT_LT(fallStart[1], fallStart[3]) << "the top of the stack waits for the stones below";
    // Only the hit stone made a sound; the fallen ones burst silently.
    EXPECT_EQ(plays("crash_wall.wav"), 1u);
    // The stack beside it is not touched.
    for (Stone* stone : beside) {
        EXPECT_FALSE(stone->isFalling());
        EXPECT_FALSE(stone->isDestroyed());
        EXPECT_EQ(stone->getParent(), items());
    }
    release(stack);
    release(beside);
}

TEST_F(ObstacleTest, FallingObstacleThatIsHitStopsFallingAndBreaksOnTheNextFrame)
{
    std::vector<Stone*> stack = stoneStack(500.f, 2);
    frames(1);
    stack[0]->hitDestory();
    // The upper stone rests at 227 and is caught once it is at 207 or lower, after some 20 px of
    // fall, while the ground line at 117 is still well below it.
    while (stack[1]->getPositionY() > kGround + 10.f + kBlockHeight - 20.f)
        frames(1);
    ASSERT_TRUE(stack[1]->isFalling());
    const float heightWhenHit = stack[1]->getPositionY();
    // Sounds and bursts are compared with the numbers before the second hit, because the first
    // stone has already added its own.
    const std::size_t soundsBefore = plays("crash_wall.wav");
    const int particlesBefore = particles();

    stack[1]->hitDestory();
    EXPECT_TRUE(stack[1]->isDestroyed());
    frames(1);
    EXPECT_EQ(stack[1]->getPositionY(), heightWhenHit) << "the fall stopped";
    EXPECT_EQ(plays("crash_wall.wav"), soundsBefore + 1);
    EXPECT_EQ(particles(), particlesBefore + 1);
    EXPECT_NE(stack[1]->getParent(), nullptr) << "still fading";
    // 12 frames are 0.2 s, enough for the fade to end and the stone to leave.
    frames(12);
    EXPECT_TRUE(isGone(stack[1]));
    EXPECT_EQ(stack[1]->getPositionY(), heightWhenHit);
    release(stack);
}

TEST_F(ObstacleTest, BreakingTwiceOrDebrisOnABrokenBlockChangesNothing)
{
    std::vector<Stone*> stack = stoneStack(500.f, 1);
    Stone* stone = stack[0];
    stone->hitDestory();
    // The second hit comes before the frame that carries out the break, so both fall on the same
    // pending break and must give one sound and one burst.
    stone->hitDestory();
    frames(1);
    // Its own debris overlaps it: it is marked falling but never moves.
    frames(2);
    EXPECT_TRUE(stone->isFalling());
    // The centre is still at 117 + 10 = 127, although the stone is marked as falling.
    EXPECT_EQ(stone->getPositionY(), kGround + 10.f);
    frames(12);
    EXPECT_TRUE(isGone(stone));
    EXPECT_EQ(plays("crash_wall.wav"), 1u);
    EXPECT_EQ(particles(), 1);
    release(stack);
}

// What is expected of one kind of obstacle. The creators return different classes; std::function
// accepts them all because each pointer converts to Obstacle*.
struct KindCase {
    const char* name;
    std::function<Obstacle*(GameInterface*, float, float)> create;
    int type;
    float rise;           // centre y above the y given
    Vec2 body;            // sensor size
    float groundAboveTop; // how far below the picture's top the cow stands
    int minParts, maxParts;
    const char* sound; // "" for silent
    bool counted;      // in the run's live obstacle counter
};

// The sensor sizes are shares of the picture: a block's 74.2 x 90 is 70% of 106 by 90% of 100, a
// plank's 98 x 23.4 the same shares of 140 x 26, and the shelter's 182 x 225 those of 260 x 250. A
// changed picture size has to be followed here.
const KindCase kKinds[] = {
    {"box", Box::create, ePhysicsObjectObstacle, 10.f, {74.2f, 90.f}, 20.f, 6, 9, "crash_wood.wav", true},
    {"wood", Wood::create, ePhysicsObjectObstacle, 10.f, {74.2f, 90.f}, 20.f, 7, 9, "crash_wood.wav", true},
    {"hay", Hay::create, ePhysicsObjectObstacle, 10.f, {74.2f, 90.f}, 20.f, 13, 15, "crash_hay.wav", true},
    {"stone", Stone::create, ePhysicsObjectObstacle, 10.f, {74.2f, 90.f}, 20.f, 3, 4, "crash_wall.wav", true},
    {"plank", WoodenFloor::create, ePhysicsObjectObstacle, 10.f, {98.f, 23.4f}, 10.f, 2, 2, "", true},
    {"jumper", Jumper::create, ePhysicsObjectJumper, 60.f, {98.f, 72.f}, 80.f, 3, 3, "crash_wall.wav", false},
    {"shelter", Shelter::create, ePhysicsObjectShelter, -20.f, {182.f, 225.f}, 20.f, 20, 20, "", false},
    {"gift", Gift::create, ePhysicsObjectGift, 10.f, {63.f, 36.f}, 20.f, 10, 10, "daily_word.wav", false},
};

TEST_F(ObstacleTest, EveryKindStandsWhereItsCreatorSaysAndBreaksInItsOwnWay)
{
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // Clears the log so that the sound counts below belong to this kind alone.
        audio().clearCalls();
        const int countedBefore = run()->mObstacleCount;
        Obstacle* obstacle = place(kind.create(run(), 400.f, kGround));
        ASSERT_NE(obstacle, nullptr);
        obstacle->retain();
        EXPECT_EQ(obstacle->getPhysicsObjectType(), kind.type);
        // The x given is the left edge, so the centre lies half a width further right: a box
        // created at 400 stands at 453. The y differs by kind, from 20 px below the value given to
        // 60 px above it.
        EXPECT_EQ(obstacle->getPosition(), Vec2(400.f + obstacle->getHalfWidth(), kGround + kind.rise));
        EXPECT_EQ(obstacle->getSprite()->getPosition(), obstacle->getPosition());
        EXPECT_EQ(run()->mObstacleCount, countedBefore + (kind.counted ? 1 : 0));
        // For a box this is 127 + 50 - 20 = 157, that is 40 px above the ground line.
        EXPECT_FLOAT_EQ(obstacle->getGroundPosY(),
                        obstacle->getPositionY() + obstacle->getHalfHeight() - kind.groundAboveTop);
        const int parts = obstacle->getNumberOfExplodeParts();
        // A negative number of parts is read as 20, so the shelter's range of 20 to 20 also
        // accepts a kind that names no number of its own.
        EXPECT_GE(parts < 0 ? 20 : parts, kind.minParts);
        EXPECT_LE(parts < 0 ? 20 : parts, kind.maxParts);
        frames(1);
        EXPECT_NEAR(bodySize(obstacle->getBody()).x, kind.body.x, 0.01f);
        EXPECT_NEAR(bodySize(obstacle->getBody()).y, kind.body.y, 0.01f);

        const int particlesBefore = particles();
        obstacle->hitDestory();
        frames(1);
        EXPECT_GE(particles(), particlesBefore + 1);
        if (*kind.sound) {
            EXPECT_EQ(plays(kind.sound), 1u);
        }
        // Counts every effect, so a second sound under another name is noticed as well, and so is
        // any sound from a silent kind.
        const std::size_t allSounds = audio().countCalls("playEffect");
        EXPECT_EQ(allSounds, *kind.sound ? 1u : 0u);
        frames(12);
        EXPECT_TRUE(isGone(obstacle));
        EXPECT_EQ(obstacle->getSprite(), nullptr);
        // The test's reference is given up before the counter is compared, so the number is read
        // with the obstacle really gone.
        obstacle->release();
        frames(1);
        EXPECT_EQ(run()->mObstacleCount, countedBefore);
    }
}

TEST_F(ObstacleTest, ObstaclesLeaveAtTheFirstCheckAfterTheirRightEdgePassesThirtyPixelsLeft)
{
    struct Case {
        float rightEdge;
        bool removed;
    };
    for (const Case& c : {Case{-31.f, true}, Case{-29.f, false}}) {
        SCOPED_TRACE(c.rightEdge);
        // The x is worked back from the right edge: for -31 the box is created at -137 and the
        // trampoline, 140 wide, at -171. The two edges tested lie 1 px either side of the limit of
        // -30.
        Box* box = place(Box::create(run(), c.rightEdge - kBlockWidth, kGround));
        Jumper* jumper = place(Jumper::create(run(), c.rightEdge - 140.f, kGround + 300.f));
        box->retain();
        jumper->retain();
        // 20 frames are 0.33 s and the 14 below make it 0.57 s, so exactly one half-second check
        // falls between the two readings.
        frames(20);
        EXPECT_NE(box->getParent(), nullptr) << "not before the first 0.5 s check";
        frames(14);
        EXPECT_EQ(box->getParent() == nullptr, c.removed);
        EXPECT_EQ(jumper->getParent() == nullptr, c.removed);
        EXPECT_EQ(box->getSprite() == nullptr, c.removed);
        // In the -29 round both are still in the layer and have to be cleared away before the
        // references are dropped.
        box->destroy(true);
        jumper->destroy(true);
        box->release();
        jumper->release();
    }
}

// The overlaps the world reports as touching, by the types of the two owners.
std::vector<std::pair<int, int>> touchingTypes(b2World* world)
{
    std::vector<std::pair<int, int>> pairs;
    for (b2Contact* contact = world->GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D also lists contacts whose bounding boxes overlap while the shapes do not touch;
        // those are left out.
        if (!contact->IsTouching()) continue;
        const PhysicsObject* a = PhysicsObject::fromBody(contact->GetFixtureA()->GetBody());
        const PhysicsObject* b = PhysicsObject::fromBody(contact->GetFixtureB()->GetBody());
        // A body without an owner is skipped. Which of the two comes first is up to the world, so
        // callers must test both orders.
        if (a && b) pairs.emplace_back(a->getPhysicsObjectType(), b->getPhysicsObjectType());
    }
    return pairs;
}

// Debris is left out on purpose of the count: it has to meet the block above it for a stack to
// fall.
bool isItem(int type)
{
    return type == ePhysicsObjectObstacle || type == ePhysicsObjectCage || type == ePhysicsObjectJumper ||
           type == ePhysicsObjectWindmill || type == ePhysicsObjectShelter || type == ePhysicsObjectGift;
}

TEST_F(ObstacleTest, ObstaclesNeverMeetEachOtherAndDebrisNeverMeetsTheCow)
{
    // One of every kind heaped in one place, and debris right over the cow.
    std::vector<Obstacle*> heap;
    for (const KindCase& kind : kKinds)
        heap.push_back(place(kind.create(run(), 700.f, kGround)));
    // A second box 10 px beside the first, so two obstacles of the same kind overlap as well.
    heap.push_back(place(Box::create(run(), 710.f, kGround)));
    heap.push_back(place(Cage::create(run(), 700.f, kGround, nullptr)));
    place(Windmill::create(run(), 600.f, kGround));
    place(ObstacleDestroyed::create(run(), cow()->getPositionX(), cow()->getPositionY()));
    // Drops the events of the set-up, so that the check at the end sees what these 30 frames
    // caused.
    runtest::events().clear();
    frames(30);
    // The heap lies within the windmill's sensors and the debris on the cow's bodies, yet the
    // world reports none of these overlaps.
    int itemPairs = 0, debrisOnCow = 0;
    for (const auto& [a, b] : touchingTypes(run()->getPhysicsWorld())) {
        itemPairs += isItem(a) && isItem(b) ? 1 : 0;
        debrisOnCow += (a == ePhysicsObjectObstacleDestroyed && b == ePhysicsObjectPlayer) ||
                               (b == ePhysicsObjectObstacleDestroyed && a == ePhysicsObjectPlayer)
                           ? 1
                           : 0;
    }
    EXPECT_EQ(itemPairs, 0);
    EXPECT_EQ(debrisOnCow, 0);
    for (Obstacle* obstacle : heap) {
        ASSERT_NE(obstacle, nullptr);
        EXPECT_FALSE(obstacle->isFalling());
        EXPECT_FALSE(obstacle->isDestroyed());
    }
    // rfind with position 0 matches at the start of the text only, so this asks whether an event
    // begins with the cow's prefix.
    for (const std::string& event : runtest::events())
        EXPECT_EQ(event.rfind("cow:", 0), std::string::npos) << event;
}

TEST_F(ObstacleTest, ShelterDrawsOverTheRunnersAndReportsOnceWhenItComesWithinTheView)
{
    Shelter* shelter = place(Shelter::create(run(), 900.f, kGround));
    ASSERT_NE(shelter, nullptr);
    shelter->retain();
    EXPECT_EQ(shelter->getSprite()->getParent(), run()->mItemsTopLayer);
    EXPECT_EQ(shelter->getSprite()->getPosition(), shelter->getPosition());
    EXPECT_EQ(run()->mObstacleCount, 0) << "shelters are not counted";
    // Its position setter leaves the picture to the layer it is in.
    shelter->setPosition(Vec2(1200.f, 97.f));
    EXPECT_EQ(shelter->getSprite()->getPosition(), Vec2(900.f + 130.f, 97.f));
    shelter->setPosition(Vec2(900.f + 130.f, 97.f));

    // 40 frames are 0.67 s and include a half-second check, so the empty list shows that the check
    // ran and turned the shelter down.
    frames(40);
    EXPECT_TRUE(run()->nearShelters.empty()) << "its left edge is 900 px in";
    run()->mScrolling = true;
    // 101 px at 320 px/s, then the next 0.5 s check.
    advance(0.32f + 0.5f);
    ASSERT_EQ(run()->nearShelters.size(), 1u);
    EXPECT_EQ(run()->nearShelters[0], shelter);
    // Four more checks pass while the shelter is still in view: after 2.82 s it has moved some 902
    // px, so its right edge is near 258. It must not be reported again.
    advance(2.f);
    EXPECT_EQ(run()->nearShelters.size(), 1u);
    EXPECT_TRUE(shelter->isNearByReported());

    // The shelter is read after its removal, which the reference taken above allows. The clearing
    // report has to arrive within this call, as no frame is run in between.
    shelter->destroy(true);
    EXPECT_EQ(run()->clearedShelters, std::vector<Shelter*>{shelter});
    EXPECT_EQ(shelter->getSprite(), nullptr);
    shelter->release();
}

TEST_F(ObstacleTest, ShelterFadesToSeeThroughFromJustBeforeTheCowUntilItHasPassed)
{
    const float cowX = cow()->getPositionX();
    Shelter* shelter = place(Shelter::create(run(), cowX + 600.f, kGround));
    ASSERT_NE(shelter, nullptr);
    frames(30);
    EXPECT_EQ(shelter->getSprite()->getOpacity(), 255) << "far ahead of the cow it is a solid barn";

    // Its left edge within reach ahead of the cow: the barn fades within a quarter second.
    shelter->setPosition(
        Vec2(cowX + Shelter::kSeeThroughAhead - 10.f + shelter->getHalfWidth(), kGround - 20.f));
    shelter->getSprite()->setPosition(shelter->getPosition());
    // 4 frames are 0.07 s, in the middle of the fade, so the opacity must lie strictly between its
    // two ends. With the 12 frames that follow it is 0.27 s, past the quarter second.
    frames(4);
    const int fading = shelter->getSprite()->getOpacity();
    EXPECT_LT(fading, 255);
    EXPECT_GT(fading, static_cast<int>(Shelter::kSeeThroughOpacity));
    frames(12);
    EXPECT_EQ(shelter->getSprite()->getOpacity(), static_cast<int>(Shelter::kSeeThroughOpacity));

    // Over the cow, and behind it, it stays see-through.
    shelter->setPosition(Vec2(cowX - 100.f, kGround - 20.f));
    shelter->getSprite()->setPosition(shelter->getPosition());
    frames(20);
    EXPECT_EQ(shelter->getSprite()->getOpacity(), static_cast<int>(Shelter::kSeeThroughOpacity));
}

TEST_F(ObstacleTest, ShelterThatScrollsAwayUnseenIsNeverOffered)
{
    // The right edge is at -400 + 260 = -140, already past the limit, so the first check removes
    // it. 31 frames are 0.52 s and hold that check. The clearing report comes even though the
    // shelter was not offered before.
    Shelter* shelter = place(Shelter::create(run(), -400.f, kGround));
    shelter->retain();
    frames(31);
    EXPECT_TRUE(run()->nearShelters.empty());
    EXPECT_EQ(run()->clearedShelters, std::vector<Shelter*>{shelter});
    shelter->release();
}

TEST_F(ObstacleTest, TrampolineSensorSitsBelowItsNodeAndItsBoardGivesWhenLandedOn)
{
    Jumper* jumper = place(Jumper::create(run(), 500.f, kGround));
    EXPECT_EQ(run()->mObstacleCount, 0) << "trampolines are not counted";
    EXPECT_FLOAT_EQ(jumper->getHeight(), 80.f);
    frames(1);
    // The node stands at 570, 177, half of 140 to the right and 60 px up, while the sensor's
    // centre is 60 px lower, on the ground line.
    EXPECT_NEAR(bodyCentre(jumper->getBody()).x, 570.f, 0.01f);
    EXPECT_NEAR(bodyCentre(jumper->getBody()).y, kGround, 0.01f);

    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Landing sets the board moving, so after 3 frames another picture than the resting one must
    // show. The second landing comes while that may still be going on, and 12 frames later the
    // board has to be back at rest.
    jumper->touchedPlayerGround();
    frames(3);
    EXPECT_FALSE(jumper->getSprite()->isFrameDisplayed(cache->spriteFrameByName("trampoline_01.png")));
    jumper->touchedPlayerGround();
    frames(12);
    EXPECT_TRUE(jumper->getSprite()->isFrameDisplayed(cache->spriteFrameByName("trampoline_01.png")))
        << "the board comes to rest";
}

TEST_F(ObstacleTest, TrampolineKnockedOffAStackLandsHigherAndBurstsBelowItsPicture)
{
    Box* box = place(Box::create(run(), 500.f, kGround));
    // 483 + 70 is 553, the centre of the box below, so the trampoline stands in the middle of it
    // and the box's debris reaches it.
    Jumper* jumper = place(Jumper::create(run(), 483.f, kGround + kBlockHeight));
    jumper->retain();
    box->hitDestory();
    float landedAt = 0.f;
    // Stops at the first frame that finds it destroyed, or after 3 s, in which case landedAt stays
    // 0 and the check below fails.
    for (int frame = 0; frame < 180 && landedAt == 0.f; ++frame) {
        frames(1);
        if (jumper->isDestroyed()) landedAt = jumper->getPositionY();
    }
    EXPECT_TRUE(jumper->isFalling());
    // 157 is 40 px above the ground line, half of the trampoline's height of 80. The burst is then
    // placed those 40 px lower, at 117.
    EXPECT_EQ(landedAt, 157.f);
    // One burst is the box's and one the trampoline's; the last child of the layer is the later of
    // them.
    ASSERT_GE(particles(), 2);
    const engine::Node* burst = run()->mParticleLayer->getChildren().back();
    EXPECT_EQ(burst->getPosition(), Vec2(jumper->getPositionX(), 157.f - 40.f));
    jumper->release();
}

TEST_F(ObstacleTest, RunCountsLiveObstaclesAndCoinsThroughBreakingFallingAndLeaving)
{
    // Compares the run's own counters with a fresh count over its layers, so a missed or doubled
    // change shows up at the step where it happens.
    auto check = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(run()->mObstacleCount, liveOfType(ePhysicsObjectObstacle));
        EXPECT_EQ(run()->mCoinCount, liveOfType(ePhysicsObjectCoin));
    };
    // These stones are not retained, so they are really freed when they leave and the counter is
    // tested under the conditions of play. stack[0] is used below while it is still in the layer,
    // and the others are not touched again.
    std::vector<Stone*> stack = stoneStack(500.f, 3, false);
    place(Hay::create(run(), 700.f, kGround));
    place(Wood::create(run(), -250.f, kGround));
    place(WoodenFloor::create(run(), 900.f, 165.f));
    place(Gift::create(run(), 1000.f, kGround));
    place(Jumper::create(run(), 1100.f, kGround));
    check("created");
    // Three stones, the hay, the wood and the plank. The gift and the trampoline are not in this
    // counter.
    EXPECT_EQ(run()->mObstacleCount, 6);
    frames(1);

    stack[0]->hitDestory();
    for (int frame = 0; frame < 200; ++frame) {
        frames(1);
        check("while the stack falls");
    }
    // The hay and the plank remain. The wood, created at -250, has its right edge at -144 and goes
    // at the first check.
    EXPECT_EQ(run()->mObstacleCount, 2) << "the stack and the block off the left edge are gone";

    // Walks a copy of the child list, because destroy(true) takes objects out of the layer during
    // the loop.
    for (engine::Node* child : std::vector<engine::Node*>(items()->getChildren()))
        if (auto* object = dynamic_cast<PhysicsObject*>(child)) object->destroy(true);
    frames(1);
    check("all destroyed");
    EXPECT_EQ(run()->mObstacleCount, 0);
}

} // namespace
