/*
 * Takes the program from its arguments to its exit code: it reads the options, fills the screen
 * registry, prepares a replay, then builds the app and returns what its run gives. Unusable
 * arguments end with 2, requests for help or the screen list with 0. The registry must be filled
 * before a start screen can be checked or the list printed.
 */
#include "Classes/kit/RandomSeed.h"
#include "desktop/HostApp.h"
#include "desktop/HostOptions.h"
#include "desktop/ReplaySetup.h"
#include "desktop/ScreenRegistry.h"
#include "desktop/game/ActivitySetup.h"
#include "desktop/game/GameScreens.h"
#include "engine/base/Log.h"

#include <cstdio>
#include <string>
#include <vector>

// Called by the small `hoplark` program that loads this library (desktop/launcher).
extern "C" __attribute__((visibility("default"))) int hoplark_program_main(int argc, char** argv)
{
    // The first argument is the program's name and is left out.
    std::vector<std::string> args(argv + 1, argv + argc);
    desktop::HostOptions options;
    std::string error;
    if (!desktop::parseHostOptions(args, options, error)) {
        std::fprintf(stderr, "hoplark: %s\n%s", error.c_str(), desktop::hostUsage().c_str());
        return 2;
    }
    if (options.verbose) engine::setConsoleLogLevel(engine::LogLevel::Debug);
    if (options.help) {
        std::printf("%s", desktop::hostUsage().c_str());
        return 0;
    }
    desktop::ScreenRegistry screens;
    desktop::registerGameScreens(screens);
    desktop::registerScreens(screens);
    if (options.listScreens) {
        std::printf("%s", screens.describe().c_str());
        return 0;
    }
    // An empty name means that no start screen was asked for, which is allowed.
    if (!options.start.empty() && !screens.has(options.start)) {
        std::fprintf(stderr, "hoplark: no screen \"%s\"; these exist:\n%s", options.start.c_str(),
                     screens.describe().c_str());
        return 2;
    }
    if (!desktop::prepareReplayOptions(options, error)) {
        std::fprintf(stderr, "hoplark: --replay %s\n", error.c_str());
        return 2;
    }
    // Checked a second time, as preparing the replay can change the start screen in the options.
    if (!options.start.empty() && !screens.has(options.start)) {
        std::fprintf(stderr,
                     "hoplark: the replay starts on screen \"%s\", which this program does not have\n",
                     options.start.c_str());
        // The replay has been prepared by now, so this early exit has to clear the temporary data
        // directory itself.
        desktop::removeTemporaryDataDir(options);
        return 2;
    }
    if (options.seedGiven) RandomSeed::keepHostSeed();
    desktop::configureDesktopActivity(options);
    // Declared outside the block, which exists to destroy the app before its temporary data
    // directory is removed.
    int exitCode = 0;
    {
        desktop::HostApp app(options, screens);
        exitCode = app.run();
    }
    desktop::removeTemporaryDataDir(options);
    return exitCode;
}
