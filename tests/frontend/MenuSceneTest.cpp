/*
 * Opens the main menu inside a running director, presses its buttons or calls its callbacks, lets
 * time pass with wait, and then checks which layer runs or which static dialog pointer is set. The
 * fixture installs the menu as the main-menu route, so screens that lead back to the menu can
 * build one. Two kinds of menu are told apart throughout: a first one from scene() and one
 * returned to from a game or screen, which differ in their music handling. The last tests cover
 * the loading screen that leads to the first menu.
 */
#include "Classes/frontend/MenuScene.h"
#include "Classes/flappy/FlappyScene.h"
#include "Classes/frontend/SettingsDialog.h"
#include "Classes/frontend/SplashScene.h"
#include "Classes/frontend/TransitionScene.h"
#include "Classes/kit/GameDialog.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/PopUpLayer.h"
#include "Classes/online/LeaderBoardScene.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameScene.h"
#include "Classes/store/StoreScene.h"
#include "engine/core/Director.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

class MenuSceneTest : public storetest::StoreScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first on the way in and last on the way out, so the route is set
        // and cleared while the base environment is up.
        StoreScreenTest::SetUp();
        MenuScene::installAsMainMenuRoute();
    }
    void TearDown() override
    {
        // The factory is shared static state; clearing it keeps this fixture's route from reaching
        // tests that run afterwards.
        MainMenuRoute::setSceneFactory(nullptr);
        StoreScreenTest::TearDown();
    }
    // Shows the scene whether or not another one is already running, so a test can call it
    // repeatedly. The result is null when the running layer is not a MenuScene, which is why
    // callers assert on it.
    MenuScene* openMenu(engine::Scene* scene)
    {
        if (director().getRunningScene()) {
            director().replaceScene(scene);
        } else {
            show(scene);
        }
        wait(4.f); // past the entrance
        return runningLayer<MenuScene>();
    }
    // Button i of the menu: play, flappy, upgrades, settings, missions, leaderboard.
    static engine::MenuItem* button(MenuScene* menu, int i)
    {
        // The index is the order of the children in the menu node, and the cast is unchecked, so a
        // reordered or differently typed child changes what every caller presses.
        return static_cast<engine::MenuItem*>(menu->getMenu()->getChildren().at(i));
    }
    // Bound once when the fixture is constructed, which is before SetUp runs.
    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(MenuSceneTest, IsLaidOutEightHundredWideForEveryWindow)
{
    struct Case {
        engine::Size window;
        float scale;
        float height;
    };
    // The scale is the window width over 800 and the height is the window height over that scale:
    // 1280 / 800 = 1.6 and 720 / 1.6 = 450, while 1024 / 800 = 1.28 and 768 / 1.28 = 600.
    for (const Case& c : {Case{{1280.f, 720.f}, 1.6f, 450.f}, Case{{800.f, 480.f}, 1.f, 480.f},
                          Case{{1024.f, 768.f}, 1.28f, 600.f}}) {
        // The size has to be set before the create calls, because the layers are measured right
        // after creation, without being shown.
        director().setWinSize(c.window);
        MenuScene* menu = MenuScene::create();
        ASSERT_NE(menu, nullptr);
        EXPECT_FLOAT_EQ(menu->getScale(), c.scale);
        EXPECT_FLOAT_EQ(menu->getSceneHeight(), c.height);
        EXPECT_EQ(menu->getRays().size(), 360u);
        EXPECT_EQ(menu->getMenu()->getChildren().size(), 6u);
        TransitionScene* loading = TransitionScene::create();
        EXPECT_FLOAT_EQ(loading->getSceneHeight(), c.height);
    }
}

