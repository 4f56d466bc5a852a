/*
 * Gives the run tests a world without the game's real pictures: small atlases written to a
 * temporary folder, plain physics items, a cow of four bodies and a run that can go without a cow.
 * RunTest::SetUp puts the atlas folder on the search paths, and TestRun::start then builds a run
 * and brings it up on the director. Items and cows write their contacts and deletions to one
 * shared event log, which tests read as text and which is emptied before and after each test.
 */
#include "tests/run/RunTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include <unistd.h>

namespace runtest {

namespace {

struct Frame {
    const char* name;
    int width;
    int height;
};

// The name is the stem of both files, .pvr.ccz and .plist, and is also written inside the plist as
// the texture's name.
struct Atlas {
    const char* name;
    std::vector<Frame> frames;
};

// Writing and removing the files both go through this one list, so an atlas added here is also
// cleaned up.
const std::vector<Atlas>& runAtlases()
{
    static const std::vector<Atlas> atlases = {
        {"TexturesCommon", {{"common.png", 8, 8}}},
        {"TexturesBackgrounds",
         {{"ground_a.png", 400, 120},
          {"ground_b.png", 400, 120},
          {"ground_c.png", 400, 120},
          {"ground_d.png", 400, 120},
          {"ground_e.png", 400, 120},
          {"clouds_bg.png", 400, 100},
          {"bush_a.png", 240, 112},
          {"bush_b.png", 180, 88}}},
        {"TexturesPlayer1", {{"player1.png", 8, 8}}},
        {"TexturesPlayer2", {{"player2.png", 8, 8}}},
        {"TexturesMenuGame",
         {{"0.png", 24, 32},
          {"1.png", 24, 32},
          {"2.png", 24, 32},
          {"3.png", 24, 32},
          {"4.png", 24, 32},
          {"5.png", 24, 32},
          {"6.png", 24, 32},
          {"7.png", 24, 32},
          {"8.png", 24, 32},
          {"9.png", 24, 32},
          {"m.png", 20, 20},
          {"coin_icon.png", 30, 30},
          {"x.png", 16, 16}}},
        {"TexturesItems", {{"item.png", 40, 40}}},
    };
    return atlases;
}

// Has to be at least as large as the largest frame, now 400 by 120, since each frame is cut from
// the picture's corner.
constexpr int kAtlasSize = 512;

// Writes the low byte first whatever the machine's own order: 0x03525650 goes out as 50 56 52 03.
void putU32(std::ofstream& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// An uncompressed PVR v3 picture (RGBA8888); the loader tells it by its header, whatever
// the file is called.
void writePvr(const std::string& path, int width, int height)
{
    std::ofstream out(path, std::ios::binary);
    putU32(out, 0x03525650u); // version
    putU32(out, 0);           // flags
    putU32(out, 0x61626772u); // 'r' 'g' 'b' 'a'
    putU32(out, 0x08080808u); // 8 bits each
    putU32(out, 0);           // colour space
    putU32(out, 0);           // channel type
    // The header takes the height before the width. It is 13 values of 4 bytes, 52 in all, and
    // with a metadata size of 0 the pixels follow at once.
    putU32(out, static_cast<std::uint32_t>(height));
    putU32(out, static_cast<std::uint32_t>(width));
    putU32(out, 1); // depth
    putU32(out, 1); // surfaces
    putU32(out, 1); // faces
    putU32(out, 1); // mip levels
    putU32(out, 0); // metadata size
    // Four bytes a pixel, 1048576 for 512 by 512, all the same half-transparent grey, so it does
    // not matter which part of the picture a frame shows.
    const std::vector<char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, '\x7f');
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

// All frames start at 0,0 and overlap, because the tests need their names and sizes and not their
// looks. The source size equals the frame size with no offset or rotation, so a sprite of "m.png"
// measures 20 by 20.
void writePlist(const std::string& path, const Atlas& atlas)
{
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    for (const Frame& frame : atlas.frames) {
        out << "<key>" << frame.name << "</key><dict><key>frame</key><string>{{0,0},{" << frame.width << ","
            << frame.height << "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
            << "<key>sourceColorRect</key><string>{{0,0},{" << frame.width << "," << frame.height
            << "}}</string><key>sourceSize</key><string>{" << frame.width << "," << frame.height
            << "}</string></dict>\n";
    }
    out << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{"
        << kAtlasSize << "," << kAtlasSize << "}</string><key>textureFileName</key><string>" << atlas.name
        << ".pvr.ccz</string></dict></dict></plist>\n";
}

// Empty until the folder has been made. atlasFolder() calls this before it registers the exit
// handler, so the string outlives the handler that reads it.
std::string& folderPath()
{
    static std::string folder;
    return folder;
}

void removeAtlasFolder()
{
    // rmdir takes only an empty folder, so the files go first; a new kind of file written by
    // atlasFolder() must be removed here as well.
    const std::string& folder = folderPath();
    for (const Atlas& atlas : runAtlases()) {
        std::remove((folder + "/" + atlas.name + ".pvr.ccz").c_str());
        std::remove((folder + "/" + atlas.name + ".plist").c_str());
    }
    rmdir(folder.c_str());
}

// Written once per test program and removed when it ends.
std::string atlasFolder()
{
    std::string& folder = folderPath();
    if (folder.empty()) {
        // mkdtemp writes the final name over the X's, so this must be a writable array. If it
        // fails, the path stays empty and the next call tries again.
        char pattern[] = "/tmp/hoplark-run-atlases-XXXXXX";
        if (!mkdtemp(pattern)) return folder;
        folder = pattern;
        // The exit handler reads the atlas list: make it first, so it is destroyed after the handler ran.
        runAtlases();
        // Registered before the files are written, so that a folder left half filled by an early
        // exit is removed too.
        std::atexit(removeAtlasFolder);
        for (const Atlas& atlas : runAtlases()) {
            writePvr(folder + "/" + atlas.name + ".pvr.ccz", kAtlasSize, kAtlasSize);
            writePlist(folder + "/" + atlas.name + ".plist", atlas);
        }
    }
    return folder;
}

} // namespace

void addFrame(const std::string& name, float width, float height)
{
    auto* texture = new engine::Texture2D();
    texture->initEmpty(static_cast<int>(width), static_cast<int>(height));
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0.f, 0.f, width, height));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    // Gives up the reference that came with new, once the frame made from the texture is in the
    // cache.
    texture->release();
}

void installRunAtlases()
{
    const std::string folder = atlasFolder();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // SetUp calls this for each test in the program, so a folder already listed is not added
    // again. Listed paths are compared with a slash at the end.
    for (const std::string& path : files.getSearchPaths())
        if (path == folder + "/") return;
    files.addSearchPath(folder, true);
}

// One log for all items and cows, so that the order of events between objects can be checked too.
std::vector<std::string>& events()
{
    static std::vector<std::string> log;
    return log;
}

// ---------------------------------------------------------------- TestItem

TestItem::TestItem(GameInterface* run, std::string name, int type)
    : PhysicsObject(run), mName(std::move(name)), mType(type)
{
}

TestItem::~TestItem()
{
    // The end of the entry tells whether the item still had its run when it was deleted, as in
    // "a:deleted:no run".
    events().push_back(mName + ":deleted:" + (mGameInterface ? "run" : "no run"));
    destroyBody(mBody);
    engine::safeRelease(mCompanion);
}

TestItem* TestItem::create(GameInterface* run, const std::string& name, int type, const engine::Vec2& position,
                           float width, float height, PhysicsFilter filter)
{
    auto* item = new TestItem(run, name, type);
    item->autorelease();
    // Calls the engine's setPosition directly, as a new item has no companion to move. The item is
    // autoreleased, so the caller must add it to a parent or retain it to keep it.
    item->engine::Node::setPosition(position);
    item->mBody = item->createBody(position);
    item->addBoxFixture(item->mBody, width, height, filter);
    return item;
}

void TestItem::beginContact(PhysicsObject* other, b2Body*, b2Body* ownBody)
{
    // Box2D keeps its world locked during a step and refuses to destroy bodies then, so this
    // records whether the contact was reported inside the step or after it.
    mLastInsideStep = mWorld && mWorld->IsLocked();
    auto* named = dynamic_cast<TestItem*>(other);
    auto* cow = dynamic_cast<TestCow*>(other);
    std::string detail = named ? named->getName() : cow ? "cow" : "?";
    events().push_back(mName + ":begin:" + detail + (ownBody == mBody ? "" : ":not own body"));
    // Comes after the log entry, which still has to compare ownBody with mBody.
    if (mDestroyBodyOnContact) destroyBody(mBody);
}

void TestItem::endContact(PhysicsObject* other, b2Body*, b2Body*)
{
    auto* named = dynamic_cast<TestItem*>(other);
    // Unlike beginContact, this logs whatever is not a TestItem as the cow.
    events().push_back(mName + ":end:" + (named ? named->getName() : "cow"));
}

void TestItem::destroy(bool removeNode)
{
    destroyBody(mBody);
    // Without removeNode only the body goes, while the node and its companion stay in the scene.
    // The item's own removal comes last, because it may free the item.
    if (removeNode) {
        if (mCompanion) mCompanion->removeFromParentAndCleanup(true);
        removeFromParentAndCleanup(true);
    }
}

void TestItem::setPosition(const engine::Vec2& position)
{
    engine::Node::setPosition(position);
    if (mCompanion) mCompanion->setPosition(position + mCompanionOffset);
}

void TestItem::keepCompanion(engine::Node* companion, const engine::Vec2& offset)
{
    engine::assignRetained(mCompanion, companion);
    mCompanionOffset = offset;
    // Setting the same position again puts the companion in place at once: an item at (100, 50)
    // with offset (0, 20) moves it to (100, 70).
    setPosition(getPosition());
}

// ---------------------------------------------------------------- TestCow

namespace {

constexpr float kCowWidth = 80.f;
constexpr float kCowHeight = 100.f;

} // namespace

TestCow::TestCow(GameInterface* run) : RunCow(run)
{
    if (mGameInterface) mGameInterface->registerPlayer(this);
}

TestCow::~TestCow()
{
    events().push_back(std::string("cow:deleted:") + (mGameInterface ? "run" : "no run"));
    // The cow was registered in its constructor, so it must be taken off the run before the
    // pointer dies, unless the run is already gone.
    if (mGameInterface) mGameInterface->unregisterPlayer(this);
    destroyBody(mMainBody);
    destroyBody(mFeetBody);
    destroyBody(mTorsoBody);
    destroyBody(mHeadBody);
}

TestCow* TestCow::create(GameInterface* run, const engine::Vec2& position)
{
    auto* cow = new TestCow(run);
    cow->autorelease();
    cow->engine::Node::setPosition(position);
    // The four bodies start on the same centre and are spread out by updateBodyPosition. The main
    // box is nine tenths of the cow, 72 by 90.
    cow->mMainBody = cow->createBody(position);
    cow->addBoxFixture(cow->mMainBody, 0.9f * kCowWidth, 0.9f * kCowHeight, kFilterRunner);
    cow->mFeetBody = cow->createBody(position);
    cow->addBoxFixture(cow->mFeetBody, 70.f, 35.f, kFilterRunner);
    cow->mTorsoBody = cow->createBody(position);
    cow->addBoxFixture(cow->mTorsoBody, 60.f, 50.f, kFilterRunner);
    cow->mHeadBody = cow->createBody(position);
    cow->addBoxFixture(cow->mHeadBody, 50.f, 35.f, kFilterRunner);
    return cow;
}

void TestCow::updateBodyPosition(b2Body* body)
{
    if (!getParent() || !mGameInterface) return;
    // The cow's parent may have another origin or scale than the game layer, so the position goes
    // through world space. For a cow at (266, 125) in the game layer, the feet are centred on
    // (271, 78). A body that is not one of the four is left where it is.
    const engine::Vec2 p = mGameInterface->getGameLayer()->convertToNodeSpace(
        getParent()->convertToWorldSpace(getPosition()));
    engine::Vec2 centre = p;
    if (body == mFeetBody)
        centre = p + engine::Vec2(5.f, -47.f);
    else if (body == mTorsoBody)
        centre = p + engine::Vec2(0.f, -5.f);
    else if (body == mHeadBody)
        centre = p + engine::Vec2(10.f, 37.f);
    else if (body != mMainBody)
        return;
    body->SetTransform(b2Vec2(centre.x * kMetresPerPixel, centre.y * kMetresPerPixel), 0.f);
}

std::string TestCow::sensorName(const b2Body* body) const
{
    if (body == mHeadBody) return "head";
    if (body == mTorsoBody) return "torso";
    if (body == mFeetBody) return "feet";
    if (body == mMainBody) return "main";
    return "?";
}

void TestCow::beginContact(PhysicsObject* other, b2Body*, b2Body* ownBody)
{
    insideStepOnContact = mWorld && mWorld->IsLocked();
    auto* named = dynamic_cast<TestItem*>(other);
    // Names the part of the cow that was touched, as in "cow:begin:a:feet" for an item named a.
    events().push_back("cow:begin:" + (named ? named->getName() : std::string("?")) + ":" + sensorName(ownBody));
}

void TestCow::endContact(PhysicsObject* other, b2Body*, b2Body* ownBody)
{
    auto* named = dynamic_cast<TestItem*>(other);
    events().push_back("cow:end:" + (named ? named->getName() : std::string("?")) + ":" + sensorName(ownBody));
}

void TestCow::destroy(bool removeNode)
{
    if (mGameInterface) mGameInterface->unregisterPlayer(this);
    destroyBody(mMainBody);
    destroyBody(mFeetBody);
    destroyBody(mTorsoBody);
    destroyBody(mHeadBody);
    // Last, since leaving the parent may free the cow.
    if (removeNode) removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------- TestRun

RunCow* TestRun::createPlayer()
{
    // The position is the cow's centre, so half its height is added: 75 + 50 = 125 puts its lower
    // edge at 75.
    return mWithCow ? TestCow::create(this, engine::Vec2(266.f, 75.f + kCowHeight / 2.f)) : nullptr;
}

TestRun* TestRun::start(bool withCow, bool tutorial)
{
    auto* run = new TestRun(withCow, tutorial);
    if (!run->init()) {
        delete run;
        return nullptr;
    }
    run->autorelease();
    engine::Scene* scene = sceneWithRun(run);
    engine::Director::getInstance()->runWithScene(scene);
    engine::ScopedAutoreleasePool framePool;
    // A loop of zero length brings the scene up without moving the game on, so tests count their
    // frames from the start.
    engine::Director::getInstance()->mainLoop(0.f);
    return run;
}

// ---------------------------------------------------------------- RunTest

void RunTest::SetUp()
{
    HeadlessTest::SetUp();
    installRunAtlases();
    events().clear();
}

void RunTest::TearDown()
{
    // The base class goes first: items and cows deleted during its cleanup still write to the log,
    // and clearing earlier would leave their entries behind.
    HeadlessTest::TearDown();
    events().clear();
}

} // namespace runtest
