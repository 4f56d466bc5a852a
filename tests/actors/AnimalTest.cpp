/*
 * Puts caged, freed and rescued animals into a game scene stepped frame by frame, and checks their
 * pictures, sounds, bodies, layers, herd places and dealings with shelters. SetUp registers the
 * pictures, gives the shared sound player a clock of its own and starts an AnimalRun, which notes
 * the animals reported as saved; the tests reach it through mRun. Many tests put a duck in a cage,
 * break the cage and let time run until the duck has jumped out and walked to its herd place,
 * because an animal in a cage or in the air takes no shelter.
 */
#include "Classes/actors/Animal.h"

#include "Classes/actors/AnimalKinds.h"
#include "Classes/actors/Enemy.h"
#include "Classes/kit/ParticleRescue.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"
#include "Classes/level/Cage.h"
#include "Classes/level/Shelter.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/run/RunTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using engine::Vec2;

namespace {

// A power of two is exact in a float, so adding up steps brings no rounding: 64 of them are
// exactly one second.
constexpr float kFrame = 1.f / 64.f;

// What one kind of animal is expected to have. The prefix leads to the picture names (duck gives
// duck_idle_01.png), and legStride divided by the run speed gives the time each running picture is
// shown, never less than minDelay.
struct Kind {
    const char* name;
    std::function<Animal*(GameInterface*, float, float, float)> create;
    int type;
    const char* prefix;
    int runFrames;
    float width;
    const char* sound;
    float legStride;
    float minDelay;
};

// The same table feeds the picture setup and the test of each kind, so a new row gets its frames
// registered with the run length the test then expects. The lambdas give every kind's own create
// one common signature.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> table = {
        {"calf",
         [](GameInterface* g, float s, float x, float y) -> Animal* { return Calf::create(g, s, x, y); },
         eAnimalCalf, "littlecow", 13, 100.f, "calf.ogg", 5.5f, 1.f / 70.f},
        {"chicken",
         [](GameInterface* g, float s, float x, float y) -> Animal* { return Chicken::create(g, s, x, y); },
         eAnimalChicken, "chicken", 13, 84.f, "rooster.ogg", 7.5f, 1.f / 70.f},
        {"duck",
         [](GameInterface* g, float s, float x, float y) -> Animal* { return Duck::create(g, s, x, y); },
         eAnimalDuck, "duck", 12, 88.f, "duck.ogg", 7.5f, 1.f / 70.f},
        {"nibbet",
         [](GameInterface* g, float s, float x, float y) -> Animal* { return Nibbet::create(g, s, x, y); },
         eAnimalSquirrel, "nibbet", 8, 104.f, "nibbet.ogg", 10.5f, 1.f / 70.f},
        {"pig",
         [](GameInterface* g, float s, float x, float y) -> Animal* { return Pig::create(g, s, x, y); },
         eAnimalPig, "pig", 9, 100.f, "pig.ogg", 6.5f, 0.01f},
        {"sheep",
         [](GameInterface* g, float s, float x, float y) -> Animal* { return Sheep::create(g, s, x, y); },
         eAnimalSheep, "sheep", 13, 104.f, "lamb.ogg", 7.5f, 1.f / 70.f},
    };
    return table;
}

// The animals' pictures at the drawings' sizes: 100 tall, feet on the bottom edge.
void addAnimalFrames()
{
    for (const Kind& kind : kinds()) {
        const std::string prefix = kind.prefix;
        for (int n = 1; n <= 2; ++n)
            runtest::addFrame(Utils::getFrameName(prefix + "_idle_", n), kind.width, 100.f);
        for (int n = 1; n <= kind.runFrames; ++n)
            runtest::addFrame(Utils::getFrameName(prefix + "_run_", n), kind.width, 100.f);
    }
    runtest::addFrame("shadow.png", 120.f, 28.f);
    runtest::addFrame("confeti.png", 32.f, 32.f);
    runtest::addFrame("shelter.png", 260.f, 250.f);
}

