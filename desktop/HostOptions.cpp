/*
 * Turns the command line's words into a HostOptions and holds the help text that describes them.
 * Parsing is one pass from left to right in which an option with a value consumes the word after
 * it. Checks between options wait until the pass is over, so the order they were typed in does not
 * matter. The first error ends parsing with a message and leaves the options read so far in the
 * struct. Narrowing a view that is too wide is the last step.
 */
#include "desktop/HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace desktop {

namespace {
// The largest side --size and --window take. The error messages spell the range out as 16 to
// 16384, so they have to change with it.
constexpr long kMaxSide = 16384;

// Accepts text only if strtol consumes all of it: "12" passes, "12a" stops at the "a" and is
// refused. Leading blanks and a sign get through, as strtol takes them itself. On failure out
// keeps its old value.
bool parseLong(const std::string& text, long minimum, long& out)
{
    // With nothing to convert, strtol would leave end on the terminator and the test below would
    // take the empty text for 0.
    if (text.empty()) return false;
    // strtol sets errno when the number overflows but does not clear it on success, so a value
    // left by an earlier call would look like a failure.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < minimum) return false;
    out = value;
    return true;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for the
// height and is refused. Both sides must be in range before either is written, so a refused size
// leaves the earlier width and height as they were.
bool parseSize(const std::string& text, int& width, int& height)
{
    std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    long w = 0, h = 0;
    if (!parseLong(text.substr(0, x), 16, w) || !parseLong(text.substr(x + 1), 16, h)) return false;
    if (w > kMaxSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
// The runner shows 800 units across: a view wider than this leaves too little height for a
// jump with the ground still in sight, so wider windows show this view with bars at the sides.
constexpr double kWidestViewAspect = 1.9;

// With --size 2560x1080 the limit is 1080 * 1.9 = 2052: the window becomes 2560x1080 and the view
// 2052x1080. At 1280x720 the limit is 1368 and nothing changes.
void pillarboxWideView(HostOptions& o)
{
    if (o.width <= o.height * kWidestViewAspect) return;
    // A window set by --window stays as given. Without one the full size becomes the window's, and
    // it has to be copied before the width is narrowed below.
    if (o.windowWidth == 0) {
        o.windowWidth = o.width;
        o.windowHeight = o.height;
    }
    o.width = static_cast<int>(std::lround(o.height * kWidestViewAspect));
}
} // namespace

bool parseHostOptions(const std::vector<std::string>& args, HostOptions& o, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next word and moves i onto it, so the loop does not read the value as an
        // option. The word is taken whatever it looks like: in "--script --stats" the script's
        // path is "--stats".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // arg was bound before value() moved i, so the message still names the option and not the
        // word after it.
        auto number = [&](long minimum, long& out) {
            std::string text;
            if (!value(text)) return false;
            if (!parseLong(text, minimum, out)) {
                error =
                    arg + ": \"" + text + "\" is not a whole number of at least " + std::to_string(minimum);
                return false;
            }
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--no-vsync") {
            o.vsync = false;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--list-screens") {
            o.listScreens = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--size") {
            if (!value(text)) return false;
            if (!parseSize(text, o.width, o.height)) {
                error = "--size: \"" + text + "\" is not WIDTHxHEIGHT (16 to 16384 each)";
                return false;
            }
            o.windowGiven = true;
        } else if (arg == "--window") {
            if (!value(text)) return false;
            if (!parseSize(text, o.windowWidth, o.windowHeight)) {
                error = "--window: \"" + text + "\" is not WIDTHxHEIGHT (16 to 16384 each)";
                return false;
            }
            o.windowGiven = true;
        } else if (arg == "--gl") {
            if (!value(text)) return false;
            if (text != "es" && text != "desktop") {
                error = "--gl: \"" + text + "\" is neither es nor desktop";
                return false;
            }
            o.desktopGl = text == "desktop";
        } else if (arg == "--frames") {
            if (!number(1, o.frames)) return false;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshotPath)) return false;
        } else if (arg == "--screenshot-frame") {
            if (!number(1, o.screenshotFrame)) return false;
        } else if (arg == "--screenshot-every") {
            if (!number(1, o.screenshotEvery)) return false;
        } else if (arg == "--script") {
            if (!value(o.scriptPath)) return false;
        } else if (arg == "--record") {
            if (!value(o.recordPath)) return false;
        } else if (arg == "--replay") {
            if (!value(o.replayPath)) return false;
        } else if (arg == "--seed") {
            if (!number(0, o.seed)) return false;
            // 0 is a valid seed, so a flag of its own has to tell "--seed 0" from no seed at all.
            o.seedGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (arg == "--server") {
            if (!value(o.serverUrl)) return false;
        } else if (arg == "--player-name") {
            if (!value(o.playerName)) return false;
        } else if (arg == "--assets") {
            if (!value(o.assetsDir)) return false;
        } else if (arg == "--start") {
            if (!value(o.start)) return false;
        } else if (arg == "--billing") {
            if (!value(o.billing)) return false;
            if (o.billing != "complete" && o.billing != "cancel" && o.billing != "fail" &&
                o.billing != "pending") {
                error = "--billing: \"" + o.billing + "\" is none of complete, cancel, fail, pending";
                return false;
            }
        } else if (arg == "--lose-context-at") {
            if (!number(1, o.loseContextAt)) return false;
        } else {
            error = "unknown option \"" + arg + "\" (see --help)";
            return false;
        }
    }
    // These checks come after the loop so that --screenshot-frame may stand before --screenshot.
    // The unset values, -1 and 0, fail the > 0 tests and pass through.
    if (o.screenshotFrame > 0 && o.screenshotPath.empty()) {
        error = "--screenshot-frame needs --screenshot FILE";
        return false;
    }
    if (o.screenshotEvery > 0 && o.screenshotPath.empty()) {
        error = "--screenshot-every needs --screenshot FILE";
        return false;
    }
    if (!o.recordPath.empty() && !o.replayPath.empty()) {
        error = "--record and --replay cannot be used together";
        return false;
    }
    if (!o.replayPath.empty() && !o.scriptPath.empty()) {
        error = "--replay plays the recorded input: it cannot be used with --script";
        return false;
    }
    // With --frames 100 a screenshot after frame 100 is accepted and one after 101 is refused;
    // without a limit frames is -1 and the check is skipped.
    if (o.frames > 0 && o.screenshotFrame > o.frames) {
        error = "--screenshot-frame " + std::to_string(o.screenshotFrame) + " is after the last frame (" +
                std::to_string(o.frames) + ")";
        return false;
    }
    // Has to wait for the end of the loop: if a first wide --size had already filled in the
    // window, a second --size would find windowWidth set and keep the first one's window.
    pillarboxWideView(o);
    return true;
}

// Nothing derives this text from the parser: an option, range or default changed there or in
// HostOptions has to be changed here by hand.
std::string hostUsage()
{
    return "usage: hoplark [options]\n"
           "  --size WxH              window size and the game's view in points (default 1280x720)\n"
           "  --window WxH            a window of another size: the view is scaled to fit it, with bars\n"
           "  --fullscreen            start fullscreen (F11 or Alt+Enter toggles)\n"
           "  --headless              no window: offscreen video, silent audio, simulated clock\n"
           "  --frames N              quit after N frames\n"
           "  --screenshot FILE       write a PNG of a frame (the last one unless --screenshot-frame)\n"
           "  --screenshot-frame N    the frame to take the screenshot after\n"
           "  --screenshot-every N    a screenshot every N frames, FILE with the frame number added\n"
           "  --script FILE           play timed input events from FILE\n"
           "  --seed N                seed the random generator (srand48)\n"
           "  --record FILE           write the seed and every input of this run to FILE, for --replay\n"
           "  --replay FILE           play a recorded run back (live input ignored) from its stored\n"
           "                          values in a throw-away folder and check it reaches the same\n"
           "                          state each second; with --headless, no window\n"
           "  --data-dir DIR          writable directory for saved data\n"
           "  --server URL            the leaderboard server, e.g. http://127.0.0.1:8080, kept for\n"
           "                          the next start (\"off\": none)\n"
           "  --player-name NAME      the name to register there (default: the account's full name)\n"
           "  --assets DIR            where the game's assets are\n"
           "  --start SCREEN          the first screen (--list-screens shows them)\n"
           "  --billing OUTCOME       how coin-pack purchases end in the billing sandbox: complete\n"
           "                          (default), cancel, fail or pending\n"
           "  --stats                 log frames per second and draw calls every second\n"
           "  --verbose               show every log line (by default only warnings and errors)\n"
           "  --lose-context-at N     drop and re-create the GL context after frame N (F9 does it too)\n"
           "  --gl es|desktop         OpenGL ES 2.0 (default, falls back to desktop GL 2.1) or desktop GL\n"
           "  --no-vsync              do not wait for the display when swapping\n"
           "  --list-screens          print the screens --start knows and exit\n";
}

} // namespace desktop
