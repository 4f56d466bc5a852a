#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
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
}

Director::~Director()
{
    reset();
    mActionManager->release();
    mScheduler->release();
}

Size Director::getWinSizeInPixels() const { return mWinSize * mContentScaleFactor; }

void Director::setRenderer(Renderer* renderer)
{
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
    scene->retain();
    mSceneStack.back()->release();
    mSceneStack.back() = scene;
    assignRetained(mNextScene, scene);
}

void Director::pushScene(Scene* scene)
{
    ENGINE_ASSERT(scene, "Director::pushScene: scene is null");
    if (!scene) return;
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
    if (mSceneStack.empty()) {
        end();
        return;
    }
    mSendCleanupToScene = true;
    assignRetained(mNextScene, mSceneStack.back());
}

void Director::end() { mEnded = true; }

// The outgoing scene leaves before the incoming one enters; transitions call the hooks of
// the scenes they carry themselves, so the director skips those.
void Director::setNextScene()
{
    bool runningIsTransition = mRunningScene && mRunningScene->isTransition();
    bool nextIsTransition = mNextScene->isTransition();
    Scene* outgoing = mRunningScene;
    if (outgoing && !nextIsTransition) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (mSendCleanupToScene) outgoing->cleanup();
    }
    mRunningScene = mNextScene;
    mNextScene = nullptr;
    if (!runningIsTransition) {
        mRunningScene->onEnter();
        mRunningScene->onEnterTransitionDidFinish();
    }
    if (outgoing) outgoing->release();
}

// ---------------------------------------------------------------- frame

void Director::mainLoop(float dt)
{
    if (mEnded) return;
    mDeltaTime = dt;
    if (!mPaused) mScheduler->update(dt);
    if (mNextScene) setNextScene();
    drawScene();
    ++mTotalFrames;
    PoolManager::instance().currentPool().clear();
}

void Director::drawScene()
{
    mRenderer->beginFrame(mWinSize, mClearColor);
    if (mRunningScene) mRunningScene->visit(*mRenderer, AffineTransform::IDENTITY);
    mRenderer->endFrame();
}

void Director::pause() { mPaused = true; }

void Director::resume() { mPaused = false; }

void Director::reset()
{
    if (mRunningScene) {
        mRunningScene->onExitTransitionDidStart();
        mRunningScene->onExit();
        mRunningScene->cleanup();
        safeRelease(mRunningScene);
    }
    safeRelease(mNextScene);
    for (Scene* scene : mSceneStack) scene->release();
    mSceneStack.clear();
    mActionManager->removeAllActions();
    mScheduler->unscheduleAll();
    mScheduler->scheduleUpdate(mActionManager, kPrioritySystem, false,
                               [this](float dt) { mActionManager->update(dt); });
    PoolManager::instance().currentPool().clear();
    mPaused = false;
    mEnded = false;
    mTotalFrames = 0;
}

} // namespace engine
