#pragma once

#include "desktop/FramePacer.h"
#include "desktop/FrameStats.h"
#include "desktop/GlWindow.h"
#include "desktop/HostOptions.h"
#include "desktop/InputScript.h"
#include "desktop/ReplaySession.h"

#include <memory>
#include <string>

namespace engine {
class Application;
class GlesRenderer;
} // namespace engine

namespace desktop {

class InputRouter;
class ScreenRegistry;

// The desktop program: SDL, the window and its GL context, the renderer, input, sound, the
// frame loop, and the command line's extras (frame limit, screenshots, input scripts,
// statistics, context loss on demand).
class HostApp {
public:
    HostApp(const HostOptions& options, const ScreenRegistry& registry);
    ~HostApp();
    HostApp(const HostApp&) = delete;
    HostApp& operator=(const HostApp&) = delete;

    // start(), frames until the end, shutdown(); the process exit code.
    int run();

    bool start();
    // One pass of the loop (one frame unless the application is in the background);
    // false when the program should stop.
    bool step();
    void shutdown();

    // Drops the GL context and makes a new one: the renderer, every program and texture are
    // restored and "event_come_to_foreground" is posted.
    bool loseContext();
    // A PNG of what was drawn last (before it is shown).
    bool writeScreenshot(const std::string& path);

    long framesDrawn() const { return mFrame; }
    // The host's clock in seconds: simulated in headless runs (one interval per frame).
    double clock() const;
    double wallClock() const;
    engine::GlesRenderer* renderer() const { return mRenderer.get(); }
    GlWindow& window() { return mWindow; }
    bool screenshotFailed() const { return mScreenshotFailed; }
    // A recording that could not be written, or a replay that left the recording.
    bool replayFailed() const { return mReplayFailed; }
    // F12: the frame drawn next goes into the pictures folder; the path it was saved under
    // (empty until one was).
    void requestPlayerScreenshot() { mPlayerScreenshotRequested = true; }
    const std::string& lastPlayerScreenshot() const { return mLastPlayerScreenshot; }

private:
    void configureFiles();
    bool startReplay();
    void applyScriptEvent(const InputScript::Event& event);
    void applyReplayEvent(const ReplayEvent& event);
    // While a replay plays, live input is ignored: only closing the window and resizing act.
    void handleDuringReplay(const SDL_Event& event);
    void enterBackground();
    void enterForeground();
    void updateDrawableSize();
    void waitForNextFrame();
    void savePlayerScreenshot();
    // The window's place and size are kept between starts unless the command line sets them.
    bool remembersPlacement() const;
    void saveWindowPlacement();
    bool vsyncPacesFrames() const;
    engine::Vec2 windowPointToView(float x, float y) const;

    HostOptions mOptions;
    const ScreenRegistry& mRegistry;
    GlWindow mWindow;
    std::unique_ptr<engine::GlesRenderer> mRenderer;
    std::unique_ptr<InputRouter> mInput;
    std::unique_ptr<engine::Application> mApplication;
    InputScript mScript;
    ReplaySession mReplay;
    bool mReplayFailed = false;
    FramePacer mPacer;
    FrameStats mStats;
    bool mSdlStarted = false;
    bool mQuit = false;
    bool mScreenshotTaken = false;
    bool mScreenshotFailed = false;
    bool mPlayerScreenshotRequested = false;
    std::string mLastPlayerScreenshot;
    long mFrame = 0;
    double mSimulatedTime = 0.0;
    unsigned long long mClockStart = 0;
};

} // namespace desktop