// A frame on the item batch's own texture, for the pictures that go into that batch.
void addItemFrame(engine::SpriteBatchNode* batch, const std::string& name, float width, float height)
{
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(batch->getTexture(), engine::Rect(0.f, 0.f, width, height));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

// The run, writing down the animals it is told were saved.
class AnimalRun : public runtest::TestRun {
public:
    AnimalRun() : TestRun(true) {}

    // Returns nullptr when init fails; the run is then deleted by hand, as it has not been given
    // to an autorelease pool yet.
    static AnimalRun* start()
    {
        auto* run = new AnimalRun();
        if (!run->init()) {
            delete run;
            return nullptr;
        }
        run->autorelease();
        engine::Director::getInstance()->runWithScene(sceneWithRun(run));
        // Takes what the first frame autoreleases and lets it go on return. The run was
        // autoreleased before this pool existed, so it does not go with it. The frame lasts zero
        // seconds, so no game time passes before the test's own steps.
        engine::ScopedAutoreleasePool framePool;
        engine::Director::getInstance()->mainLoop(0.f);
        return run;
    }

    void animalWasSaved(PlayerInterface* animal) override
    {
        // Each call is noted, repeats included, which is how the tests can tell one rescue from
        // two. The list does not retain the animals, so a test that looks at one afterwards holds
        // a reference of its own.
        saved.push_back(animal);
        TestRun::animalWasSaved(animal);
    }

protected:
    // The farmer stays away: his tractor would smash the test's items too.
    void addEnemy() override
    {
        GameScene::addEnemy();
        // The enemy is still created and stays in the run, only asleep; the check covers a run
        // that made none.
        if (mEnemy) mEnemy->sleep();
    }

public:
    bool isRegistered(PlayerInterface* runner) const
    {
        // Only the address is compared and the runner itself is not touched, so the tests can ask
        // about one that has just been destroyed.
        return std::find(mPlayers.begin(), mPlayers.end(), runner) != mPlayers.end();
    }

    std::vector<PlayerInterface*> saved;
};

class AnimalTest : public runtest::RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        addAnimalFrames();
        // Every reading is one second later than the last, and the static counter carries on from
        // test to test: 2100000000, 2100000001 and so on. How often a sound is played therefore
        // does not depend on how fast the tests run.
        SoundPlayer::sharedSoundPlayer()->setClock([](engine::TimeOfDay& now) {
            static long plays = 0;
            now.seconds = 2100000000L + plays++;
            now.microseconds = 0;
            return true;
        });
        mRun = AnimalRun::start();
        ASSERT_NE(mRun, nullptr);
        mRun->mScrolling = false; // things stay where the test puts them
        // These two are cut from the item batch's texture, which exists only once the run has
        // started, so they cannot be registered with the others above.
        addItemFrame(mRun->getBatchNodeItems(), "cage1.png", 110.f, 120.f);
        addItemFrame(mRun->getBatchNodeItems(), "cage_part.png", 32.f, 32.f);
        runtest::addFrame("hay_part.png", 32.f, 32.f);
    }
    void TearDown() override
    {
        // The sound player is shared by the whole process; left in place, this clock would still
        // be there for the tests that follow.
        SoundPlayer::sharedSoundPlayer()->setClock(nullptr);
        RunTest::TearDown();
    }

    void seconds(float s) { advance(s, kFrame); }
    // Counts every playEffect call recorded since the last clearCalls, so a test that wants only
    // its own sounds clears the record first.
    int timesPlayed(const std::string& file)
    {
        int n = 0;
        for (const auto& call : audio().callsNamed("playEffect"))
            n += call.args.at(0) == file ? 1 : 0;
        return n;
    }
    // A duck in a cage standing on the ground at x, in the items layer.
    Cage* cagedDuck(float x, Duck** duck = nullptr)
    {
        // The duck is created at 0, 0 without a parent; handing it to the cage is what brings it
        // into the items bottom layer.
        Duck* animal = Duck::create(mRun, 320.f, 0.f, 0.f);
        Cage* cage = Cage::create(mRun, x, 117.f, animal);
        mRun->getItemsLayer()->addChild(cage);
        if (duck) *duck = animal;
        return cage;
    }
    // A duck out of its cage and standing at its place in the herd.
    Duck* freeDuck(float x = 300.f)
    {
        Duck* duck = nullptr;
        // Six seconds cover the jump and the walk to the herd place. The duck comes back without a
        // reference for the caller, so a test in which it may be saved or destroyed retains it
        // before reading it again.
        cagedDuck(x, &duck)->hitDestory();
        seconds(6.f);
        return duck;
    }
    // x is the shelter's left side. With the 260 wide picture its centre is at x + 130, so
    // shelterAt(600) has its centre at 730.
    Shelter* shelterAt(float x)
    {
        Shelter* shelter = Shelter::create(mRun, x, 117.f);
        mRun->getItemsLayer()->addChild(shelter);
        return shelter;
    }

    AnimalRun* mRun = nullptr;
};

} // namespace

