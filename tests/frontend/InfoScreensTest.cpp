/*
 * Runs the statistics and about screens on the test director and checks their text, layout, music,
 * timing and ways back to the main menu. Stored figures are written into the recording activity
 * before a screen is built, since the screen is then examined for them. The main menu is stood in
 * for by a scene factory that counts its calls, so leaving a screen shows as a higher count. Time
 * moves only through step and advance, which makes the scrolling credits and the slide between
 * scenes repeatable.
 */
#include "Classes/frontend/AboutScene.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/frontend/StatsScene.h"

#include "Classes/kit/ClipNode.h"
#include "Classes/kit/GameMenuItem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionSlideIn.h"
#include "tests/kit/PopUpTestSupport.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class InfoScreensTest : public popuptest::PopUpTest {
protected:
    void TearDown() override
    {
        // The factories set by the tests hold a reference to a local counter, so the route must
        // drop them before the next test.
        MainMenuRoute::setSceneFactory(nullptr);
        PopUpTest::TearDown();
    }
    // Runs a screen as the director's scene, entered and past its enter transition.
    template <class Screen> Screen* run(Scene* scene)
    {
        director().runWithScene(scene);
        step(1.f / 60.f);
        // The screen is expected as the scene's first child; a child of another type gives null.
        return dynamic_cast<Screen*>(scene->getChildren().at(0));
    }
    // Gives the texts of direct children in child order, so a label nested deeper is not found.
    static std::vector<std::string> labels(Node* node)
    {
        std::vector<std::string> found;
        for (Node* child : node->getChildren())
            if (auto* label = dynamic_cast<LabelBMFont*>(child)) found.push_back(label->getString());
        return found;
    }
};

TEST_F(InfoScreensTest, TheStatsScreenShowsTheStoredFiguresAndZeroOnAFreshInstall)
{
    // Nothing has been stored yet, so each figure has to fall back to zero.
    StatsScene* fresh = run<StatsScene>(StatsScene::scene());
    ASSERT_NE(fresh, nullptr);
    const std::vector<std::string> zero = {"Games Played - 0", "Animals Saved - 0", "Longest Distance - 0",
                                           "Total Distance - 0"};
    EXPECT_EQ(fresh->getLines(), zero);
    std::vector<std::string> shown = labels(fresh);
    EXPECT_EQ(shown.front(), "Game Stats");
    // The title is the first label, so the figures are compared from the second on.
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.end()), zero);

    activity().values["gamesPlayed"] = "42";
    activity().values["animalsSaved"] = "317";
    // The largest signed 32-bit value, which has to come through without wrapping or losing
    // digits.
    activity().values["longestDistance"] = "2147483647";
    activity().values["totalDistance"] = "98765";
    // A second screen is built after the values are stored. It is never run, as its lines and
    // positions are already there after create.
    StatsScene* filled = StatsScene::create();
    EXPECT_EQ(filled->getLines(),
              (std::vector<std::string>{"Games Played - 42", "Animals Saved - 317",
                                        "Longest Distance - 2147483647", "Total Distance - 98765"}));
    // Laid out from the top: the title 35 below it, the lines from 110 down, 60 apart.
    const float top = filled->getLogicalHeight();
    std::vector<float> heights;
    for (Node* child : filled->getChildren())
        if (dynamic_cast<LabelBMFont*>(child)) heights.push_back(child->getPositionY());
    // The comparison also fixes the order of the children: the title first, then the lines from
    // top to bottom.
    EXPECT_EQ(heights, (std::vector<float>{top - 35.f, top - 110.f, top - 170.f, top - 230.f, top - 290.f}));
}

// The four lines stand on one panel, drawn behind them, that holds even the longest figure.
TEST_F(InfoScreensTest, TheStatsFiguresStandOnAPanelBehindThem)
{
    activity().values["longestDistance"] = "2147483647";
    StatsScene* stats = run<StatsScene>(StatsScene::scene());
    ASSERT_NE(stats, nullptr);
    Node* panel = stats->getPanel();
    ASSERT_NE(panel, nullptr) << "no panel behind the figures";
    // A bounding box is in the coordinates of the node's parent, so the panel's and the labels'
    // boxes can be compared directly when they share one.
    const Rect box = panel->boundingBox();
    int lines = 0;
    for (Node* child : stats->getChildren()) {
        auto* label = dynamic_cast<LabelBMFont*>(child);
        // The title stands above the panel and is left out of both the bounds and the count.
        if (!label || label->getString() == "Game Stats") continue;
        ++lines;
        const Rect text = label->boundingBox();
        EXPECT_GE(text.getMinX(), box.getMinX()) << label->getString();
        EXPECT_LE(text.getMaxX(), box.getMaxX()) << label->getString();
        EXPECT_GE(text.getMinY(), box.getMinY()) << label->getString();
        EXPECT_LE(text.getMaxY(), box.getMaxY()) << label->getString();
        EXPECT_LT(panel->getZOrder(), label->getZOrder());
    }
    // Without this count the test would pass with no lines found at all.
    EXPECT_EQ(lines, 4);
    EXPECT_GT(box.getMinX(), 0.f);
    EXPECT_LT(box.getMaxX(), InfoScreen::kDesignWidth);
}

