/*
 * Gives the item tests a running game and pictures to fill it. The set-up puts the font folder on
 * the search path, installs a test clock for sounds, starts the run and then registers the item
 * frames, in that order, because the frames are cut from the texture of the run's own item batch.
 * While a test runs, the overridden shelter hooks record their argument before handing it on to
 * the game, and the counting helpers read the layers and the audio log. The tear-down ends the run
 * first, checks that no physics object is left, and then takes back the frames and the clock.
 */
#include "tests/level/ItemsTestRun.h"

#include "Classes/kit/SoundPlayer.h"
#include "Classes/kit/Utils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace itemstest {

namespace {

struct Picture {
    const char* name;
    float width;
    float height;
};

// Tests derive expected positions from these sizes: a block 106 wide created at x 500 has its
// centre at 553. Adding and removing frames both walk this table, so a new row needs no second
// entry.
const Picture kItemPictures[] = {
    {"box.png", kBlockWidth, kBlockHeight}, {"wood.png", kBlockWidth, kBlockHeight},
    {"hay.png", kBlockWidth, kBlockHeight}, {"stone.png", kBlockWidth, kBlockHeight},
    {"wood_floor.png", 140.f, 26.f},        {"cage1.png", 110.f, 120.f},
    {"trampoline_01.png", 140.f, 200.f},    {"trampoline_02.png", 140.f, 200.f},
    {"trampoline_03.png", 140.f, 200.f},    {"shelter.png", 260.f, 250.f},
    {"surprise.png", 90.f, 90.f},           {"box_part.png", 64.f, 64.f},
    {"wood_part.png", 64.f, 64.f},          {"hay_part.png", 64.f, 64.f},
    {"stone_part.png", 128.f, 128.f},       {"cage_part.png", 64.f, 64.f},
    {"jumper_part.png", 64.f, 64.f},        {"confeti.png", 32.f, 32.f},
    {"windmill_body.png", 220.f, 600.f},    {"windmill_wing.png", 60.f, 500.f},
    {"windmill_pivot.png", 70.f, 70.f},     {"shadow.png", 120.f, 28.f},
    {"chain_holder.png", 120.f, 480.f},     {"chain.png", 16.f, 26.f},
};

// On the run's item atlas, as the real frames are, so the item batch takes them; each at a
// place of its own, so a sprite can tell which one it shows.
void addItemFrame(engine::Texture2D* atlas, const std::string& name, float width, float height)
{
    // The counter runs on across tests. One call of addItemFrames takes 36 places, 24 pictures and
    // 12 coin frames, so the wrap at 256 cannot give two frames of one set the same x.
    static int place = 0;
    const float x = static_cast<float>(place++ % 256);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(atlas, engine::Rect(x, 0.f, width, height)), name);
}

} // namespace

void addItemFrames(engine::Texture2D* atlas)
{
    for (const Picture& picture : kItemPictures)
        addItemFrame(atlas, picture.name, picture.width, picture.height);
    for (int n = 1; n <= 12; ++n)
        addItemFrame(atlas, Utils::getFrameName("coin_spin_", n), 40.f, 40.f);
    // Letters and animals keep their pictures under their own nodes.
    runtest::addFrame("shine_effect.png", 256.f, 256.f);
    for (int n = 1; n <= 2; ++n)
        runtest::addFrame(Utils::getFrameName("pig_idle_", n), 100.f, 100.f);
    for (int n = 1; n <= 9; ++n)
        runtest::addFrame(Utils::getFrameName("pig_run_", n), 100.f, 100.f);
}

// Has to mirror addItemFrames: a numbered series added there needs the same range here, or its
// frames stay in the shared cache for the next test.
void removeItemFrames()
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const Picture& picture : kItemPictures)
        cache->removeSpriteFrameByName(picture.name);
    for (int n = 1; n <= 12; ++n)
        cache->removeSpriteFrameByName(Utils::getFrameName("coin_spin_", n));
    cache->removeSpriteFrameByName("shine_effect.png");
    for (int n = 1; n <= 2; ++n)
        cache->removeSpriteFrameByName(Utils::getFrameName("pig_idle_", n));
    for (int n = 1; n <= 9; ++n)
        cache->removeSpriteFrameByName(Utils::getFrameName("pig_run_", n));
}

