/*
 * Base fixture for pop-up tests that need real fonts and frames. SetUp loads the assets before it
 * creates the activity and the log capture, and TearDown takes the scene down before it drops
 * them. Tests reach both through accessors and press a node by tapping its centre on screen.
 */
#pragma once

#include "Classes/kit/GameDialog.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <memory>
#include <string>
#include <vector>

namespace popuptest {

// The headless director with the game's generated assets on the search path (the dialogs'
// fonts and frames), "TexturesCommon" and "TexturesAbout" loaded, an in-memory activity for
// the stored values, and log lines captured. Skips when the build made no assets.
class PopUpTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
#ifndef HOPLARK_GAME_TEST_ASSETS
        // Skipping returns from SetUp at once, so the activity and the log stay null; TearDown
        // still runs and must cope with that.
        GTEST_SKIP() << "the build makes no assets";
#else
        // The font file stands for the whole set: if it is absent, the assets count as not
        // generated.
        if (!engine::FileUtils::getInstance().isFileExist(std::string(HOPLARK_GAME_TEST_ASSETS) +
                                                          "/font.fnt"))
            GTEST_SKIP() << "no generated assets in " << HOPLARK_GAME_TEST_ASSETS;
        mSavedSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({HOPLARK_GAME_TEST_ASSETS});
        mChangedSearchPaths = true;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("TexturesCommon.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("TexturesAbout.plist");
#endif
        mActivity = std::make_unique<RecordingActivity>();
        mLog = std::make_unique<engine::testing::LogCapture>();
    }
    void TearDown() override
    {
        // The base goes first, so that anything run while the scene is torn down still finds the
        // activity and the log capture.
        HeadlessTest::TearDown();
        mLog.reset();
        mActivity.reset();
        // After a skip the saved list is empty, and restoring it would wipe the search paths; the
        // flag prevents that.
        if (mChangedSearchPaths) engine::FileUtils::getInstance().setSearchPaths(mSavedSearchPaths);
    }

    RecordingActivity& activity()
    {
        return *mActivity;
    }
    engine::testing::LogCapture& logs()
    {
        return *mLog;
    }

    // A node's centre on screen.
    static engine::Vec2 centreOnScreen(engine::Node* node)
    {
        // The centre is taken in the node's own coordinates, from its lower left corner, and then
        // converted.
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }
    void tapOn(engine::Node* node)
    {
        const engine::Vec2 at = centreOnScreen(node);
        tap(at.x, at.y);
    }

private:
    std::unique_ptr<RecordingActivity> mActivity;
    std::unique_ptr<engine::testing::LogCapture> mLog;
    std::vector<std::string> mSavedSearchPaths;
    bool mChangedSearchPaths = false;
};

} // namespace popuptest