TEST_F(InfoScreensTest, ScreensPlayTheStoreMusicAtTheStoredSettingAndGoBackToTheMainMenu)
{
    // With music switched off the track is still started, but at volume 0, so the checks below
    // expect both playing and silence.
    activity().values["musicOn"] = "false";
    int menusMade = 0;
    MainMenuRoute::setSceneFactory([&menusMade] {
        ++menusMade;
        return Scene::create();
    });
    StatsScene* stats = run<StatsScene>(StatsScene::scene());
    stats->onEnterTransitionDidFinish(); // as after a transition
    EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio().getCurrentMusic(), "store_music.ogg");
    EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.f);

    for (auto press : {std::function<void()>([this] { pressBack(); }),
                       std::function<void()>([this] { keyPress(eKeyGamepadB); })}) {
        // Each way back is measured against the count just before it, so each must ask for exactly
        // one menu. No frame runs between the two presses.
        const int before = menusMade;
        press();
        EXPECT_EQ(menusMade, before + 1);
    }
    // The scene change shows only after a frame, when the slide is the running scene; half a
    // second more lets it end and the old screen leave.
    step(1.f / 60.f);
    EXPECT_NE(dynamic_cast<TransitionSlideInB*>(director().getRunningScene()), nullptr);
    advance(0.5f);
    EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying()) << "stopped when the screen left";
}

TEST_F(InfoScreensTest, WithoutAMainMenuTheBackKeyStaysAndSaysWhy)
{
    StatsScene* stats = run<StatsScene>(StatsScene::scene());
    pressBack();
    step(1.f / 60.f);
    // The running scene is still the stats screen's own parent, so nothing was replaced.
    EXPECT_EQ(director().getRunningScene(), stats->getParent());
    EXPECT_TRUE(logs().contains("no main menu"));
}

TEST_F(InfoScreensTest, TheAboutCreditsStartAfterThreeAndAHalfSecondsAndWrapAroundAfterThirty)
{
    activity().values["gamesPlayed"] = "7";
    AboutScene* about = run<AboutScene>(AboutScene::scene());
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(logs().contains("Games Played 7"));
    // No purchases are stored here, so this figure is logged as zero.
    EXPECT_TRUE(logs().contains("Items bought 0"));
    Node* credits = about->getCreditsNode();
    const float height = about->getLogicalHeight();
    // The lines: a header per section, each line half an "A" of the font below the last.
    const auto& lines = AboutScene::creditsLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Music and Sounds"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Special Thanks"), lines.end());
    LabelBMFont* letter = LabelBMFont::create("A", "font.fnt");
    // Half a letter's height for each line: ten lines with a letter 40 high would make 200.
    EXPECT_NEAR(about->getCreditsHeight(), lines.size() * letter->getContentSize().height / 2.f, 0.01f);

    // The advances add up to 3.4, 3.7, 32.7 and 33.7 s: just before and after the start, then on
    // either side of 33.5 s, where the thirty seconds of scrolling end.
    advance(3.4f);
    EXPECT_EQ(credits->getPositionY(), 0.f);
    advance(0.3f);
    EXPECT_GT(credits->getPositionY(), 0.f) << "moving";
    advance(29.f);
    EXPECT_NEAR(credits->getPositionY(), height + about->getCreditsHeight(), 20.f) << "near the top at 30 s";
    advance(1.f);
    EXPECT_LT(credits->getPositionY(), 0.f) << "started again from below";

    // Checked after the credits have run, so pictures asked for along the way are covered too.
    EXPECT_FALSE(logs().contains("no sprite for frame"))
        << "every picture the screen names is in its atlases";
    ClipNode* clip = about->getCreditsClip();
    // The clip leaves out 75 of the height: on a screen 480 high it is 800 by 405, placed at (400,
    // 165).
    EXPECT_EQ(clip->getContentSize(), Size(800.f, height - 75.f));
    EXPECT_EQ(clip->getPosition(), Vec2(400.f, height / 2.f - 75.f));
}

TEST_F(InfoScreensTest, TheBackButtonSitsTenFromTheTopLeftAndTheKeysReachIt)
{
    int menusMade = 0;
    MainMenuRoute::setSceneFactory([&menusMade] {
        ++menusMade;
        return Scene::create();
    });
    AboutScene* about = run<AboutScene>(AboutScene::scene());
    GameMenuItem* back = about->getBackButton();
    ASSERT_NE(back, nullptr);
    const Size size = back->getContentSize();
    // The position is the button's centre, so half its size is added to the margin of 10. A button
    // of 100 by 60 on a screen 480 high would be at (60, 440).
    EXPECT_EQ(back->getPosition(),
              Vec2(10.f + size.width / 2.f, about->getLogicalHeight() - 10.f - size.height / 2.f));
    // Up and then enter, with no touch, must ask for the menu once.
    keyPress(eKeyUp);
    keyPress(eKeyEnter);
    EXPECT_EQ(menusMade, 1);
}

} // namespace
