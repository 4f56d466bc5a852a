/*
 * Runs the application in an SDL window or, when headless, in a hidden one. start builds files,
 * window, renderer, audio, input and application in an order where each finds what it needs; run
 * then calls step until it returns false, and shutdown takes everything down. A step passes on
 * window, script and replay events, lets the director draw a frame, takes the screenshots that are
 * due and swaps. Script events are due by clock(), which is simulated in headless runs, while
 * replay events and screenshots go by mFrame, the number of steps done.
 */
#include "desktop/HostApp.h"

#include "desktop/HostApplication.h"
#include "desktop/InputRouter.h"
#include "desktop/ScreenRegistry.h"
#include "desktop/ScreenshotFolder.h"
#include "desktop/SdlAudioBackend.h"
#include "desktop/WindowPlacement.h"
#include "engine/actions/AnimationCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gles/ContextRecovery.h"
#include "engine/render/gles/GlFunctions.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TrueTypeFont.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace desktop {

namespace {
engine::Director& director()
{
    return *engine::Director::getInstance();
}

std::string absolutePath(const std::string& path)
{
    // An empty path must stay empty, since later code takes it to mean that the option was not
    // given. If the current folder cannot be read, the path comes back as it was.
    if (path.empty() || path[0] == '/') return path;
    char folder[4096];
    if (!getcwd(folder, sizeof(folder))) return path;
    return std::string(folder) + "/" + path;
}

// The generated assets: the build's folder, else "assets" beside the program.
std::string defaultAssetsDir()
{
#ifdef HOPLARK_DEFAULT_ASSETS_DIR
    // The folder fixed at build time counts only if it exists when the program runs.
    if (engine::FileUtils::getInstance().isDirectoryExist(HOPLARK_DEFAULT_ASSETS_DIR))
        return HOPLARK_DEFAULT_ASSETS_DIR;
#endif
    std::string beside;
    if (char* base = SDL_GetBasePath()) {
        // SDL's base path ends with a separator, so the name is simply appended. With no base path
        // the result is empty, and configureFiles then logs a warning.
        beside = std::string(base) + "assets";
        SDL_free(base);
    }
    return beside;
}

// shot.png at frame 120 is shot-000120.png.
std::string numberedScreenshotPath(const std::string& path, long frame)
{
    char number[32];
    std::snprintf(number, sizeof number, "-%06ld", frame);
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, not to an extension: out.d/shot at frame
    // 120 becomes out.d/shot-000120.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + number;
    return path.substr(0, dot) + number + path.substr(dot);
}

// --stats asked for these lines: they go to standard output whatever the log level.
void printStats(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    // Output to a pipe or file is buffered in blocks; flushing makes each line show up at once.
    std::fflush(stdout);
}
} // namespace

HostApp::HostApp(const HostOptions& options, const ScreenRegistry& registry)
    : mOptions(options), mRegistry(registry)
{
    // Paths on the command line are the shell's: relative to the current folder (the engine
    // would take a relative file name inside its writable folder).
    for (std::string* path : {&mOptions.screenshotPath, &mOptions.scriptPath, &mOptions.dataDir,
                              &mOptions.assetsDir, &mOptions.recordPath, &mOptions.replayPath})
        *path = absolutePath(*path);
}

HostApp::~HostApp()
{
    shutdown();
}

double HostApp::wallClock() const
{
    // Seconds since start set mClockStart. The counters are subtracted as integers before the
    // conversion, so large counter values cost no precision.
    return static_cast<double>(SDL_GetPerformanceCounter() - mClockStart) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double HostApp::clock() const
{
    // Simulated time grows by one animation interval a step, so a headless script meets the same
    // times on a fast and on a slow machine.
    return mOptions.headless ? mSimulatedTime : wallClock();
}

int HostApp::run()
{
    if (!start()) {
        shutdown();
        return 1;
    }
    while (step()) {
    }
    shutdown();
    // Read after shutdown, because finishing the replay there can still set mReplayFailed.
    return mScreenshotFailed || mReplayFailed ? 1 : 0;
}

void HostApp::configureFiles()
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string assets = mOptions.assetsDir.empty() ? defaultAssetsDir() : mOptions.assetsDir;
    if (!assets.empty() && files.isDirectoryExist(assets)) {
        files.setSearchPaths({assets});
    } else {
        engine::logWarning("Assets folder \"%s\" not found; pictures and sounds will be missing",
                           assets.c_str());
    }
    if (!mOptions.dataDir.empty()) files.setWritablePath(mOptions.dataDir);
}