TEST_F(MenuSceneTest, TheTitleDriftsWithTheTiltOnlyOnceTheFarmerHasArrived)
{
    show(MenuScene::scene());
    MenuScene* menu = runningLayer<MenuScene>();
    ASSERT_NE(menu, nullptr);
    // The targets swing around x = 460 by 1600 per unit of tilt: 0.05 moves the cow 80 to the
    // right, to 540, and the farmer 80 the other way, to 380.
    accelerate(0.05, 0.0, 0.0);
    EXPECT_FLOAT_EQ(menu->getCowTargetX(), 540.f);
    EXPECT_FLOAT_EQ(menu->getFarmerTargetX(), 380.f);
    // Taken after the tilt, as the baseline that shows the new target alone does not move the
    // sprite during the entrance.
    const float cowX = menu->getCowSprite()->getPositionX();
    wait(1.f); // the farmer is still waiting to drive in
    EXPECT_TRUE(menu->isIgnoringAcceleration());
    EXPECT_FLOAT_EQ(menu->getCowSprite()->getPositionX(), cowX);

    // Four seconds in total, the same time openMenu allows for the entrance.
    wait(3.f);
    EXPECT_FALSE(menu->isIgnoringAcceleration());
    EXPECT_GT(menu->getCowSprite()->getPositionX(), cowX);
    EXPECT_LT(menu->getFarmerSprite()->getPositionX(), cowX);
    // A tilt of 0.1 just reaches the limit of 160 either side of 460, giving 620 and 300. A tilt
    // of 0.7 must give the same numbers, which shows that the swing is clamped.
    for (double ax : {0.1, 0.7}) {
        accelerate(ax, 0.0, 0.0);
        EXPECT_FLOAT_EQ(menu->getCowTargetX(), 620.f);
        accelerate(-ax, 0.0, 0.0);
        EXPECT_FLOAT_EQ(menu->getCowTargetX(), 300.f);
        EXPECT_FLOAT_EQ(menu->getFarmerTargetX(), 620.f);
    }
}

TEST_F(MenuSceneTest, TheBackKeyClosesThePanelFirstThenAsksToExit)
{
    MenuScene* menu = openMenu(MenuScene::scene());
    ASSERT_NE(menu, nullptr);
    button(menu, 3)->activate();
    wait(1.f);
    ASSERT_NE(SettingsDialog::sSettingsDialog, nullptr);
    menu->keyBackClicked();
    wait(1.f);
    EXPECT_EQ(SettingsDialog::sSettingsDialog, nullptr);
    // The press that closed the panel must not also have raised the exit question.
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);

    menu->keyBackClicked();
    wait(1.f);
    EXPECT_EQ(dialogText(), "Are you sure you want\nto exit the game?");
    // Back on the open question dismisses it instead of confirming it, so the same menu is still
    // running afterwards.
    menu->keyBackClicked();
    wait(1.f);
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
    EXPECT_EQ(runningLayer<MenuScene>(), menu);
}

namespace {

// A program's own settings panel, opened over the settings by its "More" button.
class PanelOverSettings : public PopUpLayer {
public:
    // The slot for the one panel of this kind on show; the two overrides below give the base class
    // access to it.
    static PanelOverSettings* sShown;
    bool init() { return initPopUp(engine::Size(200.f, 100.f), true, true, -1.f); }
    ~PanelOverSettings() override
    {
        // Clears the slot only when it still holds this panel, so an old panel destroyed late
        // cannot wipe out the pointer to a newer one.
        if (sShown == this) sShown = nullptr;
    }

protected:
    PopUpLayer* shownOfKind() const override { return sShown; }
    void setShownOfKind(PopUpLayer* popUp) override { sShown = static_cast<PanelOverSettings*>(popUp); }
};
PanelOverSettings* PanelOverSettings::sShown = nullptr;

} // namespace

