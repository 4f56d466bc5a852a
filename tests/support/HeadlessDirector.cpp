#include "tests/support/HeadlessDirector.h"

#include "engine/base/AutoreleasePool.h"

#include <cstdlib>

namespace engine::testing {

void HeadlessTest::SetUp()
{
    Director::getInstance()->reset();
    Director::getInstance()->setWinSize(Size(800.f, 480.f));
    Director::getInstance()->setRenderer(&mRenderer);
    srand48(1234);
}

void HeadlessTest::TearDown()
{
    Director::getInstance()->reset();
    Director::getInstance()->setRenderer(nullptr);
    mScene = nullptr;
}

void HeadlessTest::step(float dt, int frames)
{
    for (int i = 0; i < frames; ++i) director().mainLoop(dt);
}

void HeadlessTest::stepFrames(std::initializer_list<float> frameTimes)
{
    for (float dt : frameTimes) director().mainLoop(dt);
}

void HeadlessTest::advance(float seconds, float dt)
{
    for (float t = 0.f; t + dt * 0.5f < seconds; t += dt) director().mainLoop(dt);
}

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

} // namespace engine::testing
