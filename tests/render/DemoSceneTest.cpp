#include "desktop/HostApp.h"
#include "desktop/ScreenRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/gles/GlFunctions.h"
#include "engine/render/gles/GlesRenderer.h"
#include "tests/render/ScreenshotCompare.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

// The demo screen, run by the real host headless, against a stored picture.
//
// To make the reference again (after a deliberate change to the demo or the renderer), run
//     HOPLARK_UPDATE_RENDER_REFERENCES=1 build/tests/render_tests --gtest_filter='DemoSceneTest.*'
// which writes tests/data/render/demo_640x360.png; look at it before committing it.

namespace desktop {
namespace {

const std::string kReference = std::string(HOPLARK_TEST_DATA) + "/render/demo_640x360.png";

class DemoSceneTest : public ::testing::Test {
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
        char folder[] = "/tmp/hoplark-demo-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mFolder = folder;
        mOptions.headless = true;
        mOptions.width = 640;
        mOptions.height = 360;
        mOptions.frames = 120;
        mOptions.seedGiven = true;
        mOptions.seed = 1;
        mOptions.start = "demo";
        mOptions.dataDir = mFolder;
        mOptions.screenshotPath = mFolder + "/shot.png";
        registerScreens(mScreens);
    }
    void TearDown() override
    {
        if (mFolder.empty()) return;
        if (!mKeepShot) std::remove((mFolder + "/shot.png").c_str());
        std::remove((mFolder + "/script.txt").c_str());
        rmdir(mFolder.c_str());
    }

    // Runs the host to its last frame; false (and a skip) when this machine has no GL.
    // `everyFrame` runs after each step.
    bool runHost(const std::function<void(HostApp&)>& everyFrame = nullptr)
    {
        HostApp app(mOptions, mScreens);
        unsigned long errorsBefore = engine::glErrorCount();
        if (!app.start()) {
            app.shutdown();
            return false;
        }
        while (app.step()) {
            if (everyFrame) everyFrame(app);
        }
        const engine::RenderStats& stats = app.renderer()->getLastFrameStats();
        mDrawCalls = stats.drawCalls;
        mExplainedDrawCalls = stats.stateChanges + app.renderer()->getLastFrameSplits();
        EXPECT_FALSE(app.screenshotFailed());
        app.shutdown();
        EXPECT_EQ(engine::glErrorCount(), errorsBefore) << "GL errors were logged";
        return true;
    }

    engine::Image* load(const std::string& path)
    {
        auto* image = new engine::Image();
        if (!image->initWithImageFile(path, engine::ImageLimits::assets())) {
            image->release();
            return nullptr;
        }
        return image;
    }

    // Pixels whose channels differ by more than `tolerance` from the reference, as a fraction.
    // The shot may be larger: the reference is compared with its part at (offsetX, offsetY).
    double differenceFrom(const std::string& reference, int tolerance, double& meanDifference,
                          int offsetX = 0, int offsetY = 0)
    {
        const rendertest::PictureDifference difference =
            rendertest::comparePictures(mOptions.screenshotPath, reference, tolerance, offsetX, offsetY);
        if (!difference.compared) ADD_FAILURE() << "the screenshot or the reference is missing or too small";
        meanDifference = difference.meanDifference;
        return difference.differingShare;
    }

    void expectMatchesReference()
    {
        if (std::getenv("HOPLARK_UPDATE_RENDER_REFERENCES")) {
            rendertest::replaceReference(mOptions.screenshotPath, kReference);
            GTEST_SKIP() << "reference written to " << kReference;
        }
        double mean = 0.0;
        double differing = differenceFrom(kReference, 40, mean);
        EXPECT_LT(differing, 0.01) << "share of pixels unlike the reference; the shot is "
                                   << mOptions.screenshotPath;
        EXPECT_LT(mean, 3.0) << "mean difference per channel";
        if (differing >= 0.01 || mean >= 3.0) mKeepShot = true;
    }

    HostOptions mOptions;
    ScreenRegistry mScreens;
    std::string mFolder;
    std::size_t mDrawCalls = 0;
    std::size_t mExplainedDrawCalls = 0;
    bool mKeepShot = false;
};

TEST_F(DemoSceneTest, LooksLikeItsReferencePicture)
{
    if (!runHost()) GTEST_SKIP() << "no GL context on this machine";
    expectMatchesReference();
    EXPECT_GT(mDrawCalls, 5u);
    EXPECT_EQ(mDrawCalls, mExplainedDrawCalls) << "every draw call comes from a change of texture, blend or "
                                                  "program, or a clip edge";
}

TEST_F(DemoSceneTest, LooksTheSameAfterTheContextWasLostHalfWay)
{
    if (std::getenv("HOPLARK_UPDATE_RENDER_REFERENCES")) GTEST_SKIP();
    mOptions.loseContextAt = 60;
    if (!runHost()) GTEST_SKIP() << "no GL context on this machine";
    expectMatchesReference();
}

// A wider window than the view: the same picture, scaled to fit, with bars at the sides. (The
// offscreen driver cannot resize a window once made, so the window starts at that size.)
TEST_F(DemoSceneTest, AWiderWindowShowsTheSamePictureBetweenBars)
{
    if (std::getenv("HOPLARK_UPDATE_RENDER_REFERENCES")) GTEST_SKIP();
    mOptions.windowWidth = 800;
    mOptions.windowHeight = 360;
    if (!runHost()) GTEST_SKIP() << "no GL context on this machine";
    engine::Image* shot = load(mOptions.screenshotPath);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getWidth(), 800);
    for (int x : {2, 40, 78, 722, 760, 797}) {
        const unsigned char* bar = shot->getData() + (static_cast<std::size_t>(180) * 800 + x) * 4;
        EXPECT_EQ(bar[0] + bar[1] + bar[2], 0) << "the bars beside the picture are black, x " << x;
    }
    shot->release();
    double mean = 0.0;
    double differing = differenceFrom(kReference, 40, mean, 80, 0);
    EXPECT_LT(differing, 0.01) << "the shot is " << mOptions.screenshotPath;
    EXPECT_LT(mean, 3.0);
    mKeepShot = differing >= 0.01 || mean >= 3.0;
}

// Pressing "OK" shows the dialog backdrop: the screen, in grey, under a box in the middle.
TEST_F(DemoSceneTest, TheBackdropIsAGreySnapshotOfTheScreen)
{
    std::ofstream(mFolder + "/script.txt") << "# the OK button of the panel\n"
                                              "1.00 down 491 228\n"
                                              "1.05 up 491 228\n";
    mOptions.scriptPath = mFolder + "/script.txt";
    if (!runHost()) GTEST_SKIP() << "no GL context on this machine";
    engine::Image* shot = load(mOptions.screenshotPath);
    ASSERT_NE(shot, nullptr);
    const unsigned char* p = shot->getData();
    int checked = 0, grey = 0;
    for (int y = 0; y < shot->getHeight(); y += 4) {
        for (int x = 0; x < shot->getWidth(); x += 4) {
            if (x > 180 && x < 460 && y > 120 && y < 240) continue; // the box in the middle
            const unsigned char* c = p + (static_cast<std::size_t>(y) * shot->getWidth() + x) * 4;
            ++checked;
            if (std::abs(c[0] - c[1]) <= 6 && std::abs(c[1] - c[2]) <= 6) ++grey;
        }
    }
    shot->release();
    EXPECT_GT(grey, checked * 97 / 100) << grey << " of " << checked << " pixels are grey";
}

} // namespace
} // namespace desktop
