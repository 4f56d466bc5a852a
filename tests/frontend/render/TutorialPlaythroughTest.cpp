#include "Classes/progress/GameApi.h"
#include "desktop/HostApp.h"
#include "desktop/ScreenRegistry.h"
#include "desktop/game/GameScreens.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

// The tutorial played by the real host headless from its first step with a script of key
// presses, as a player would: every exercise is cleared (the hay wall with the boost button),
// so the tutorial ends and the desktop store keeps "showTutorial" off.

namespace desktop {
namespace {

TEST(TutorialPlaythroughTest, AScriptedPlayerClearsTheTutorialAndItIsStoredOff)
{
    HostOptions options;
#ifndef HOPLARK_TEST_ASSETS
    GTEST_SKIP() << "the build makes no assets";
#else
    if (!engine::FileUtils::getInstance().isDirectoryExist(HOPLARK_TEST_ASSETS))
        GTEST_SKIP() << "no generated assets in " << HOPLARK_TEST_ASSETS;
    options.assetsDir = HOPLARK_TEST_ASSETS;
#endif
    char folder[] = "/tmp/hoplark-tutorial-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    options.headless = true;
    options.width = 320;
    options.height = 180;
    options.seedGiven = true;
    options.seed = 1;
    options.dataDir = folder;
    options.start = "tutorial";
    options.scriptPath = std::string(HOPLARK_TEST_DATA) + "/run/tutorial-playthrough.script";
    ScreenRegistry screens;
    registerGameScreens(screens);

    bool tutorialOff = false;
    {
        HostApp app(options, screens);
        if (!app.start()) {
            app.shutdown();
            rmdir(folder);
            GTEST_SKIP() << "no GL context on this machine";
        }
        GameApi::sharedGameApi()->setShowTutorial(true);
        while (app.step()) {
        }
        tutorialOff = !GameApi::sharedGameApi()->getShowTutorial();
        app.shutdown();
    }
    EXPECT_TRUE(tutorialOff) << "the tutorial was not cleared";
    for (const char* file : {"/store.sqlite", "/store.sqlite-wal", "/store.sqlite-shm"})
        std::remove((std::string(folder) + file).c_str());
    rmdir(folder);
}

} // namespace
} // namespace desktop