bool HostApp::start()
{
    if (mOptions.headless) {
        // SDL chooses its drivers from these variables when it starts, so they are set before
        // SDL_Init. The last argument makes them replace values already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // There are two generators to seed, the C library's and the particle system's. A run that is
    // to be repeatable needs both.
    if (mOptions.seedGiven) {
        srand48(mOptions.seed);
        engine::ParticleSystem::seedRandom(static_cast<std::uint32_t>(mOptions.seed));
    } else
        srand48(static_cast<long>(std::time(nullptr)));

    // Without the controller subsystem, a pad that happens to be plugged in sends nothing into a
    // headless run.
    Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_TIMER | (mOptions.headless ? 0 : SDL_INIT_GAMECONTROLLER);
    if (SDL_Init(systems) != 0) {
        engine::logError("SDL could not start: %s", SDL_GetError());
        return false;
    }
    // Set as soon as SDL runs: shutdown returns at once while this is false, so a later failure in
    // start would otherwise leave SDL running.
    mSdlStarted = true;
    mClockStart = SDL_GetPerformanceCounter();

    if (!mOptions.scriptPath.empty()) {
        std::string error;
        // Loaded this early so that a bad script ends the run before a window appears.
        if (!mScript.loadFile(mOptions.scriptPath, error)) {
            engine::logError("Script: %s", error.c_str());
            return false;
        }
    }

    // The writable folder has to be settled first, since the window placement is loaded from it
    // and startReplay works with the stored values.
    configureFiles();
    if (!startReplay()) return false;
    GlWindow::Options window;
    // The window may differ in size from the scene, which is measured in points; without a window
    // size of its own it takes the scene's numbers as window units.
    window.width = mOptions.windowWidth > 0 ? mOptions.windowWidth : mOptions.width;
    window.height = mOptions.windowHeight > 0 ? mOptions.windowHeight : mOptions.height;
    WindowPlacement placement;
    if (remembersPlacement() &&
        WindowPlacement::load(engine::FileUtils::getInstance().getWritablePath(), placement)) {
        window.x = placement.x;
        window.y = placement.y;
        window.width = placement.width;
        window.height = placement.height;
    }
    window.hidden = mOptions.headless;
    window.fullscreen = mOptions.fullscreen && !mOptions.headless;
    window.vsync = mOptions.vsync && !mOptions.headless;
    window.desktopGl = mOptions.desktopGl;
    if (!mWindow.open(window)) return false;
    mRenderer = std::make_unique<engine::GlesRenderer>();
    // The renderer works with the context that mWindow.open left current, so it cannot be set up
    // any earlier.
    if (!mRenderer->initWithCurrentContext(GlWindow::procLoader(), mWindow.isOpenGlEs())) return false;
    updateDrawableSize();

    // The director gets a bare pointer and mRenderer keeps the ownership, so shutdown clears the
    // pointer before it destroys the renderer.
    director().setRenderer(mRenderer.get());
    director().setDisplayStats(mOptions.stats);
    director().setWinSize(
        engine::Size(static_cast<float>(mOptions.width), static_cast<float>(mOptions.height)));

    // A machine without a working audio device still starts; it gets no backend.
    auto audio = std::make_unique<SdlAudioBackend>();
    if (audio->open())
        engine::AudioEngine::getInstance()->setBackend(std::move(audio));
    else
        engine::AudioEngine::getInstance()->setBackend(nullptr); // silent

    InputRouter::HostActions actions;
    // Only sets a flag: step acts on it once the events waiting in the queue have been handled.
    // These callbacks hold a pointer to this object, so the router must not outlive it.
    actions.quit = [this] { mQuit = true; };
    actions.toggleFullscreen = [this] { mWindow.toggleFullscreen(); };
    actions.loseContext = [this] { loseContext(); };
    actions.enterBackground = [this] { enterBackground(); };
    actions.enterForeground = [this] { enterForeground(); };
    actions.drawableResized = [this] { updateDrawableSize(); };
    actions.saveScreenshot = [this] { requestPlayerScreenshot(); };
    InputRouter::PointMapping mapping;
    mapping.fromWindow = [this](float x, float y) { return windowPointToView(x, y); };
    // Positions given as parts of the window, as in SDL's finger events, become window units
    // first: (0.5, 0.25) in a window of 1280 by 720 is (640, 180).
    mapping.fromFraction = [this](float x, float y) {
        int width = 0, height = 0;
        mWindow.windowSize(width, height);
        return windowPointToView(x * width, y * height);
    };
    mInput = std::make_unique<InputRouter>(actions, mapping);
    mInput->setFollowWindowFocus(!mOptions.headless);

    std::string screen = mOptions.start.empty() ? mRegistry.defaultScreen() : mOptions.start;
    // The hooks run before the application is made, so the first screen already finds what they
    // set up.
    mRegistry.runStartHooks();
    mApplication = std::make_unique<HostApplication>(mRegistry, screen);
    if (mApplication->run() != 0) return false;
    // Read after the application has run its own start, which may change the interval. step reads
    // it again for each frame.
    mPacer.setInterval(director().getAnimationInterval());
    std::string recordError;
    if (!mReplay.begin(mOptions, screen, director().getAnimationInterval(), recordError)) {
        engine::logError("Recording: %s", recordError.c_str());
        mReplayFailed = true;
        return false;
    }
    // An event is recorded with the number of frames done before it. step asks for replayed events
    // by the same count, before drawing, so they reach the same frame again.
    if (mReplay.isRecording())
        mInput->setObserver([this](const ReplayEvent& event) { mReplay.record(event, mFrame); });
    engine::log("hoplark: %dx%d points, %s, screen \"%s\"", mOptions.width, mOptions.height,
                mRenderer->getGlDescription().c_str(), screen.c_str());
    return true;
}

// A replay begins from the stored values its recording began with (in the fresh data folder
// it runs in); a recording keeps the values it begins with.
bool HostApp::startReplay()
{
    std::string error;
    if (!mReplay.load(mOptions, error)) {
        engine::logError("Replay: %s", error.c_str());
        mReplayFailed = true;
        return false;
    }
    if (mReplay.isReplaying()) {
        // Written before start makes the application, so its screens read the recorded values from
        // the beginning.
        mRegistry.writeStoredValues(mReplay.replayedStoredValues());
    } else if (!mOptions.recordPath.empty()) {
        // Read at this point because the application, once running, may change them. A failed read
        // only costs the recording its starting values; the run goes on.
        ScreenRegistry::StoredValues values;
        if (!mRegistry.readStoredValues(values))
            engine::logWarning("Recording: the stored values could not be read; a replay starts without them");
        mReplay.keepStoredValues(std::move(values));
    }
    return true;
}

void HostApp::updateDrawableSize()
{
    int width = 0, height = 0;
    mWindow.drawableSize(width, height);
    if (mRenderer) mRenderer->setDrawableSize(width, height);
}

engine::Vec2 HostApp::windowPointToView(float x, float y) const
{
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    mWindow.windowSize(windowWidth, windowHeight);
    mWindow.drawableSize(drawableWidth, drawableHeight);
    // Window units become pixels: in a window 1280 units wide over a drawable of 2560 pixels, x
    // 320 is pixel 640. A size of zero leaves the coordinate alone, which avoids dividing by it.
    float px = windowWidth > 0 ? x * drawableWidth / windowWidth : x;
    float py = windowHeight > 0 ? y * drawableHeight / windowHeight : y;
    // Worked out anew for each point, so a resized window or a changed scene size counts at once.
    engine::Letterbox fit = engine::Letterbox::fit(director().getWinSize(), drawableWidth, drawableHeight);
    return fit.viewPointFromTopLeftPixel(px, py, director().getWinSize());
}

void HostApp::applyScriptEvent(const InputScript::Event& event)
{
    const engine::Vec2& p = event.point;
    switch (event.kind) {
    case InputScript::Kind::eTouchDown:
        mInput->touch(ReplayEvent::Kind::eTouchDown, event.touchId, p);
        break;
    case InputScript::Kind::eTouchMove:
        mInput->touch(ReplayEvent::Kind::eTouchMove, event.touchId, p);
        break;
    case InputScript::Kind::eTouchUp:
        mInput->touch(ReplayEvent::Kind::eTouchUp, event.touchId, p);
        break;
    case InputScript::Kind::eTouchCancel:
        mInput->touch(ReplayEvent::Kind::eTouchCancel, event.touchId, p);
        break;
    case InputScript::Kind::eKey:
        // A whole key press, down and up, before the next frame is drawn.
        mInput->keyDown(event.keyCode);
        mInput->keyUp(event.keyCode);
        break;
    case InputScript::Kind::eKeyDown:
        mInput->keyDown(event.keyCode);
        break;
    case InputScript::Kind::eKeyUp:
        mInput->keyUp(event.keyCode);
        break;
    case InputScript::Kind::eBackground:
        // Cancelled before the pause, so that no touch the script began is still held when the
        // application comes back.
        mInput->cancelTouches();
        enterBackground();
        break;
    case InputScript::Kind::eForeground:
        enterForeground();
        break;
    case InputScript::Kind::eLoseContext:
        loseContext();
        break;
    case InputScript::Kind::eQuit:
        mQuit = true;
        break;
    }
}

void HostApp::enterBackground()
{
    // Player, script and replay all switch through this method, so the one call covers them. The
    // event is noted before the application reacts to it.
    mReplay.record({0, ReplayEvent::Kind::eBackground}, mFrame);
    mApplication->enterBackground();
}

void HostApp::enterForeground()
{
    mReplay.record({0, ReplayEvent::Kind::eForeground}, mFrame);
    mApplication->enterForeground();
}

void HostApp::applyReplayEvent(const ReplayEvent& event)
{
    using Kind = ReplayEvent::Kind;
    switch (event.kind) {
    case Kind::eTouchDown:
    case Kind::eTouchMove:
    case Kind::eTouchUp:
    case Kind::eTouchCancel:
        mInput->touch(event.kind, event.touchId, engine::Vec2(event.x, event.y));
        break;
    case Kind::eTouchCancelAll:
        mInput->cancelTouches();
        break;
    case Kind::eKeyDown:
        mInput->keyDown(event.keyCode);
        break;
    case Kind::eKeyUp:
        mInput->keyUp(event.keyCode);
        break;
    case Kind::eBack:
        mInput->keyDown(engine::eKeyBack);
        // For back and menu the key follows from the kind of event instead of being read from it,
        // and only a key-down is sent.
        break;
    case Kind::eMenu:
        mInput->keyDown(engine::eKeyMenu);
        break;
    case Kind::eBackground:
        enterBackground();
        break;
    case Kind::eForeground:
        enterForeground();
        break;
    }
}

void HostApp::handleDuringReplay(const SDL_Event& event)
{
    // Other live events are dropped during a replay, as they would mix with the recorded ones.
    // Closing still has to work, and a new size must reach the renderer for the picture to fit.
    if (event.type == SDL_QUIT)
        mQuit = true;
    else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        updateDrawableSize();
}

bool HostApp::step()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (mReplay.isReplaying())
            handleDuringReplay(event);
        else
            mInput->handle(event);
    }
    // Applied after the window's own events and before the frame, so the coming frame already
    // shows their effect.
    for (const InputScript::Event& scripted : mScript.takeDue(clock()))
        applyScriptEvent(scripted);
    ReplayEvent replayed;
    // Several events can fall on one frame, so this goes on until none is due.
    while (mReplay.nextDue(mFrame, replayed))
        applyReplayEvent(replayed);
    if (mReplay.reachedEnd(mFrame)) return false;
    if (mQuit || director().isEnded()) {
        // A run that ends by closing (or a script's quit) still gets its screenshot of the
        // last frame: the frame is drawn once more, unchanged.
        if (!mOptions.screenshotPath.empty() && !mScreenshotTaken && mOptions.screenshotFrame < 0 &&
            director().isAnimating() && !director().isEnded()) {
            // No game time passes, and the picture is read without a swap, while the frame is
            // still in the back buffer.
            director().mainLoop(0.f);
            mScreenshotTaken = true;
            mScreenshotFailed = !writeScreenshot(mOptions.screenshotPath);
        }
        return false;
    }

    const double interval = director().getAnimationInterval();
    mPacer.setInterval(interval);
    if (!director().isAnimating()) {
        // In the background: nothing is drawn. A headless run's clock still moves on (its
        // script brings the application back), as do a replay's frames; a window waits for
        // events.
        mPacer.restart();
        if (mOptions.headless || mReplay.isReplaying()) {
            // A replay in a window keeps roughly to real time while in the background: an interval
            // of 1/60 s waits 16 ms, the fraction being cut off.
            if (!mOptions.headless) SDL_Delay(static_cast<Uint32>(interval * 1000.0));
            ++mFrame;
            mSimulatedTime += interval;
            if (mFrame == mOptions.screenshotFrame)
                engine::logWarning("No screenshot: the application is in the background at frame %ld",
                                   mFrame);
        } else {
            // With a null pointer the event stays in the queue for the next step to handle. The
            // limit of 100 ms lets script events come due even when no window event arrives.
            SDL_WaitEventTimeout(nullptr, 100);
        }
        return mOptions.frames < 0 || mFrame < mOptions.frames;
    }

    // startFrame also plans the start of the next frame, which waitForNextFrame waits for, so it
    // is called even when a replay's fixed step replaces the result.
    double dt = mOptions.headless ? interval : mPacer.startFrame(clock());
    // Recorded and replayed runs step the same game time every frame, whatever the clock.
    if (mReplay.step() > 0.0) dt = mReplay.step();
    director().mainLoop(static_cast<float>(dt));
    ++mFrame;
    // mFrame has already gone up, so the first frame drawn is number 1 here. The digest is passed
    // as a function, leaving it to the replay whether to work it out.
    if (!mReplay.frameStepped(mFrame, [this] { return mRegistry.stateDigest(); })) {
        mReplayFailed = true;
        return false;
    }
    // Takes real time even when headless, since the simulated clock would only give back the
    // planned rate.
    if (mOptions.stats && mStats.frameDone(wallClock(), *mRenderer)) printStats(mStats.line());

    bool lastFrame = mOptions.frames > 0 && mFrame >= mOptions.frames;
    // Without a frame of its own the screenshot falls on the last one: with a limit of 300 frames
    // it is taken at 300, with a screenshot frame of 120 at 120.
    bool screenshotNow = mOptions.screenshotFrame > 0 ? mFrame == mOptions.screenshotFrame : lastFrame;
    if (!mOptions.screenshotPath.empty() && mOptions.screenshotEvery > 0) {
        // An interval of 60 writes frames 60, 120, 180 and so on, each to its numbered file. A
        // failed write is remembered for the exit code, but the run continues.
        if (mFrame % mOptions.screenshotEvery == 0 &&
            !writeScreenshot(numberedScreenshotPath(mOptions.screenshotPath, mFrame)))
            mScreenshotFailed = true;
    } else if (!mOptions.screenshotPath.empty() && screenshotNow && !mScreenshotTaken) {
        mScreenshotTaken = true;
        mScreenshotFailed = !writeScreenshot(mOptions.screenshotPath);
    }
    // Comes before the swap, after which the contents of the back buffer are undefined.
    if (mPlayerScreenshotRequested) savePlayerScreenshot();
    mWindow.swap();
    // Nothing waits for a hidden window's frames: without this the software driver queues the
    // work of every frame drawn and memory grows with the length of the run.
    if (mOptions.headless) engine::gl().finish();
    // What the first frame did not draw with is built now, while the first screen shows.
    if (mFrame == 1 && !lastFrame) mRenderer->warmUpDrawStates();
    // Done after the swap, so the finished frame is handed over before its context goes.
    if (mFrame == mOptions.loseContextAt) loseContext();

    if (mOptions.headless)
        mSimulatedTime += interval;
    else
        waitForNextFrame();
    return !lastFrame;
}

