// The desktop program in a window under a real X server and window manager (Xvfb and
// openbox): into fullscreen and back with F11 and with Alt+Enter, started with --fullscreen,
// and quit from fullscreen. At each stage the X screen is pictured and the run's picture must
// fill the window or the screen with its pause, slide and jump buttons in their corners.
// The pictures stay in the build's fullscreen-shots folder.
#include "tests/desktop/fullscreen/HudCheck.h"
#include "tests/desktop/fullscreen/XSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace desktoptest;

namespace {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 900;
constexpr double kStartTimeout = 30.0;
constexpr double kSwitchTimeout = 10.0;
// A moving run is pictured up to this many times for one stage: what is behind the
// half-transparent arrows changes, the buttons' places do not.
constexpr int kTries = 4;

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FullscreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = XSession::missingPrograms();
        if (!missing.empty())
            GTEST_SKIP() << "needs " << missing << " (scripts/install-deps.sh installs them)";
#ifndef HOPLARK_TEST_ASSETS
        GTEST_SKIP() << "the build makes no assets";
#else
        mAssets = HOPLARK_TEST_ASSETS;
        struct stat info;
        if (stat(mAssets.c_str(), &info) != 0) GTEST_SKIP() << "no generated assets in " << mAssets;
#endif
        char folder[] = "/tmp/hoplark-fullscreen-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mData = folder;
        mkdir(HOPLARK_FULLSCREEN_SHOTS, 0755);
        std::string error;
        ASSERT_TRUE(mX.start(mScreenWidth, mScreenHeight, error)) << error;
        mReference = referencePicture();
        ASSERT_GT(mReference.width, 0) << "the game drew no reference picture of a run";
    }

    void TearDown() override
    {
        if (mData.empty()) return;
        std::remove((mData + "/window.txt").c_str());
        std::remove((mData + "/store.sqlite").c_str());
        rmdir(mData.c_str());
    }

    // A picture's path in the shots folder, named after the test (ctest runs them side by side).
    static std::string shotPath(const std::string& stage)
    {
        return std::string(HOPLARK_FULLSCREEN_SHOTS) + "/" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + stage + ".png";
    }

    // The run drawn by the game itself, headless, at the window's proportions.
    Picture referencePicture()
    {
        const std::string path = shotPath("reference");
        std::remove(path.c_str());
        const pid_t drawer = mX.launch({HOPLARK_GAME_BINARY, "--headless", "--start", "run-review", "--size",
                                        "1280x720", "--seed", "7", "--frames", "90", "--screenshot", path,
                                        "--data-dir", mData, "--assets", mAssets},
                                       {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
        if (mX.waitForExit(drawer, kStartTimeout) != 0) return Picture();
        std::remove((mData + "/store.sqlite").c_str());
        return loadPng(path);
    }

    // The game in a window on a run played by its automatic cow; the window once it shows.
    unsigned long startGame(const std::vector<std::string>& extra = {})
    {
        std::vector<std::string> args = {HOPLARK_GAME_BINARY, "--start", "run-review", "--data-dir", mData,
                                         "--assets",          mAssets};
        args.insert(args.end(), extra.begin(), extra.end());
        mGame = mX.launch(args, {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        if (mGame <= 0) return 0;
        const unsigned long window = mX.waitForWindow(mGame, kStartTimeout);
        pause(1.5); // the run's first frames
        return window;
    }

    // Pictures the screen and checks the run's picture in the window (or the whole screen).
    void expectHudWhole(const std::string& stage, unsigned long window, bool fullscreen)
    {
        const Rect area = fullscreen ? mX.screenRect() : mX.windowRect(window);
        HudVerdict verdict;
        Picture shot;
        for (int attempt = 0; attempt < kTries && !verdict.whole; ++attempt) {
            if (attempt > 0) pause(0.3);
            shot = mX.captureScreen();
            verdict = checkRunHud(shot, area, mReference);
        }
        const std::string path = shotPath(stage);
        shot.savePng(path);
        EXPECT_TRUE(verdict.whole) << stage << ": " << verdict.detail << " (picture: " << path << ")";
    }

    void writePlacement(const std::string& text)
    {
        std::ofstream(mData + "/window.txt") << text;
    }
    std::string storedPlacement() const
    {
        return readFile(mData + "/window.txt");
    }

    int mScreenWidth = kScreenWidth;
    int mScreenHeight = kScreenHeight;
    XSession mX;
    Picture mReference;
    std::string mAssets;
    std::string mData;
    pid_t mGame = -1;
};

// `source` drawn into a black screen of the given size at `into`, scaled to it (nearest pixel).
Picture drawnInto(const Picture& source, int screenWidth, int screenHeight, const Rect& into)
{
    Picture screen;
    screen.width = screenWidth;
    screen.height = screenHeight;
    screen.rgb.assign(static_cast<std::size_t>(screenWidth) * screenHeight * 3, 0);
    for (int y = 0; y < into.height; ++y)
        for (int x = 0; x < into.width; ++x) {
            const int sx = x * source.width / into.width, sy = y * source.height / into.height;
            const int tx = into.x + x, ty = into.y + y;
            if (tx < 0 || ty < 0 || tx >= screenWidth || ty >= screenHeight) continue;
            const unsigned char* from = source.at(sx, sy);
            std::copy(from, from + 3, &screen.rgb[(static_cast<std::size_t>(ty) * screenWidth + tx) * 3]);
        }
    return screen;
}

// A 4:3 screen: the 16:9 view shows whole between bars above and below.
class SquarerScreenTest : public FullscreenTest {
protected:
    SquarerScreenTest()
    {
        mScreenWidth = 1600;
        mScreenHeight = 1200;
    }
};

bool sameRect(const Rect& a, const Rect& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

std::string describe(const Rect& r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + " at " + std::to_string(r.x) + "," +
           std::to_string(r.y);
}

} // namespace

// The check itself, on the game's own picture put on a screen whole and in the ways a window
// goes wrong: the picture left at its old size in a corner of a larger window, stretched, cut
// off or moved.
TEST_F(FullscreenTest, TheHudCheckTellsAWholePictureFromOneGoneWrong)
{
    const Rect window{100, 80, 960, 540};
    const struct {
        const char* name;
        Rect drawnAt;
        bool whole;
    } cases[] = {
        {"whole", window, true},
        {"drawn at the old size in the corner", {100, 80, 640, 360}, false},
        {"stretched wider", {100, 80, 1200, 540}, false},
        {"stretched taller", {100, 80, 960, 700}, false},
        {"its top cut off", {100, -20, 960, 540}, false},
        {"moved right", {220, 80, 960, 540}, false},
    };
    for (const auto& c : cases) {
        const Picture screen = drawnInto(mReference, kScreenWidth, kScreenHeight, c.drawnAt);
        const HudVerdict verdict = checkRunHud(screen, window, mReference);
        EXPECT_EQ(verdict.whole, c.whole) << c.name << ": " << verdict.detail;
    }
    // On a screen of other proportions: letterboxed is whole, stretched to the screen is not.
    const Rect squarer{0, 0, 1200, 900};
    const Picture letterboxed = drawnInto(mReference, kScreenWidth, kScreenHeight, {0, 112, 1200, 675});
    const Picture stretched = drawnInto(mReference, kScreenWidth, kScreenHeight, squarer);
    EXPECT_TRUE(checkRunHud(letterboxed, squarer, mReference).whole)
        << checkRunHud(letterboxed, squarer, mReference).detail;
    EXPECT_FALSE(checkRunHud(stretched, squarer, mReference).whole);
}

TEST_F(FullscreenTest, F11AndAltEnterGoFullscreenAndBackWithTheHudWhole)
{
    writePlacement("120 90 960 540\n");
    const unsigned long window = startGame();
    ASSERT_NE(window, 0u) << "no game window";
    const Rect windowed = mX.windowRect(window);
    EXPECT_EQ(windowed.width, 960);
    EXPECT_EQ(windowed.height, 540);
    expectHudWhole("windowed", window, false);

    const struct {
        const char* key;
        const char* stage;
    } ways[] = {{"F11", "f11"}, {"alt+Return", "alt-enter"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.key);
        ASSERT_TRUE(mX.sendKey(window, way.key));
        ASSERT_TRUE(mX.waitForFullscreen(window, true, kSwitchTimeout)) << "not fullscreen after " << way.key;
        expectHudWhole(std::string(way.stage) + "-fullscreen", window, true);
        ASSERT_TRUE(mX.sendKey(window, way.key));
        ASSERT_TRUE(mX.waitForFullscreen(window, false, kSwitchTimeout))
            << "still fullscreen after " << way.key;
        const Rect back = mX.windowRect(window);
        EXPECT_TRUE(sameRect(back, windowed)) << describe(back) << " instead of " << describe(windowed);
        expectHudWhole(std::string(way.stage) + "-back", window, false);
    }
    EXPECT_EQ(mX.requestQuit(mGame, kSwitchTimeout), 0);
}

TEST_F(FullscreenTest, StartedFullscreenTheRunComesBackToAWindow)
{
    const unsigned long window = startGame({"--fullscreen"});
    ASSERT_NE(window, 0u) << "no game window";
    ASSERT_TRUE(mX.waitForFullscreen(window, true, kSwitchTimeout))
        << "--fullscreen opened no fullscreen window";
    expectHudWhole("fullscreen", window, true);
    ASSERT_TRUE(mX.sendKey(window, "F11"));
    ASSERT_TRUE(mX.waitForFullscreen(window, false, kSwitchTimeout));
    const Rect back = mX.windowRect(window);
    EXPECT_LT(back.width, kScreenWidth);
    EXPECT_LT(back.height, kScreenHeight);
    expectHudWhole("windowed", window, false);
    EXPECT_EQ(mX.requestQuit(mGame, kSwitchTimeout), 0);
    EXPECT_EQ(storedPlacement(), "") << "a --fullscreen start leaves the remembered window alone";
}

// Quit in a window or from fullscreen, the next start opens the window where the first one
// was: not at the screen's size, and not moved by the window manager's frame each time.
TEST_F(FullscreenTest, TheWindowOpensAgainWhereItWasLeftEvenFromFullscreen)
{
    for (bool leftFullscreen : {false, true}) {
        SCOPED_TRACE(leftFullscreen ? "left fullscreen" : "left in a window");
        std::remove((mData + "/window.txt").c_str());
        unsigned long window = startGame();
        ASSERT_NE(window, 0u) << "no game window";
        const Rect first = mX.windowRect(window);
        if (leftFullscreen) {
            ASSERT_TRUE(mX.sendKey(window, "F11"));
            ASSERT_TRUE(mX.waitForFullscreen(window, true, kSwitchTimeout));
        }
        ASSERT_EQ(mX.requestQuit(mGame, kSwitchTimeout), 0);
        const std::string stored = storedPlacement();
        int x = 0, y = 0, width = 0, height = 0;
        ASSERT_EQ(std::sscanf(stored.c_str(), "%d %d %d %d", &x, &y, &width, &height), 4) << stored;
        EXPECT_EQ(width, first.width);
        EXPECT_EQ(height, first.height);

        window = startGame();
        ASSERT_NE(window, 0u) << "no game window";
        const Rect second = mX.windowRect(window);
        EXPECT_TRUE(sameRect(second, first)) << describe(second) << " instead of " << describe(first);
        ASSERT_EQ(mX.requestQuit(mGame, kSwitchTimeout), 0);
    }
}

TEST_F(SquarerScreenTest, FullscreenTheViewIsLetterboxedWholeAndComesBackToAWindow)
{
    const unsigned long window = startGame({"--fullscreen"});
    ASSERT_NE(window, 0u) << "no game window";
    ASSERT_TRUE(mX.waitForFullscreen(window, true, kSwitchTimeout))
        << "--fullscreen opened no fullscreen window";
    expectHudWhole("fullscreen", window, true);
    ASSERT_TRUE(mX.sendKey(window, "alt+Return"));
    ASSERT_TRUE(mX.waitForFullscreen(window, false, kSwitchTimeout));
    expectHudWhole("windowed", window, false);
    EXPECT_EQ(mX.requestQuit(mGame, kSwitchTimeout), 0);
}