TEST_F(AnimalTest, EachKindHasItsPicturesNumberSoundAndLegSpeed)
{
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Animal* animal = kind.create(mRun, 320.f, 0.f, 0.f);
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(animal->getAnimalType(), kind.type);
        EXPECT_EQ(animal->getDefaultSpriteFrameName(), std::string(kind.prefix) + "_idle_01.png");
        EXPECT_EQ(animal->getDefaultIdleFrameName(), std::string(kind.prefix) + "_idle_");
        EXPECT_EQ(animal->getSprite()->getContentSize(), engine::Size(kind.width, 100.f));
        ASSERT_EQ(animal->getRunAnimationInUse()->getFrames().size(),
                  static_cast<std::size_t>(kind.runFrames));
        EXPECT_EQ(animal->getPhysicsObjectType(), ePhysicsObjectNone);
        EXPECT_TRUE(animal->isInCage());

        // Frame delay = stride / speed, at least the kind's floor; 1 when standing still.
        const struct {
            float speed;
            float delay;
        } speeds[] = {{320.f, std::max(kind.legStride / 320.f, kind.minDelay)},
                      {544.f, std::max(kind.legStride / 544.f, kind.minDelay)},
                      {5000.f, kind.minDelay},
                      {0.f, 1.f}};
        // For the duck, 7.5 / 320 is about 0.0234 s a picture. At 544 it would be 0.0138, under
        // the floor of 1/70 (0.0143), so the floor holds. Speed 0 gives 1 and never a division by
        // zero.
        for (const auto& s : speeds) {
            animal->updateSpeed(s.speed);
            EXPECT_FLOAT_EQ(animal->getRunAnimationInUse()->getDelayPerUnit(), s.delay)
                << "speed " << s.speed;
            auto* loop = static_cast<engine::RepeatForever*>(animal->getRunAction());
            // A new delay has to reach the loop that is running, not just the animation: the
            // duck's 12 pictures at speed 320 make a round of 12 x 0.0234375 = 0.28125 s.
            EXPECT_FLOAT_EQ(loop->getInnerAction()->getDuration(),
                            static_cast<float>(kind.runFrames) * s.delay);
            EXPECT_EQ(animal->getSpeed(), s.speed);
        }

        audio().clearCalls();
        animal->playBreakoutSound();
        EXPECT_EQ(timesPlayed(kind.sound), 1);
        animal->destroy(true);
    }
}