bool HostApp::vsyncPacesFrames() const
{
    if (!mWindow.hasVsync()) return false;
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it does not know it; the pacer then does the waiting.
    if (SDL_GetWindowDisplayMode(mWindow.sdlWindow(), &mode) != 0 || mode.refresh_rate <= 0) return false;
    // Swapping already waits one display frame of the right length (60 Hz for 1/60 s).
    double displayFrame = 1.0 / mode.refresh_rate;
    // The interval may be off by 3% of a display frame. At 59 Hz the frame is 0.01695 s, 0.00028 s
    // away from 1/60 s and within the 0.00051 s allowed. At 144 Hz it is far outside, and the
    // pacer waits.
    return std::fabs(displayFrame - director().getAnimationInterval()) < 0.03 * displayFrame;
}

void HostApp::waitForNextFrame()
{
    if (vsyncPacesFrames()) return;
    double wait = mPacer.timeUntilNextFrame(clock());
    // SDL_Delay can oversleep, so it ends about a millisecond early and the loop below spins
    // through the rest: a wait of 0.0105 s sleeps for 9 ms. Waits of 2 ms or less are spun
    // entirely.
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
    while (mPacer.timeUntilNextFrame(clock()) > 0.0) {
    }
}

bool HostApp::remembersPlacement() const
{
    // Decides both loading and saving, so a run whose window was set by its options neither uses
    // the remembered placement nor overwrites it.
    return !mOptions.headless && !mOptions.windowGiven && !mOptions.fullscreen;
}

