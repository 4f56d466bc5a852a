/*
 * Runs two scenes together for a time, then asks the director to replace the transition with the
 * incoming one. Entering starts the clock, updates advance it and feed the progress hook, and
 * finish() requests the replacement; leaving then tells from mHandedOver whether this was a normal
 * end or an interruption. Both scenes stay retained from init to destruction, so the transition
 * can still reach them whatever the director has let go.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {
void setInputDispatch(bool on)
{
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->setDispatchEvents(on);
    director->getKeypadDispatcher()->setDispatchEvents(on);
}
} // namespace

TransitionScene* TransitionScene::create(float duration, Scene* scene)
{
    return createAutoreleasedWith<TransitionScene>(&TransitionScene::initWithDuration, duration, scene);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene)
{
    ENGINE_ASSERT(scene, "TransitionScene: incoming scene is null");
    if (!scene || !Scene::init()) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    ENGINE_ASSERT(scene != running, "TransitionScene: incoming scene is the running scene");
    if (scene == running) return false;
    // A negative duration counts as 0, which ends the transition on its first update.
    mDuration = std::max(0.f, duration);
    assignRetained(mInScene, scene);
    if (running) {
        assignRetained(mOutScene, running);
    } else {
        // Nothing to leave: an empty scene stands in for the outgoing one.
        Scene* empty = Scene::create();
        if (!empty) return false;
        assignRetained(mOutScene, empty);
    }
    return true;
}

TransitionScene::~TransitionScene()
{
    safeRelease(mInScene);
    safeRelease(mOutScene);
}

float TransitionScene::getProgress() const
{
    // Without a duration there is nothing to divide by, so progress stays 0 until finish() makes
    // it 1.
    if (mFinished || mDuration <= 0.f) return mFinished ? 1.f : 0.f;
    return std::min(1.f, mElapsed / mDuration);
}

void TransitionScene::resetPlacement(Scene* scene)
{
    // Undoes what a subclass may have changed, such as a hidden or shifted scene, so that neither
    // scene keeps traces of the transition.
    scene->setVisible(true);
    scene->setPosition(Vec2(0.f, 0.f));
    scene->setScale(1.f);
    scene->setRotation(0.f);
}

// ---------------------------------------------------------------- life cycle

void TransitionScene::onEnter()
{
    Scene::onEnter();
    // Set by the call that installed this transition: replaceScene cleans up, pushScene not.
    mCleanupOutScene = Director::getInstance()->isSendCleanupToScene();
    setInputDispatch(false);
    mOutScene->onExitTransitionDidStart();
    mInScene->onEnter();
    mElapsed = 0.f;
    // Puts the scenes in their starting state before the first update; otherwise a frame drawn
    // before it could show the incoming scene in its final place.
    onProgress(0.f);
    scheduleUpdate();
}

void TransitionScene::update(float dt)
{
    mElapsed += dt;
    // Progress is capped, so 0.52 s elapsed of 0.5 s still reports 1.
    onProgress(getProgress());
    if (mElapsed >= mDuration) finish();
}

void TransitionScene::finish()
{
    if (mFinished) return;
    mFinished = true;
    unscheduleUpdate();
    resetPlacement(mInScene);
    resetPlacement(mOutScene);
    Director* director = Director::getInstance();
    // A transition that is itself being carried by another one only stops moving.
    if (director->getRunningScene() != this) return;
    // Set before the director is called because onExit() and cleanup() choose their path by it.
    mHandedOver = true;
    director->replaceScene(mInScene);
}

void TransitionScene::onExit()
{
    Scene::onExit();
    setInputDispatch(true);
    mOutScene->onExit();
    if (mHandedOver) {
        if (mCleanupOutScene) mOutScene->cleanup();
        mInScene->onEnterTransitionDidFinish();
    } else {
        // Interrupted (replaced before its end): both scenes leave the stage.
        mInScene->onExitTransitionDidStart();
        mInScene->onExit();
    }
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    // After a hand-over the incoming scene lives on and onExit() has already dealt with the
    // outgoing one; otherwise both end here.
    if (!mHandedOver) {
        mOutScene->cleanup();
        mInScene->cleanup();
    }
}

// ---------------------------------------------------------------- drawing

void TransitionScene::draw(Renderer& renderer)
{
    drawScenes(renderer);
}

void TransitionScene::drawScenes(Renderer& renderer)
{
    Scene* below = mInSceneOnTop ? mOutScene : mInScene;
    Scene* above = mInSceneOnTop ? mInScene : mOutScene;
    below->visit(renderer, getWorldTransform());
    above->visit(renderer, getWorldTransform());
}

} // namespace engine
