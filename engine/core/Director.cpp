/*
 * Owns the main services and drives one frame at a time. Scene calls change mSceneStack and note
 * the wanted scene in mNextScene; mainLoop() then updates the scheduler, makes the switch in
 * setNextScene(), draws and empties the autorelease pool. The stack, mRunningScene and mNextScene
 * each hold their own reference to a scene, so one can be dropped while another still needs it.
 * mSendCleanupToScene carries from the request to the switch whether the outgoing scene is
 * finished or may come back.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/AccelerometerDispatcher.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TouchTracker.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::getInstance()
{
    static Director* director = new Director();
    return director;
}

Director::Director()
{
    mScheduler = new Scheduler();
    mActionManager = new ActionManager();
    mScheduler->scheduleUpdate(mActionManager, kPrioritySystem, false,
                               [this](float dt) { mActionManager->update(dt); });
    mOwnRenderer = std::make_unique<NullRenderer>();
    mRenderer = mOwnRenderer.get();
    mTouchDispatcher = std::make_unique<TouchDispatcher>();
    mTouchTracker = std::make_unique<TouchTracker>(*mTouchDispatcher);
    mKeypadDispatcher = std::make_unique<KeypadDispatcher>();
    mAccelerometer = std::make_unique<AccelerometerDispatcher>();
    mNotificationCenter = std::make_unique<NotificationCenter>();
}

Director::~Director()
{
    // reset() still uses both managers, so they are released after it.
    reset();
    mActionManager->release();
    mScheduler->release();
}

Size Director::getWinSizeInPixels() const
{
    return mWinSize * mContentScaleFactor;
}

void Director::setRenderer(Renderer* renderer)
{
    // The renderer passed in is not owned and must outlive its use here; null brings back the
    // built-in one, so mRenderer is never null.
    mRenderer = renderer ? renderer : mOwnRenderer.get();
}

// ---------------------------------------------------------------- scenes

void Director::runWithScene(Scene* scene)
{
    ENGINE_ASSERT(scene, "Director::runWithScene: scene is null");
    ENGINE_ASSERT(!mRunningScene, "Director::runWithScene: a scene is already running");
    if (!scene || mRunningScene) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    ENGINE_ASSERT(scene, "Director::replaceScene: scene is null");
    if (!scene) return;
    if (mSceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    mSendCleanupToScene = true;
    // Retained before the old top is released, in case both are the same scene.
    scene->retain();
    mSceneStack.back()->release();
    mSceneStack.back() = scene;
    assignRetained(mNextScene, scene);
}

void Director::pushScene(Scene* scene)
{
    ENGINE_ASSERT(scene, "Director::pushScene: scene is null");
    if (!scene) return;
    // The covered scene stays on the stack and may return, so the switch leaves out its cleanup.
    mSendCleanupToScene = false;
    scene->retain();
    mSceneStack.push_back(scene);
    assignRetained(mNextScene, scene);
}

void Director::popScene()
{
    ENGINE_ASSERT(mRunningScene, "Director::popScene: no running scene");
    if (mSceneStack.empty()) return;
    mSceneStack.back()->release();
    mSceneStack.pop_back();
    // With no scene left there is nothing to switch to: the running scene keeps its reference
    // until reset(), and later mainLoop() calls return at once.
    if (mSceneStack.empty()) {
        end();
        return;
    }
    mSendCleanupToScene = true;
    assignRetained(mNextScene, mSceneStack.back());
}

void Director::popToRootScene()
{
    ENGINE_ASSERT(!mSceneStack.empty(), "Director::popToRootScene: no scene");
    if (mSceneStack.size() <= 1) return;
    // Scenes between the root and the top were left when something was pushed over them;
    // they only need their cleanup. The top one leaves through the normal scene switch.
    while (mSceneStack.size() > 1) {
        Scene* scene = mSceneStack.back();
        mSceneStack.pop_back();
        // The running scene's cleanup is left to setNextScene(). With A, B and running C on the
        // stack, C is only released, B is cleaned up and released, and A becomes next.
        if (scene != mRunningScene) scene->cleanup();
        scene->release();
    }
    mSendCleanupToScene = true;
    assignRetained(mNextScene, mSceneStack.back());
}

void Director::end()
{
    mEnded = true;
}

// The outgoing scene leaves before the incoming one enters. A transition keeps the running
// scene on the stage while it plays and enters the scene it brings in itself, so the director
// leaves out the hooks of a scene going into a transition and of a scene already entered.
void Director::setNextScene()
{
    // A push followed by a pop in the same frame ends up here: the running scene stays and none of
    // its hooks run.
    if (mNextScene == mRunningScene) {
        safeRelease(mNextScene);
        return;
    }
    Scene* outgoing = mRunningScene;
    if (outgoing && !mNextScene->isTransition()) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (mSendCleanupToScene) outgoing->cleanup();
    }
    mRunningScene = mNextScene;
    // mRunningScene has taken over this reference, so there is no release. Clearing before
    // onEnter() keeps a scene requested from inside that hook for the next frame.
    mNextScene = nullptr;
    if (!mRunningScene->isRunning()) {
        mRunningScene->onEnter();
        mRunningScene->onEnterTransitionDidFinish();
    }
    if (outgoing) outgoing->release();
}

// ---------------------------------------------------------------- frame

void Director::mainLoop(float dt)
{
    if (mEnded) return;
    if (!mAnimating) {
        PoolManager::instance().currentPool().clear();
        return;
    }
    mDeltaTime = dt;
    // Pausing stops the scheduler, and actions with it, while scene switches and drawing go on.
    if (!mPaused) mScheduler->update(dt);
    // Runs after the update so that a scene requested there is drawn in this same frame.
    if (mNextScene) setNextScene();
    drawScene();
    ++mTotalFrames;
    updateFrameRate(dt);
    // Comes last so that objects autoreleased during the frame live through drawing.
    PoolManager::instance().currentPool().clear();
}

void Director::updateFrameRate(float dt)
{
    constexpr float kFrameRateInterval = 0.5f;
    mFrameRateTime += dt;
    ++mFrameRateFrames;
    if (mFrameRateTime >= kFrameRateInterval) {
        // Two frames of 0.25 s reach the interval and give 2 / 0.5 = 4 frames per second.
        mFrameRate = static_cast<float>(mFrameRateFrames) / mFrameRateTime;
        mFrameRateTime = 0.f;
        mFrameRateFrames = 0;
    }
}

std::size_t Director::getDrawCalls() const
{
    return mRenderer->getLastFrameStats().drawCalls;
}

void Director::drawScene()
{
    mRenderer->beginFrame(mWinSize, mClearColor);
    if (mRunningScene) mRunningScene->visit(*mRenderer, AffineTransform::IDENTITY);
    mRenderer->endFrame();
}

void Director::pause()
{
    mPaused = true;
}

void Director::resume()
{
    mPaused = false;
}

void Director::reset()
{
    if (mRunningScene) {
        mRunningScene->onExitTransitionDidStart();
        mRunningScene->onExit();
        mRunningScene->cleanup();
        safeRelease(mRunningScene);
    }
    safeRelease(mNextScene);
    std::vector<Scene*> stack;
    // Emptied before the hooks run, so a scene call made from cleanup() cannot change the vector
    // being walked.
    stack.swap(mSceneStack);
    for (Scene* scene : stack) {
        scene->cleanup();
        scene->release();
    }
    mTouchTracker->clear();
    mTouchDispatcher->removeAllDelegates();
    mTouchDispatcher->setDispatchEvents(true);
    mKeypadDispatcher->removeAllDelegates();
    mKeypadDispatcher->setDispatchEvents(true);
    mAccelerometer->removeAllDelegates();
    mNotificationCenter->removeEveryObserver();
    mActionManager->removeAllActions();
    mScheduler->unscheduleAll();
    // The action manager's update was dropped with the rest and has to be registered again, or
    // actions would stop advancing.
    mScheduler->scheduleUpdate(mActionManager, kPrioritySystem, false,
                               [this](float dt) { mActionManager->update(dt); });
    PoolManager::instance().currentPool().clear();
    mPaused = false;
    mEnded = false;
    mAnimating = true;
    mSendCleanupToScene = false;
    mTotalFrames = 0;
    mFrameRate = 0.f;
    mFrameRateTime = 0.f;
    mFrameRateFrames = 0;
}

} // namespace engine
