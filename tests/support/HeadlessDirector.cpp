/*
 * Builds a clean director, renderer and audio back end around each test and feeds them frames and
 * input. Time moves only when a test steps: step, stepFrames and advance run the director's main
 * loop, while the input helpers hand events to its dispatchers without running a frame. The
 * director is a process-wide singleton, so TearDown must detach what the fixture lent it.
 */
#include "tests/support/HeadlessDirector.h"

#include "engine/actions/AnimationCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/AccelerometerDispatcher.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchTracker.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdlib>

namespace engine::testing {

void HeadlessTest::SetUp()
{
    Director::getInstance()->reset();
    Director::getInstance()->setWinSize(Size(800.f, 480.f));
    Director::getInstance()->setRenderer(&mRenderer);
    AudioEngine* audioEngine = AudioEngine::getInstance();
    auto backend = std::make_unique<SilentAudioBackend>();
    // The raw pointer is taken before the move empties `backend`; it is for use only until
    // TearDown replaces the back end.
    mAudio = backend.get();
    audioEngine->setBackend(std::move(backend));
    audioEngine->setBackgroundMusicVolume(1.f);
    audioEngine->setEffectsVolume(1.f);
    // Drops the calls made by the set-up itself, so a test counts only its own.
    mAudio->clearCalls();
    srand48(1234);
}

void HeadlessTest::TearDown()
{
    Director::getInstance()->reset();
    // Caches hold textures made on this test's renderer: empty them before it goes.
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    BMFontConfiguration::purgeCache();
    // The renderer is a member of the fixture and dies with it, so the singleton must let go of
    // it.
    Director::getInstance()->setRenderer(nullptr);
    AudioEngine::getInstance()->setBackend(nullptr);
    mAudio = nullptr;
    mScene = nullptr;
}

void HeadlessTest::step(float dt, int frames)
{
    for (int i = 0; i < frames; ++i)
        director().mainLoop(dt);
}

void HeadlessTest::stepFrames(std::initializer_list<float> frameTimes)
{
    for (float dt : frameTimes)
        director().mainLoop(dt);
}

void HeadlessTest::advance(float seconds, float dt)
{
    // The half-frame margin rounds to whole frames despite float drift: with dt 0.25, 1 s gives 4
    // frames, 1.1 s still 4 and 1.2 s gives 5.
    for (float t = 0.f; t + dt * 0.5f < seconds; t += dt)
        director().mainLoop(dt);
}

// Made on first use and reused until TearDown; the zero-length frame enters it without moving time
// on.
Scene* HeadlessTest::scene()
{
    if (!mScene) {
        mScene = Scene::create();
        director().runWithScene(mScene);
        // Enter the scene without draining what the test autoreleased before asking for it.
        ScopedAutoreleasePool framePool;
        director().mainLoop(0.f);
    }
    return mScene;
}

void HeadlessTest::touchBegin(int id, float x, float y)
{
    director().getTouchTracker()->touchBegan(id, x, y);
}

void HeadlessTest::touchMove(int id, float x, float y)
{
    director().getTouchTracker()->touchMoved(id, x, y);
}

void HeadlessTest::touchEnd(int id, float x, float y)
{
    director().getTouchTracker()->touchEnded(id, x, y);
}

void HeadlessTest::touchCancel(int id, float x, float y)
{
    director().getTouchTracker()->touchCancelled(id, x, y);
}

void HeadlessTest::tap(float x, float y)
{
    touchBegin(0, x, y);
    touchEnd(0, x, y);
}

void HeadlessTest::pressBack()
{
    director().getKeypadDispatcher()->dispatchBackClicked();
}

void HeadlessTest::pressMenu()
{
    director().getKeypadDispatcher()->dispatchMenuClicked();
}

void HeadlessTest::keyPress(int keyCode)
{
    director().getKeypadDispatcher()->dispatchKeyPressed(keyCode);
}

void HeadlessTest::keyRelease(int keyCode)
{
    director().getKeypadDispatcher()->dispatchKeyReleased(keyCode);
}

void HeadlessTest::accelerate(double x, double y, double z, double timestamp)
{
    director().getAccelerometer()->dispatch(Acceleration{x, y, z, timestamp});
}

} // namespace engine::testing
