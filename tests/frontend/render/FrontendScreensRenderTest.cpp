#include "Classes/frontend/MenuScene.h"
#include "Classes/kit/GameDialog.h"
#include "Classes/run/GameScene.h"
#include "desktop/HostApp.h"
#include "desktop/ScreenRegistry.h"
#include "desktop/game/GameScreens.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gles/GlFunctions.h"
#include "engine/scene/Scene.h"
#include "tests/render/ScreenshotCompare.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

// The front end's screens, run by the real host headless, against stored pictures.
//
// To make the references again (after a deliberate change to a screen or its art), run
//     HOPLARK_UPDATE_RENDER_REFERENCES=1 build/tests/frontend_render_tests
// which writes tests/data/render/<screen>_<size>.png; look at them before committing them.

namespace desktop {
namespace {

struct Shot {
    const char* screen;
    int width;
    int height;
    long frames;
};

std::string referenceOf(const Shot& shot)
{
    return std::string(HOPLARK_TEST_DATA) + "/render/" + shot.screen + "_" + std::to_string(shot.width) +
           "x" + std::to_string(shot.height) + ".png";
}

class FrontendScreensRenderTest : public ::testing::TestWithParam<Shot> {
protected:
    void SetUp() override
    {
#ifndef HOPLARK_TEST_ASSETS
        GTEST_SKIP() << "the build makes no assets";
#else
        if (!engine::FileUtils::getInstance().isDirectoryExist(HOPLARK_TEST_ASSETS))
            GTEST_SKIP() << "no generated assets in " << HOPLARK_TEST_ASSETS;
        mOptions.assetsDir = HOPLARK_TEST_ASSETS;
#endif
        char folder[] = "/tmp/hoplark-frontend-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mFolder = folder;
        mOptions.headless = true;
        mOptions.seedGiven = true;
        mOptions.seed = 1;
        mOptions.dataDir = mFolder;
        mOptions.screenshotPath = mFolder + "/shot.png";
        registerGameScreens(mScreens);
    }
    void TearDown() override
    {
        if (mFolder.empty()) return;
        if (!mKeepShot) std::remove(mOptions.screenshotPath.c_str());
        std::remove((mFolder + "/script.txt").c_str());
        std::remove((mFolder + "/store.sqlite").c_str());
        rmdir(mFolder.c_str());
    }

    // Runs the host to its last frame; false when this machine has no GL. `atTheEnd` looks at
    // the running scene before the host shuts down.
    bool runHost(const Shot& shot, const std::function<void(engine::Scene*)>& atTheEnd = nullptr)
    {
        mOptions.start = shot.screen;
        mOptions.width = shot.width;
        mOptions.height = shot.height;
        mOptions.frames = shot.frames;
        HostApp app(mOptions, mScreens);
        const unsigned long errorsBefore = engine::glErrorCount();
        if (!app.start()) {
            app.shutdown();
            return false;
        }
        while (app.step()) {
        }
        if (atTheEnd) atTheEnd(engine::Director::getInstance()->getRunningScene());
        EXPECT_FALSE(app.screenshotFailed());
        app.shutdown();
        EXPECT_EQ(engine::glErrorCount(), errorsBefore) << "GL errors were logged on " << shot.screen;
        return true;
    }

    void expectMatchesReference(const Shot& shot)
    {
        const std::string reference = referenceOf(shot);
        if (std::getenv("HOPLARK_UPDATE_RENDER_REFERENCES")) {
            rendertest::replaceReference(mOptions.screenshotPath, reference);
            GTEST_SKIP() << "reference written to " << reference;
        }
        const rendertest::PictureDifference difference =
            rendertest::comparePictures(mOptions.screenshotPath, reference, 40);
        ASSERT_TRUE(difference.compared) << "the screenshot or " << reference << " is missing";
        EXPECT_LT(difference.differingShare, 0.01)
            << "share of pixels unlike the reference; the shot is " << mOptions.screenshotPath;
        EXPECT_LT(difference.meanDifference, 3.0) << "mean difference per channel";
        mKeepShot = difference.differingShare >= 0.01 || difference.meanDifference >= 3.0;
    }

