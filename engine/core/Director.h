#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;

// Runs the show: the scene stack, the frame (timers and actions, then drawing, then the
// autorelease pool), and the services every node reaches. Hosts and tests call mainLoop(dt)
// once per frame with the time since the previous frame.
class Director {
public:
    static Director* getInstance();

    // ---- scenes
    void runWithScene(Scene* scene);
    // The new scene takes over at the start of the next frame; the old one is cleaned up.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return mRunningScene; }
    std::size_t getSceneStackSize() const { return mSceneStack.size(); }
    bool isSendCleanupToScene() const { return mSendCleanupToScene; }
    // Ends the program: the host's loop sees isEnded() and stops.
    void end();
    bool isEnded() const { return mEnded; }

    // ---- frame
    void mainLoop(float dt);
    void pause();
    void resume();
    bool isPaused() const { return mPaused; }
    void setAnimationInterval(double seconds) { mAnimationInterval = seconds; }
    double getAnimationInterval() const { return mAnimationInterval; }
    float getDeltaTime() const { return mDeltaTime; }
    unsigned int getTotalFrames() const { return mTotalFrames; }

    // ---- view
    // The view's size in points; nodes and touches use points.
    const Size& getWinSize() const { return mWinSize; }
    void setWinSize(const Size& size) { mWinSize = size; }
    Size getWinSizeInPixels() const;
    void setContentScaleFactor(float scale) { mContentScaleFactor = scale; }
    float getContentScaleFactor() const { return mContentScaleFactor; }
    void setClearColor(const Color4F& color) { mClearColor = color; }

    // ---- services
    Scheduler* getScheduler() const { return mScheduler; }
    ActionManager* getActionManager() const { return mActionManager; }
    // The renderer is the host's; without one the director draws on a NullRenderer.
    Renderer* getRenderer() const { return mRenderer; }
    void setRenderer(Renderer* renderer);

    // Drops every scene, timer and action and drains the pool: a clean start for tests
    // and for a host that restarts.
    void reset();

private:
    Director();
    ~Director();
    void setNextScene();
    void drawScene();

    Scheduler* mScheduler = nullptr;
    ActionManager* mActionManager = nullptr;
    Renderer* mRenderer = nullptr;
    std::unique_ptr<Renderer> mOwnRenderer;

    Scene* mRunningScene = nullptr;
    Scene* mNextScene = nullptr;
    std::vector<Scene*> mSceneStack;
    bool mSendCleanupToScene = false;
    bool mPaused = false;
    bool mEnded = false;

    double mAnimationInterval = 1.0 / 60.0;
    float mDeltaTime = 0.f;
    unsigned int mTotalFrames = 0;
    Size mWinSize{800.f, 480.f};
    float mContentScaleFactor = 1.f;
    Color4F mClearColor{0.f, 0.f, 0.f, 1.f};
};

} // namespace engine