TEST_F(AnimalTest, NewAnimalStandsOnItsFeetRegisteredWithAHiddenShadowAndARunnerBody)
{
    Duck* duck = Duck::create(mRun, 320.f, 100.f, 117.f);
    mRun->getItemsLayer()->addChild(duck);
    // create takes the height of the feet and the node keeps its centre: 117 + 100 / 2 = 167.
    EXPECT_EQ(duck->getPosition(), Vec2(100.f, 167.f));
    EXPECT_EQ(duck->getHalfHeight(), 50.f);
    EXPECT_TRUE(mRun->isRegistered(duck));
    EXPECT_GE(duck->getShelterYOffset(), -10.f);
    EXPECT_LE(duck->getShelterYOffset(), 5.f);

    engine::Sprite* shadow = duck->getShadow();
    EXPECT_EQ(shadow->getParent(), mRun->getShadowLayer());
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_EQ(shadow->getOpacity(), 20);
    EXPECT_EQ(shadow->getScaleX(), 0.5f);
    EXPECT_EQ(shadow->getScaleY(), 0.7f);
    // The shadow lies 10 left of and 40 below the centre: 100 - 10 and 167 - 40.
    EXPECT_EQ(shadow->getPosition(), Vec2(90.f, 127.f));

    b2Body* body = duck->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(PhysicsObject::fromBody(body), duck);
    const b2Fixture* fixture = body->GetFixtureList();
    EXPECT_TRUE(fixture->IsSensor());
    EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0001);
    // The mask lets through the categories 0x0002 and 0x0004 alone. Runners are 0x0001 themselves,
    // so they are outside each other's mask.
    EXPECT_EQ(fixture->GetFilterData().maskBits, 0x0006);
    const auto* box = static_cast<const b2PolygonShape*>(fixture->GetShape());
    // Vertices 0 and 2 are opposite corners, so their difference is the full size: 1.875 by 1.5625
    // metres, which at 32 pixels a metre is 60 by 50.
    EXPECT_NEAR(box->m_vertices[2].x - box->m_vertices[0].x, 2 * 0.9375f, 1e-5f);
    EXPECT_NEAR(box->m_vertices[2].y - box->m_vertices[0].y, 2 * 0.78125f, 1e-5f);
    // The body sits 20 right of and 5 below the animal.
    duck->updateBodyPosition(body);
    EXPECT_NEAR(body->GetPosition().x * 32.f, 120.f, 1e-3f);
    EXPECT_NEAR(body->GetPosition().y * 32.f, 162.f, 1e-3f);

    // The world holds other bodies as well, so the test compares the count before and after
    // instead of expecting none.
    const int bodies = mRun->getPhysicsWorld()->GetBodyCount();
    duck->destroy(true);
    EXPECT_FALSE(mRun->isRegistered(duck));
    EXPECT_EQ(mRun->getPhysicsWorld()->GetBodyCount(), bodies - 1);
}

TEST_F(AnimalTest, CagedAnimalIdlesAndTakesNoRunCommands)
{
    Duck* duck = nullptr;
    Cage* cage = cagedDuck(200.f, &duck);
    EXPECT_EQ(cage->getAnimal(), duck);
    EXPECT_EQ(duck->getParent(), mRun->getItemsBottomLayer());
    EXPECT_TRUE(duck->isInCage());
    EXPECT_EQ(duck->getSprite()->numberOfRunningActions(), 1u);
    // Both commands must be ignored behind bars: neither the idle flag nor the pictures may
    // change.
    duck->idleAnimation();
    duck->runningAnimation();
    EXPECT_FALSE(duck->isIdle());
    // Still the idle loop: after a while its pictures are the idle ones only.
    for (int i = 0; i < 100; ++i) {
        step(kFrame);
        engine::SpriteFrame* shown = duck->getSprite()->displayFrame();
        const engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        // Pictures are told apart by their textures, so the idle and running frames must not share
        // one.
        const bool idlePicture =
            shown->getTexture() == cache->spriteFrameByName("duck_idle_01.png")->getTexture() ||
            shown->getTexture() == cache->spriteFrameByName("duck_idle_02.png")->getTexture();
        ASSERT_TRUE(idlePicture) << "frame " << i;
    }
}