namespace {

void addFontFolder()
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string folder = std::string(HOPLARK_TEST_DATA) + "/level";
    // The stored paths are compared with a trailing slash, although the folder is added without
    // one. A match ends the function, so repeated set-ups do not add the folder again.
    for (const std::string& path : files.getSearchPaths())
        if (path == folder + "/") return;
    files.addSearchPath(folder, false);
}

// Looks at direct children only. A missing layer counts as 0, and children that are not physics
// objects are skipped by the cast.
int countOfType(const engine::Node* layer, int type)
{
    int count = 0;
    if (!layer) return count;
    for (const engine::Node* child : layer->getChildren()) {
        auto* object = dynamic_cast<const PhysicsObject*>(child);
        if (object && object->getPhysicsObjectType() == type) ++count;
    }
    return count;
}

} // namespace

ItemsRun* ItemsRun::start()
{
    auto* run = new ItemsRun();
    if (!run->init()) {
        delete run;
        return nullptr;
    }
    run->autorelease();
    engine::Scene* scene = sceneWithRun(run);
    engine::Director::getInstance()->runWithScene(scene);
    // This pool is opened after the run was autoreleased, so closing it on return drops what the
    // first frame autoreleased but not the run itself. The frame has zero length, so no game time
    // passes in it.
    engine::ScopedAutoreleasePool framePool;
    engine::Director::getInstance()->mainLoop(0.f);
    return run;
}

void ItemsRun::shelterNearBy(Shelter* shelter)
{
    // The list holds plain pointers and keeps nothing alive; a test that compares them after the
    // shelter has left must retain the shelter.
    nearShelters.push_back(shelter);
    GameScene::shelterNearBy(shelter);
}

void ItemsRun::clearCurrentShelter(Shelter* shelter)
{
    clearedShelters.push_back(shelter);
    GameScene::clearCurrentShelter(shelter);
}

void ItemsTest::SetUp()
{
    runtest::RunTest::SetUp();
    addFontFolder();
    // Every effect is let through: one wall-clock second passes between any two plays. The
    // player remembers its last plays across tests, so this time never goes back.
    SoundPlayer::sharedSoundPlayer()->setClock([](engine::TimeOfDay& time) {
        // Set once from the real time and then counted up per call: a start of 1000 gives 1001,
        // 1002 and so on, however quickly the calls follow.
        static long now = engine::getTimeOfDay().seconds;
        time.seconds = ++now;
        time.microseconds = 0;
        return true;
    });
    mRun = ItemsRun::start();
    ASSERT_NE(mRun, nullptr);
    addItemFrames(mRun->getBatchNodeItems()->getTexture());
}

void ItemsTest::TearDown()
{
    // Cleared first, so the pointer does not outlive the run that the base tear-down ends.
    mRun = nullptr;
    runtest::RunTest::TearDown();
    // The run took everything placed in it along: no obstacle, pick-up or animal outlives it.
    EXPECT_EQ(PhysicsObject::getLiveCount(), 0u);
    removeItemFrames();
    SoundPlayer::sharedSoundPlayer()->setClock(SoundPlayer::Clock());
}

void ItemsWithCowTest::SetUp()
{
    cowtest::CowTest::SetUp();
    addItemFrames(run().getBatchNodeItems()->getTexture());
}

void ItemsWithCowTest::TearDown()
{
    cowtest::CowTest::TearDown();
    removeItemFrames();
}

// Sums five layers. A node has one parent, so nothing is counted twice, but an object placed in
// another layer, such as mItemsFirstLayer, is missed.
int ItemsTest::liveOfType(int type) const
{
    return countOfType(mRun->getItemsLayer(), type) + countOfType(mRun->mItemsBottomLayer, type) +
           countOfType(mRun->mItemsTopLayer, type) + countOfType(mRun->mPlayerTopLayer, type) +
           countOfType(mRun->getHerdLayer(), type);
}

std::size_t ItemsTest::plays(const std::string& effect)
{
    // The log is searched for the file name anywhere in the played path, so the folder in front of
    // it does not matter. The count covers the log since it was last cleared.
    const std::string file = SoundPlayer::effectFileName(effect);
    std::size_t count = 0;
    for (const auto& call : audio().callsNamed("playEffect"))
        if (!call.args.empty() && call.args[0].find(file) != std::string::npos) ++count;
    return count;
}

} // namespace itemstest