TEST_F(MenuSceneTest, TheBackKeyClosesAPanelOpenedOverTheSettingsBeforeTheSettings)
{
    // The opener is static on SettingsDialog and outlives the test body, so it is reset at the
    // end.
    SettingsDialog::setDesktopOpener([](engine::Node* screen) {
        screen->addChild(engine::createAutoreleased<PanelOverSettings>(), 300);
    });
    MenuScene* menu = openMenu(MenuScene::scene());
    ASSERT_NE(menu, nullptr);
    button(menu, 3)->activate();
    wait(1.f);
    ASSERT_NE(SettingsDialog::sSettingsDialog, nullptr);
    // Calls the button's callback directly, which runs the opener installed above.
    SettingsDialog::sSettingsDialog->menuMoreCallback(nullptr);
    wait(1.f);
    ASSERT_NE(PanelOverSettings::sShown, nullptr);

    menu->keyBackClicked();
    wait(1.f);
    EXPECT_EQ(PanelOverSettings::sShown, nullptr);
    EXPECT_NE(SettingsDialog::sSettingsDialog, nullptr) << "the settings stay under the closed panel";
    menu->keyBackClicked();
    wait(1.f);
    EXPECT_EQ(SettingsDialog::sSettingsDialog, nullptr);
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
    SettingsDialog::setDesktopOpener(nullptr);
}

TEST_F(MenuSceneTest, TheMissionsButtonListsTheCurrentMissionsOrSaysAllAreDone)
{
    MenuScene* menu = openMenu(MenuScene::scene());
    button(menu, 4)->activate();
    wait(1.f);
    ASSERT_NE(GameDialog::sGameDialog, nullptr);
    const std::vector<std::string> shown = texts(GameDialog::sGameDialog);
    // The dialog holds several texts, so the list may be any one of them; on failure all of them
    // are printed.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
        return text == "1. Run 100 meters\n2. Use the Udders power-up\n3. Save one pig";
    })) << ::testing::PrintToString(shown);
    // Closed before the second press, so that the text read at the end belongs to the new dialog.
    GameDialog::dismissShownDialog();
    wait(1.f);

    // With every mission passed there is none left to list. The same menu object is pressed again,
    // so the answer has to come from the state at the time of the press.
    for (int m = 0; m < kGameMissionCount; ++m)
        api.setMissionPassed(static_cast<GameMission>(m), true);
    button(menu, 4)->activate();
    wait(1.f);
    EXPECT_EQ(dialogText(), "You've completed all\nof the missions!");
}

TEST_F(MenuSceneTest, TheMenuOpensEveryScreenAndEachComesBack)
{
    struct Case {
        const char* name;
        int button;
        std::function<bool(MenuScene*)> opened;
        bool returns; // by its own back
    };
    const Case cases[] = {
        {"store", 2, [this](MenuScene*) { return runningLayer<StoreScene>() != nullptr; }, true},
        {"leaderboard", 5, [this](MenuScene*) { return runningLayer<LeaderBoardScene>() != nullptr; }, true},
        {"settings", 3, [](MenuScene*) { return SettingsDialog::sSettingsDialog != nullptr; }, false},
        {"missions", 4, [](MenuScene*) { return GameDialog::sGameDialog != nullptr; }, false},
        {"runner", 0, [this](MenuScene*) { return runningLayer<GameScene>() != nullptr; }, false},
        {"flappy mode", 1, [this](MenuScene*) { return runningLayer<FlappyScene>() != nullptr; }, false},
    };
    // With Facebook off, the leaderboard button would ask a question first instead of opening the
    // screen.
    api.setUseFacebook(true);
    api.setShowTutorial(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene* menu = openMenu(MenuScene::scene());
        ASSERT_NE(menu, nullptr);
        button(menu, c.button)->activate();
        wait(1.5f);
        EXPECT_TRUE(c.opened(menu));
        // The other cases leave their dialog or screen up, and the next round's openMenu replaces
        // the whole scene.
        if (!c.returns) continue;
        // Held as a plain Layer so the same back-key steps serve both the store and the
        // leaderboard.
        engine::Layer* screen = runningLayer<engine::Layer>();
        // Any dialog on show is closed first, leaving the single back press below to leave the
        // screen.
        GameDialog::dismissShownDialog();
        wait(0.5f);
        screen->keyBackClicked();
        wait(1.f);
        MenuScene* back = runningLayer<MenuScene>();
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->isReturnFromGame());
    }
}