TEST_F(AnimalTest, BreakingTheCageFreesItsAnimalIntoTheHerdOnce)
{
    Duck* duck = nullptr;
    Cage* cage = cagedDuck(300.f, &duck);
    // This reference keeps the duck readable while it changes layers; the release at the end of
    // the test pairs with it.
    duck->retain();
    // The duck moves from one layer to another, and positions inside two layers cannot be
    // compared, so both are taken in world coordinates.
    const Vec2 onScreen = duck->getParent()->convertToWorldSpace(duck->getPosition());
    cage->hitDestory();
    step(kFrame);
    ASSERT_FALSE(duck->isInCage());
    EXPECT_EQ(cage->getAnimal(), nullptr);
    EXPECT_EQ(duck->getParent(), mRun->getHerdLayer());
    EXPECT_TRUE(duck->getShadow()->isVisible());
    EXPECT_TRUE(duck->isJumping());
    EXPECT_EQ(timesPlayed("duck.ogg"), 1);
    // It jumped from where the cage was.
    const Vec2 now = duck->getParent()->convertToWorldSpace(duck->getPosition());
    // The duck has already been moving for a frame, hence the 10 pixels of room.
    EXPECT_NEAR(now.x, onScreen.x, 10.f);
    EXPECT_NEAR(now.y, onScreen.y, 10.f);

    // In the air its shadow stays on the ground of its herd place.
    step(kFrame);
    // The shadow follows the duck sideways, but its height comes from the herd place and not from
    // the duck's own y, or it would rise with the jump.
    EXPECT_EQ(duck->getShadow()->getPosition(), Vec2(duck->getPositionX() - 10.f, duck->getHerdY() - 40.f));

    // Breaking out a second time must do nothing, so the sound count stays at one.
    duck->breakOut();
    EXPECT_EQ(timesPlayed("duck.ogg"), 1);

    // Up and down again, then along to its place in the herd.
    seconds(6.f);
    EXPECT_FALSE(duck->isJumping());
    EXPECT_NEAR(duck->getPositionX(), duck->getHerdX(), 1e-3f);
    EXPECT_NEAR(duck->getPositionY(), duck->getHerdY(), 1e-3f);
    EXPECT_TRUE(mRun->isRegistered(duck));
    duck->release();
}

TEST_F(AnimalTest, HerdPlacesStayInTheirBandsForAnySeed)
{
    for (long seed = 1; seed <= 40; ++seed) {
        // A fixed seed makes the places repeatable, and the messages name it, so a failure can be
        // run again by itself.
        srand48(seed);
        Duck* duck = nullptr;
        cagedDuck(300.f, &duck)->hitDestory();
        step(kFrame);
        ASSERT_FALSE(duck->isInCage());
        EXPECT_GE(duck->getHerdX(), 1.f) << "seed " << seed;
        EXPECT_LT(duck->getHerdX(), 251.f) << "seed " << seed;
        // The herd place is that of the centre. With half the height being 50, feet from 9.5 up to
        // 54.5 mean a herd y from 59.5 up to 104.5.
        const float feet = duck->getHerdY() - duck->getHalfHeight();
        EXPECT_GE(feet, 9.5f) << "seed " << seed;
        EXPECT_LT(feet, 54.5f) << "seed " << seed;
        duck->destroy(true);
    }
}

TEST_F(AnimalTest, FreedAnimalsAreDrawnLowerFeetInFront)
{
    for (long seed : {3L, 8L, 13L, 21L}) {
        srand48(seed);
        std::vector<Duck*> ducks(3, nullptr);
        // The ducks are freed one after another with a frame between, so each later one has to
        // find its depth among those already in the herd, whatever order their feet come in.
        for (std::size_t i = 0; i < ducks.size(); ++i) {
            cagedDuck(200.f + 150.f * static_cast<float>(i), &ducks[i])->hitDestory();
            step(kFrame);
        }
        std::vector<Duck*> byFeet = ducks;
        // Highest feet first, which is farthest back. Feet at 50, 30 and 12 would get the orders
        // 1, 2 and 3, and the highest order is drawn last, over the others.
        std::sort(byFeet.begin(), byFeet.end(), [](const Duck* a, const Duck* b) {
            return a->getHerdY() - a->getHalfHeight() > b->getHerdY() - b->getHalfHeight();
        });
        for (std::size_t i = 0; i < byFeet.size(); ++i)
            EXPECT_EQ(byFeet[i]->getZOrder(), static_cast<int>(i) + 1) << "seed " << seed;
        // The herd has to be empty again, or the next seed's ducks would not be numbered from 1.
        for (Duck* duck : ducks)
            duck->destroy(true);
    }
}

