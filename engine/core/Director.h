#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <vector>

namespace engine {

class AccelerometerDispatcher;
class ActionManager;
class KeypadDispatcher;
class NotificationCenter;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class TouchTracker;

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
    // The running scene stays on the stack below the new one; it leaves without cleanup.
    void pushScene(Scene* scene);
    // Back to the scene below; the popped one is cleaned up. Popping the last scene ends.
    void popScene();
    // Back to the bottom scene of the stack; every scene above it is cleaned up.
    void popToRootScene();
    Scene* getRunningScene() const { return mRunningScene; }
    std::size_t getSceneStackSize() const { return mSceneStack.size(); }
    bool isSendCleanupToScene() const { return mSendCleanupToScene; }
    // Ends the program: the host's loop sees isEnded() and stops.
    void end();
    bool isEnded() const { return mEnded; }

    // ---- frame
    void mainLoop(float dt);
    // Paused: timers and actions stop, drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return mPaused; }
    // Stopped: mainLoop does nothing but drain the pool (the app is in the background).
    void stopAnimation() { mAnimating = false; }
    void startAnimation() { mAnimating = true; }
    bool isAnimating() const { return mAnimating; }
    void setAnimationInterval(double seconds) { mAnimationInterval = seconds; }
    double getAnimationInterval() const { return mAnimationInterval; }
    float getDeltaTime() const { return mDeltaTime; }
    unsigned int getTotalFrames() const { return mTotalFrames; }

    // ---- view
    // The view's size in points; nodes and touches use points.
    const Size& getWinSize() const { return mWinSize; }
    void setWinSize(const Size& size) { mWinSize = size; }
    // The whole window is visible: the visible rectangle is the window.
    Size getVisibleSize() const { return mWinSize; }
    Vec2 getVisibleOrigin() const { return Vec2(0.f, 0.f); }
    // Window coordinates (y down from the top) to points (y up from the bottom) and back.
    Vec2 convertToGL(const Vec2& uiPoint) const { return Vec2(uiPoint.x, mWinSize.height - uiPoint.y); }
    Vec2 convertToUI(const Vec2& glPoint) const { return Vec2(glPoint.x, mWinSize.height - glPoint.y); }
    Size getWinSizeInPixels() const;
    void setContentScaleFactor(float scale) { mContentScaleFactor = scale; }
    float getContentScaleFactor() const { return mContentScaleFactor; }
    void setClearColor(const Color4F& color) { mClearColor = color; }

    // ---- stats
    // Frames per second over the last half second of frame time.
    float getFrameRate() const { return mFrameRate; }
    // Draw calls of the last finished frame.
    std::size_t getDrawCalls() const;
    void setDisplayStats(bool display) { mDisplayStats = display; }
    bool isDisplayStats() const { return mDisplayStats; }

    // ---- services
    TouchDispatcher* getTouchDispatcher() const { return mTouchDispatcher.get(); }
    // Turns the host's touch reports into Touch objects for the touch dispatcher.
    TouchTracker* getTouchTracker() const { return mTouchTracker.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return mKeypadDispatcher.get(); }
    AccelerometerDispatcher* getAccelerometer() const { return mAccelerometer.get(); }
    NotificationCenter* getNotificationCenter() const { return mNotificationCenter.get(); }
    Scheduler* getScheduler() const { return mScheduler; }
    ActionManager* getActionManager() const { return mActionManager; }
    // The renderer is the host's; without one the director draws on a NullRenderer.
    Renderer* getRenderer() const { return mRenderer; }
    void setRenderer(Renderer* renderer);

    // Drops every scene, timer, action, input delegate and observer and drains the pool: a
    // clean start for tests and for a host that restarts.
    void reset();

private:
    Director();
    ~Director();
    void setNextScene();
    void drawScene();
    void updateFrameRate(float dt);

    Scheduler* mScheduler = nullptr;
    ActionManager* mActionManager = nullptr;
    Renderer* mRenderer = nullptr;
    std::unique_ptr<Renderer> mOwnRenderer;
    std::unique_ptr<TouchDispatcher> mTouchDispatcher;
    std::unique_ptr<TouchTracker> mTouchTracker;
    std::unique_ptr<KeypadDispatcher> mKeypadDispatcher;
    std::unique_ptr<AccelerometerDispatcher> mAccelerometer;
    std::unique_ptr<NotificationCenter> mNotificationCenter;

    Scene* mRunningScene = nullptr;
    Scene* mNextScene = nullptr;
    std::vector<Scene*> mSceneStack;
    bool mSendCleanupToScene = false;
    bool mPaused = false;
    bool mEnded = false;
    bool mAnimating = true;
    bool mDisplayStats = false;

    double mAnimationInterval = 1.0 / 60.0;
    float mDeltaTime = 0.f;
    unsigned int mTotalFrames = 0;
    float mFrameRate = 0.f;
    float mFrameRateTime = 0.f;
    unsigned int mFrameRateFrames = 0;
    Size mWinSize{800.f, 480.f};
    float mContentScaleFactor = 1.f;
    Color4F mClearColor{0.f, 0.f, 0.f, 1.f};
};

} // namespace engine