// A window left in fullscreen is remembered at the place it had before.
void HostApp::saveWindowPlacement()
{
    if (!remembersPlacement() || !mWindow.isOpen()) return;
    WindowPlacement placement;
    mWindow.windowedPlacement(placement.x, placement.y, placement.width, placement.height);
    // An empty size is not saved, which keeps the placement stored by an earlier run.
    if (placement.width <= 0 || placement.height <= 0) return;
    placement.save(engine::FileUtils::getInstance().getWritablePath());
}

void HostApp::savePlayerScreenshot()
{
    // Cleared before the attempt, so a write that fails is not tried again with every frame.
    mPlayerScreenshotRequested = false;
    const std::string folder =
        ScreenshotFolder::fromEnvironment(engine::FileUtils::getInstance().getWritablePath());
    const std::string path =
        ScreenshotFolder::newFilePath(folder, static_cast<long long>(std::time(nullptr)));
    // Unlike the screenshots asked for by option, a failure here is only logged and does not
    // change the exit code.
    if (writeScreenshot(path)) {
        mLastPlayerScreenshot = path;
        engine::log("Screenshot saved to %s", path.c_str());
    } else {
        engine::logError("Screenshot: could not write %s", path.c_str());
    }
}

bool HostApp::writeScreenshot(const std::string& path)
{
    engine::Size size = mRenderer->getSurfaceSizeInPixels();
    int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    std::vector<std::uint8_t> rgba;
    if (!mRenderer->readPixels(0, 0, width, height, rgba)) {
        engine::logError("Screenshot: the screen could not be read");
        return false;
    }
    engine::Image image;
    if (!image.initWithRawData(rgba.data(), width, height, false) || !image.saveToPNG(path)) {
        engine::logError("Screenshot: %s could not be written", path.c_str());
        return false;
    }
    engine::log("Screenshot of frame %ld written to %s (%dx%d)", mFrame, path.c_str(), width, height);
    return true;
}