TEST_F(AnimalTest, AnimalStoppedInTheAirStaysWhereItLands)
{
    Duck* duck = nullptr;
    cagedDuck(300.f, &duck)->hitDestory();
    step(kFrame);
    ASSERT_TRUE(duck->isJumping());
    // The command arrives in mid-air. The duck counts as idle at once and still comes down, but
    // the walk to its herd place that would follow the landing is dropped.
    duck->idleAnimation();
    EXPECT_TRUE(duck->isIdle());
    seconds(1.f);
    const Vec2 landed = duck->getPosition();
    EXPECT_NEAR(landed.y, duck->getHerdY(), 1e-3f);
    // Long enough for the walk to have shown itself, had it not been dropped.
    seconds(5.f);
    EXPECT_EQ(duck->getPosition(), landed);
    EXPECT_NE(landed.x, duck->getHerdX());
    EXPECT_EQ(duck->getShelter(), nullptr);
}

TEST_F(AnimalTest, AnimalWalksIntoTheShelterAndIsSavedOnce)
{
    Duck* duck = freeDuck();
    duck->retain();
    Shelter* shelter = shelterAt(600.f); // centre at 730
    duck->escapeToShelter(shelter);
    ASSERT_EQ(duck->getShelter(), shelter);
    const float startX = duck->getPositionX();
    // One duck width, 88, left of the centre gives 642. From x 200 that is 4.42 s at 100 pixels a
    // second; the loop below allows a second more, so a rescue that fails to come ends it and does
    // not hang the test.
    const float targetX = 730.f - 88.f;

    seconds(1.f);
    EXPECT_NEAR(duck->getPositionX(), startX + 100.f, 1e-2f);
    // It has climbed (or stepped down) to the shelter's floor, less than 50 px away.
    EXPECT_NEAR(duck->getPositionY(), 97.f + duck->getShelterYOffset(), 1e-3f);
    // Herd places lie left of 251, so after 100 pixels the duck is still left of 351, well short
    // of 642.
    ASSERT_TRUE(mRun->saved.empty());

    // Saved on the frame it reaches the shelter's left edge.
    for (float t = 0.f; t < (targetX - startX) / 100.f + 1.f && mRun->saved.empty(); t += kFrame)
        step(kFrame);
    ASSERT_EQ(mRun->saved.size(), 1u);
    EXPECT_EQ(mRun->saved[0], duck);
    // The run has let the duck go by now; the reference taken at the start is what allows these
    // checks.
    EXPECT_EQ(duck->getParent(), nullptr);
    EXPECT_FALSE(mRun->isRegistered(duck));
    EXPECT_EQ(duck->getBody(), nullptr);
    EXPECT_EQ(timesPlayed("free_animal.ogg"), 1);
    bool confetti = false;
    // The run gives no handle to the confetti, so it is looked for by type among the top layer's
    // children.
    for (engine::Node* child : mRun->getItemsTopLayer()->getChildren())
        confetti = confetti || dynamic_cast<ParticleRescue*>(child) != nullptr;
    EXPECT_TRUE(confetti);

    // Time after the rescue, in which a walk or a check still going on would report the duck
    // again.
    seconds(2.f);
    EXPECT_EQ(mRun->saved.size(), 1u);
    duck->release();
}