    HostOptions mOptions;
    ScreenRegistry mScreens;
    std::string mFolder;
    bool mKeepShot = false;
};

TEST_P(FrontendScreensRenderTest, LooksLikeItsReferencePicture)
{
    if (!runHost(GetParam())) GTEST_SKIP() << "no GL context on this machine";
    expectMatchesReference(GetParam());
}

// The context goes half-way: programs (the dialog's grey one too), textures and the snapshot
// come back, with no GL error, and the screen looks the same.
TEST_P(FrontendScreensRenderTest, LooksTheSameAfterTheContextWasLostHalfWay)
{
    if (std::getenv("HOPLARK_UPDATE_RENDER_REFERENCES")) GTEST_SKIP();
    mOptions.loseContextAt = GetParam().frames / 2;
    if (!runHost(GetParam())) GTEST_SKIP() << "no GL context on this machine";
    expectMatchesReference(GetParam());
}

// Screens whose picture settles: the about screen before its credits move, the stats, the
// settings panel, a question over a paused run, the main menu and the leaderboard (with no
// server to answer).
INSTANTIATE_TEST_SUITE_P(Screens, FrontendScreensRenderTest,
                         ::testing::Values(Shot{"about", 640, 360, 150}, Shot{"stats", 640, 360, 60},
                                           Shot{"menu", 640, 360, 120}, Shot{"menu", 512, 384, 120},
                                           Shot{"leaderboard", 640, 360, 120}, Shot{"settings", 640, 360, 90},
                                           Shot{"settings", 512, 384, 90},
                                           Shot{"dialog-yesno", 640, 360, 120}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = std::string(info.param.screen) + "_" +
                                                std::to_string(info.param.width) + "x" +
                                                std::to_string(info.param.height);
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// Every other screen through a lost context, for GL errors only (their pictures move).
class FrontendScreensContextTest : public FrontendScreensRenderTest {};

TEST_P(FrontendScreensContextTest, NoGlErrorWhenTheContextIsLost)
{
    mOptions.loseContextAt = GetParam().frames / 2;
    if (!runHost(GetParam())) GTEST_SKIP() << "no GL context on this machine";
}

INSTANTIATE_TEST_SUITE_P(Screens, FrontendScreensContextTest,
                         ::testing::Values(Shot{"dialog-ok", 640, 360, 120},
                                           Shot{"dialog-loading", 640, 360, 90},
                                           Shot{"dialog-mission", 640, 360, 120},
                                           Shot{"dialog-powerup", 640, 360, 120},
                                           Shot{"dialogs", 640, 360, 240}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = info.param.screen;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
} // namespace desktop

namespace desktop {
namespace {

// Where the back key (Escape) leads from each front-end screen: about, stats, the stores and the
// leaderboard to the main menu, the settings panel into the run, on the main menu to the exit
// question, and on the dialogs screen it closes the dialog shown.
template <class T> bool runs(engine::Scene* scene)
{
    if (!scene) return false;
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<T*>(child)) return true;
    return false;
}

TEST_F(FrontendScreensRenderTest, EveryScreenHasAWayBack)
{
    std::ofstream(mFolder + "/script.txt") << "1.0 key back\n";
    mOptions.scriptPath = mFolder + "/script.txt";
    const struct {
        const char* screen;
        std::function<bool(engine::Scene*)> arrived;
    } cases[] = {
        {"about", runs<MenuScene>},
        {"stats", runs<MenuScene>},
        {"store", runs<MenuScene>},
        {"leaderboard", runs<MenuScene>},
        {"menu", [](engine::Scene* scene) { return runs<MenuScene>(scene) && GameDialog::sGameDialog; }},
        {"settings", runs<GameScene>},
        {"dialog-yesno", [](engine::Scene*) { return GameDialog::sGameDialog == nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        bool arrived = false;
        if (!runHost(Shot{c.screen, 320, 180, 150},
                     [&](engine::Scene* scene) { arrived = c.arrived(scene); }))
            GTEST_SKIP() << "no GL context on this machine";
        EXPECT_TRUE(arrived);
    }
}

} // namespace
} // namespace desktop