bool HostApp::loseContext()
{
    if (!mRenderer) return false;
    engine::log("Dropping the GL context");
    // The order matters: the renderer learns of the loss first, then the context is replaced, and
    // only then can the renderer set itself up in the new one.
    mRenderer->contextLost();
    if (!mWindow.recreateContext() ||
        !mRenderer->contextRestored(GlWindow::procLoader(), mWindow.isOpenGlEs())) {
        engine::logError("The GL context could not be made again");
        // Without a context there is nothing to draw with, so step ends the run when it next
        // checks this flag.
        mQuit = true;
        return false;
    }
    updateDrawableSize();
    // Comes last because resources can only be built again once the renderer has its new context.
    engine::restoreGraphicsResources();
    return true;
}

void HostApp::shutdown()
{
    // The destructor calls this again after run has done so; the flag makes the second call do
    // nothing.
    if (!mSdlStarted) return;
    if (!mReplay.finish(mFrame, mQuit)) mReplayFailed = true;
    // Has to come before the teardown, as the counts are read from the renderer.
    if (mOptions.stats && mRenderer && mFrame > 0)
        printStats("stats: last frame (" + std::to_string(mFrame) +
                   "): " + FrameStats::describeFrame(*mRenderer));
    // Closing the audio device waits for its last buffers to play out: that wait runs beside
    // the rest of the shutdown.
    std::unique_ptr<engine::AudioBackend> audio = engine::AudioEngine::getInstance()->releaseBackend();
    // The thread refers to the local audio pointer, so it is joined before that pointer is reset
    // and before SDL_Quit.
    std::thread audioClosing;
    try {
        audioClosing = std::thread([&audio] { audio->end(); });
    } catch (const std::system_error&) {
        // When no thread can be started, the wait happens here instead.
        audio->end();
    }
    // The placement is read from the window itself, so this comes before the window closes.
    saveWindowPlacement();
    // The hooks run while the director and the application still exist.
    mRegistry.runShutdownHooks();
    director().reset();
    mApplication.reset();
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::BMFontConfiguration::purgeCache();
    engine::TrueTypeFont::purgeCache();
    // Textures and shaders hold GL objects, which can only be deleted while their context exists;
    // the window, which owns it, therefore closes later.
    engine::TextureCache::destroyInstance();
    engine::ShaderCache::getInstance()->purge();
    director().reset();
    director().setRenderer(nullptr);
    mRenderer.reset();
    mInput.reset();
    mWindow.close();
    if (audioClosing.joinable()) audioClosing.join();
    audio.reset();
    SDL_Quit();
    mSdlStarted = false;
}

} // namespace desktop
