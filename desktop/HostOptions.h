#pragma once

#include <string>
#include <vector>

namespace desktop {

// The command line of the `hoplark` program.
struct HostOptions {
    bool headless = false; // --headless: offscreen video, dummy audio, simulated clock
    int width = 1280;      // --size WxH: the window, and the game's view in points (a view wider
                           // than 19:10 is narrowed to it and shown with bars at the sides)
    int height = 720;
    int windowWidth = 0;        // --window WxH: a window of another size (the view is fitted
    int windowHeight = 0;       // into it with bars); 0: the view's size
    bool windowGiven = false;   // --size or --window given: the window's last place is not restored
    bool fullscreen = false;    // --fullscreen
    bool vsync = true;          // --no-vsync
    bool desktopGl = false;     // --gl desktop: skip OpenGL ES, use desktop GL 2.1
    long frames = -1;           // --frames N: quit after N frames (-1: run until closed)
    std::string screenshotPath; // --screenshot FILE (PNG)
    long screenshotFrame = -1;  // --screenshot-frame N (-1: the last frame)
    long screenshotEvery = 0;   // --screenshot-every N: FILE-<frame>.png every N frames (0: one shot)
    std::string scriptPath;     // --script FILE: timed input events
    bool seedGiven = false;     // --seed N: srand48(N)
    long seed = 0;
    std::string recordPath;     // --record FILE: the seed and every input, for --replay
    std::string replayPath;     // --replay FILE: a recorded run played back and checked
    std::string calendarDay;    // the day the game takes for today ("2026-12-25"; empty: today)
    bool temporaryDataDir = false; // dataDir is a replay's throw-away folder, removed at exit
    double fixedStep = 0.0;     // seconds of game time per frame whatever the clock (0: the clock's)
    std::string dataDir;      // --data-dir DIR: the writable directory
    std::string serverUrl;    // --server URL: the leaderboard server (empty: none)
    std::string playerName;   // --player-name NAME: the name registered there
    std::string assetsDir;    // --assets DIR: resource search path
    std::string start;        // --start SCREEN (empty: the default screen)
    std::string billing;      // --billing complete|cancel|fail|pending: how purchases end (empty: complete)
    bool stats = false;       // --stats: a line per second with fps and draw calls
    bool verbose = false;     // --verbose: every log line on the console, not only warnings and errors
    long loseContextAt = -1;  // --lose-context-at N: drop and re-create the GL context after frame N
    bool listScreens = false; // --list-screens
    bool help = false;        // --help
};

// Parses argv[1..]; false with a message naming the bad argument.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);
std::string hostUsage();

} // namespace desktop
