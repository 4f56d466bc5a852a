#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that carries the director from the running scene to a new one over a duration.
// Installed with Director::replaceScene (or pushScene), it keeps the outgoing scene running
// and enters the incoming one at its start; when the time is up it hands the stage to the
// incoming scene, which then becomes the director's running scene without entering again.
//
// Hooks, in order: outgoing onExitTransitionDidStart, incoming onEnter (start); outgoing
// onExit, outgoing cleanup (when the call that installed the transition cleans up, as
// replaceScene does and pushScene does not), incoming onEnterTransitionDidFinish (end).
// Touches and keys are not dispatched while a transition runs.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);
    ~TransitionScene() override;

    bool isTransition() const override { return true; }
    Scene* getInScene() const { return mInScene; }
    Scene* getOutScene() const { return mOutScene; }
    float getDuration() const { return mDuration; }
    // 0 at the start, 1 at the end.
    float getProgress() const;

    // Ends the transition now and hands the stage to the incoming scene.
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Renderer& renderer) override;

protected:
    // Called with the progress (0 to 1) at the start and after every frame of the transition.
    virtual void onProgress(float /*progress*/) {}
    // Draws the two scenes; the incoming one on top unless setInSceneOnTop(false).
    virtual void drawScenes(Renderer& renderer);
    void setInSceneOnTop(bool onTop) { mInSceneOnTop = onTop; }

    Scene* mInScene = nullptr;
    Scene* mOutScene = nullptr;

private:
    static void resetPlacement(Scene* scene);

    float mDuration = 0.f;
    float mElapsed = 0.f;
    bool mInSceneOnTop = true;
    bool mFinished = false;
    // The incoming scene has the stage: set when the transition asks the director to show it.
    bool mHandedOver = false;
    bool mCleanupOutScene = false;
};

} // namespace engine