TEST_F(MenuSceneTest, LeaderboardWithoutFacebookAsksFirstAndYesOpensIt)
{
    api.setUseFacebook(false);
    MenuScene* menu = openMenu(MenuScene::scene());
    // Clears whatever dialog may be up, so the text checked below comes from the leaderboard
    // button.
    GameDialog::dismissShownDialog();
    wait(1.f);
    button(menu, 5)->activate();
    wait(1.f);
    EXPECT_EQ(dialogText(), "This feature requires\nlogin to Facebook.\nContinue?");
    // Stands for the "yes" answer: it both stores the Facebook setting and goes on to the
    // leaderboard.
    menu->useFacebookAndOpenLeaderboard(nullptr);
    wait(1.f);
    EXPECT_TRUE(api.getUseFacebook());
    EXPECT_NE(runningLayer<LeaderBoardScene>(), nullptr);
}

TEST_F(MenuSceneTest, MusicStopsOnLeavingAFirstMenuAndPlaysOnFromAReturnMenu)
{
    MenuScene* first = openMenu(MenuScene::scene());
    EXPECT_FALSE(first->isReturnFromGame());
    EXPECT_TRUE(first->getStopMusicOnExit());
    MenuScene* returned = openMenu(MenuScene::sceneReturnFromGame());
    EXPECT_TRUE(returned->isReturnFromGame());
    api.setShowTutorial(false);
    returned->menuPlayCallback(nullptr);
    // Read with no frame run since the press, so the menu has not yet been replaced and the
    // pointer is still good. Pressing play on a return menu has turned the flag off.
    EXPECT_FALSE(returned->getStopMusicOnExit());
}

TEST_F(MenuSceneTest, TheLoadingScreenShowsTheStoredLineThenTheMenu)
{
    // Stored before the scene is built, since the line is checked as soon as the scene is shown.
    activity.values["sentence"] = "Cows have best friends.";
    show(TransitionScene::scene());
    TransitionScene* loading = runningLayer<TransitionScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLine(), "Cows have best friends.");
    EXPECT_EQ(loading->getPicture(), nullptr);
    EXPECT_TRUE(showsText(loading, "Cows have best friends."));
    // The change falls between the fourth and the fifth second: still loading here, and on the
    // menu one second later.
    wait(4.f);
    EXPECT_EQ(runningLayer<MenuScene>(), nullptr);
    wait(1.f);
    MenuScene* menu = runningLayer<MenuScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isReturnFromGame());
}

TEST_F(MenuSceneTest, TheLoadingScreenStacksTheSplashPictureAboveTheLine)
{
    std::ifstream in(std::string(HOPLARK_TEST_DATA) + "/render/solid_8x8.jpg", std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The key names the in-memory entry that holds the picture; both must be in place before
    // create.
    SplashScene::sSentanceImageKey = "loading-picture";
    api.appendToMemoryStruct("loading-picture", jpeg.data(), jpeg.size());
    TransitionScene* loading = TransitionScene::create();
    // The key and the entry are shared state, so they are removed before the assertions, where a
    // failure would end the test early.
    SplashScene::sSentanceImageKey.clear();
    api.removeMemoryStruct("loading-picture");
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->getPicture(), nullptr);
    EXPECT_FLOAT_EQ(loading->getPicture()->getScale(), 0.75f);
    // The middle of the 800-wide layout; y grows upwards, so a value over half the height puts the
    // picture in the upper half.
    EXPECT_FLOAT_EQ(loading->getPicture()->getPositionX(), 400.f);
    EXPECT_GT(loading->getPicture()->getPositionY(), loading->getSceneHeight() / 2.f);
}

} // namespace