TEST_F(AnimalTest, AnimalExactlyAtTheShelterEdgeIsSavedOnce)
{
    Duck* duck = freeDuck();
    duck->retain();
    duck->setPosition(Vec2(200.f, duck->getPositionY()));
    // The shelter's centre (its x + 130) exactly one duck width right of the duck.
    Shelter* shelter = shelterAt(158.f);
    // 158 + 130 - 88 = 200 is just where the duck stands, so there is no distance left to walk.
    // The offer must be taken all the same, and the rescue must come once although more frames
    // follow.
    duck->escapeToShelter(shelter);
    ASSERT_EQ(duck->getShelter(), shelter);
    step(kFrame);
    step(kFrame);
    seconds(1.f);
    EXPECT_EQ(mRun->saved.size(), 1u);
    EXPECT_EQ(timesPlayed("free_animal.ogg"), 1);
    duck->release();
}

TEST_F(AnimalTest, ShelterThatHasPassedIsIgnoredAndTheNextIsTaken)
{
    Duck* duck = freeDuck();
    // This shelter's edge is at the duck's x - 300 + 130 - 88, which is 258 behind it, and animals
    // do not walk back.
    Shelter* passed = shelterAt(duck->getPositionX() - 300.f);
    duck->escapeToShelter(passed);
    EXPECT_EQ(duck->getShelter(), nullptr);
    seconds(2.f);
    EXPECT_TRUE(mRun->saved.empty());

    Shelter* next = shelterAt(700.f);
    duck->escapeToShelter(next);
    EXPECT_EQ(duck->getShelter(), next);
    // Offered another while it has one, it keeps its own.
    duck->escapeToShelter(shelterAt(1400.f));
    EXPECT_EQ(duck->getShelter(), next);
    // Told that another shelter went, it keeps its own; told its own went, it forgets it.
    duck->clearCurrentShelter(passed);
    EXPECT_EQ(duck->getShelter(), next);
    duck->clearCurrentShelter(next);
    EXPECT_EQ(duck->getShelter(), nullptr);
}

TEST_F(AnimalTest, ShelterOffersReachOnlyFreeAnimalsThatHaveLanded)
{
    Shelter* shelter = shelterAt(700.f);
    Duck* caged = nullptr;
    cagedDuck(300.f, &caged);
    caged->escapeToShelter(shelter);
    EXPECT_EQ(caged->getShelter(), nullptr);

    Duck* jumping = nullptr;
    cagedDuck(100.f, &jumping)->hitDestory();
    // A single frame, so that the offer comes while the duck is in the air; freeDuck would have
    // waited for the landing.
    step(kFrame);
    ASSERT_TRUE(jumping->isJumping());
    jumping->escapeToShelter(shelter);
    EXPECT_EQ(jumping->getShelter(), nullptr);
}

TEST_F(AnimalTest, AnimalReachingItsPlaceTakesTheRunsCurrentShelterUnlessPassed)
{
    for (bool passed : {false, true}) {
        SCOPED_TRACE(passed ? "passed" : "ahead");
        // Passed: its left edge, one duck width left of its centre (30), is left of every herd place.
        Shelter* shelter = shelterAt(passed ? -100.f : 900.f);
        // Set before the duck is freed: nobody calls escapeToShelter here, so the duck has to pick
        // the shelter up from the run when it arrives.
        mRun->setCurrentShelter(shelter);
        Duck* duck = freeDuck();
        // The shelter ahead has its edge at 900 + 130 - 88 = 942, at least 691 pixels from any
        // herd place. That is over 6.9 s of walking, so the duck is not yet saved when freeDuck's
        // six seconds end.
        EXPECT_EQ(duck->getShelter(), passed ? nullptr : shelter);
        duck->destroy(true);
        shelter->destroy(true);
    }
}

TEST_F(AnimalTest, CageThatGoesAwayTakesItsAnimal)
{
    Duck* duck = nullptr;
    Cage* cage = cagedDuck(300.f, &duck);
    duck->retain();
    // The animal was never freed, so it has to leave with the cage: node, registration and body.
    // Only the test's reference keeps it readable for the checks.
    cage->destroy(true);
    EXPECT_EQ(duck->getParent(), nullptr);
    EXPECT_FALSE(mRun->isRegistered(duck));
    EXPECT_EQ(duck->getBody(), nullptr);
    duck->release();
}
