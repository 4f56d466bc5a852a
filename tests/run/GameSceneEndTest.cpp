/*
 * Plays whole runs to their death and checks what the end leaves behind: statistics, score, the
 * save-me offer, the order of the closing screens and the ways out of the score screen. A test
 * builds a run with runOf, kills it with onPlayerDied and moves time on with advance, so the
 * timers decide what comes next; button presses are made by calling the menu callbacks directly.
 * Stored values are set up and read back through the fixture's api. Store, shop, main menu and
 * exit are static hooks that a test fills with lambdas and TearDown empties again.
 */
#include "Classes/kit/GameDialog.h"
#include "Classes/kit/GameScore.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/run/GameHud.h"
#include "Classes/run/RunScreens.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/LayerColor.h"
#include "tests/run/HudTestRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace runtest;

namespace {

// A freed animal of a chosen kind.
class Animal : public TestRunner {
public:
    // The kind is fixed at construction, since the run asks the animal itself through
    // getAnimalType when it is saved.
    explicit Animal(int type) : mType(type) {}
    int getAnimalType() override { return mType; }

private:
    int mType;
};

class GameSceneEndTest : public HudTest {
protected:
    // The hooks are static and would outlive the test. Several lambdas put into them capture the
    // test's local variables by reference, so they have to go before the next test, even when an
    // ASSERT ended this one early.
    void TearDown() override
    {
        RunScreens::setStoreOpener(nullptr);
        RunScreens::setShopOpener(nullptr);
        MainMenuRoute::setSceneFactory(nullptr);
        MainMenuRoute::setExitHandler(nullptr);
        HudTest::TearDown();
    }

    // A run of `metres` with `coins` collected and `animals` pigs saved.
    HudRun* runOf(int metres, int coins, int animals)
    {
        HudRun* run = HudRun::start();
        // A metre is 64 px. The 10 px on top put the run about 0.16 m past the mark, so cutting to
        // whole metres gives exactly `metres`: 1000 becomes 64010 px, which is 1000.16 m.
        run->mTotalDistance = metres * 64.0 + 10.0;
        run->mCoinsScore->increaseBy(coins);
        // One pig on the stack is counted as often as it is passed in. It is gone when this method
        // returns, so a test must not expect the run to reach it later.
        Animal pig(eAnimalPig);
        for (int i = 0; i < animals; ++i)
            run->animalWasSaved(&pig);
        return run;
    }

    // Dies and lets the save-me offer and the screens before the score screen go by.
    void dieAndClose(HudRun* run)
    {
        run->onPlayerDied();
        // Long enough for the longest chain of screens stepped through below: three waits of 3.6 s
        // make 10.8 s.
        advance(11.f);
    }

    engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }
};

// ---------------------------------------------------------------- statistics and score

TEST_F(GameSceneEndTest, ClosingARunStoresItsStatisticsOnce)
{
    // Each stored value starts at something other than zero, so adding to it, replacing it and
    // leaving it alone give different results.
    api.setGamesPlayed(4);
    api.setLongestDistance(700);
    api.setTotalDistance(5000);
    api.setCoinsBalance(20);
    api.setItemCount(eItemSaveMe, 0);
    api.setAnimalsSaved(7);
    api.setHighScore(900);
    HudRun* run = runOf(1000, 100, 3);
    dieAndClose(run);

    ASSERT_TRUE(run->isRunFinished());
    EXPECT_EQ(api.getGamesPlayed(), 5);
    // The longest distance is replaced because 1000 is more than 700, while the total distance is
    // added to: 5000 + 1000.
    EXPECT_EQ(api.getLongestDistance(), 1000);
    EXPECT_EQ(api.getTotalDistance(), 6000);
    EXPECT_EQ(api.getCoinsBalance(), 120);
    EXPECT_EQ(api.getAnimalsSaved(), 10);
    EXPECT_EQ(run->getRunDistance(), 1000);
    EXPECT_EQ(run->getRunCoins(), 100);
    EXPECT_EQ(run->getBonus(), 50 + 100) << "three animals are worth 50, each coin 1";
    // Distance and bonus together: 1000 metres + 50 for the animals + 100 for the coins.
    EXPECT_EQ(run->getTotalScore(), 1150);
    EXPECT_EQ(api.getHighScore(), 1150) << "the score screen stores a better score";

    // Nothing closes the run a second time.
    run->onPlayerDied();
    // Calls the end of the offer by hand, as a late timer would. A finished run has to ignore it,
    // or the game would be counted again and the 100 coins paid twice.
    run->saveMeExpired();
    advance(4.f);
    EXPECT_EQ(api.getGamesPlayed(), 5);
    EXPECT_EQ(api.getCoinsBalance(), 120);
}

TEST_F(GameSceneEndTest, AShorterRunKeepsTheLongestDistanceAndTheHighScore)
{
    // Both records lie above what 300 metres can reach, so a plain overwrite would show at once.
    api.setLongestDistance(2000);
    api.setHighScore(5000);
    api.setCoinsBalance(20);
    HudRun* run = runOf(300, 0, 0);
    dieAndClose(run);
    EXPECT_EQ(api.getLongestDistance(), 2000);
    EXPECT_EQ(api.getHighScore(), 5000);
    EXPECT_EQ(api.getCoinsBalance(), 20) << "no coins collected, none added";
    EXPECT_EQ(run->getTotalScore(), 300);
}

TEST_F(GameSceneEndTest, TheAnimalBonusIsTheHighestTierReached)
{
    struct Case {
        int animals;
        int bonus;
    };
    // The cases sit on the steps: 5 animals still earn 50 and 6 earn 100. Tiers replace one
    // another and do not add up, or 6 animals would give 150.
    for (const Case& c : {Case{0, 0}, Case{1, 50}, Case{5, 50}, Case{6, 100}, Case{11, 150}, Case{26, 250},
                          Case{30, 250}, Case{51, 500}}) {
        HudRun* run = runOf(10, 0, c.animals);
        dieAndClose(run);
        // Reads the bonus from the run itself, so what the earlier cases left in the stored
        // statistics does not matter.
        EXPECT_EQ(run->getBonus(), c.bonus) << c.animals << " animals";
        EXPECT_EQ(run->getTotalScore(), 10 + c.bonus) << c.animals << " animals";
    }
}

// ---------------------------------------------------------------- the save-me

TEST_F(GameSceneEndTest, WithoutASaveMeTheOfferGoesByAndTheRunCloses)
{
    api.setItemCount(eItemSaveMe, 0);
    HudRun* run = runOf(50, 0, 0);
    run->onPlayerDied();
    ASSERT_NE(run->getDeathLayer(), nullptr);
    EXPECT_TRUE(run->isGameOver());
    EXPECT_FALSE(run->mHud->isVisible());
    EXPECT_FALSE(run->isRunFinished()) << "the offer is up";
    // The two waits bracket the offer: it is still open after 3 s and has closed the run by 4 s.
    advance(3.f);
    EXPECT_FALSE(run->isRunFinished());
    advance(1.f);
    EXPECT_TRUE(run->isRunFinished());
    EXPECT_EQ(run->screens, std::vector<std::string>{"score"});
    // Letting the offer pass must not take the count below zero.
    EXPECT_EQ(api.getItemCount(eItemSaveMe), 0);
}

TEST_F(GameSceneEndTest, ASaveMeInStockRevivesTheRunOnceAndSpendsOneItem)
{
    api.setItemCount(eItemSaveMe, 2);
    HudRun* run = runOf(50, 0, 0);
    run->stopScrolling();
    run->onPlayerDied();
    // The press comes 0.6 s into the offer, well before it expires after 3 to 4 s.
    advance(0.6f);
    run->menuSaveMeCallBack(run); // the button
    EXPECT_EQ(api.getItemCount(eItemSaveMe), 1);
    EXPECT_FALSE(run->isGameOver());
    EXPECT_FALSE(run->isPaused());
    EXPECT_TRUE(run->isScrolling());
    EXPECT_EQ(run->getDeathLayer(), nullptr);
    EXPECT_TRUE(run->mHud->isVisible());
    const double distance = run->mTotalDistance;
    advance(0.5f);
    EXPECT_GT(run->mTotalDistance, distance) << "the run goes on";
    // With the half second before, 5.5 s have passed since the revival, longer than the offer
    // lasts. An expiry timer left running would have closed the run by now.
    advance(5.f);
    EXPECT_FALSE(run->isRunFinished()) << "the revived run does not close by itself";

    // The second death closes the run at once, with the item left in stock.
    run->onPlayerDied();
    EXPECT_TRUE(run->isRunFinished());
    // A press after the run has closed spends nothing: the stock stays at 1 and the run stays
    // counted once.
    run->menuSaveMeCallBack(run);
    EXPECT_EQ(api.getItemCount(eItemSaveMe), 1);
    EXPECT_EQ(api.getGamesPlayed(), 1);
}

TEST_F(GameSceneEndTest, OutOfSaveMesThePressOffersTheStoreWhileEverythingWaits)
{
    std::vector<VirtualGoodItem> opened;
    // Takes the place of the store and notes which item it was opened for. The caller scene is not
    // needed here, hence the unnamed parameter.
    RunScreens::setStoreOpener([&opened](VirtualGoodItem item, engine::Scene*) { opened.push_back(item); });
    api.setItemCount(eItemSaveMe, 0);
    HudRun* run = runOf(50, 0, 0);
    run->onPlayerDied();
    advance(0.6f);
    run->menuSaveMeCallBack(run);
    // Both pauses have to hold while the dialog is up, the one for the run and the one for the
    // HUD, or the offer would time out behind it.
    EXPECT_TRUE(run->mPausedAll);
    EXPECT_TRUE(run->mHudPaused);
    ASSERT_NE(GameDialog::sGameDialog, nullptr);
    // Longer than the 4 s after which an untouched offer has closed the run, so only the pause can
    // keep it open.
    advance(5.f);
    EXPECT_FALSE(run->isRunFinished()) << "the offer waits for the answer";

    GameDialog::sGameDialog->menuYesCallBack(nullptr);
    advance(0.5f); // the dialog closes first
    EXPECT_EQ(opened, std::vector<VirtualGoodItem>{eItemSaveMe});

    // Back from the store with one bought: the save-me is used.
    api.setItemCount(eItemSaveMe, 1);
    // Coming back does more than lift the pause: it finds the bought item, spends it (1 to 0) and
    // revives the run without a second press.
    run->resumeIfPausedAll();
    EXPECT_FALSE(run->mPausedAll);
    EXPECT_EQ(api.getItemCount(eItemSaveMe), 0);
    EXPECT_FALSE(run->isGameOver());
    EXPECT_EQ(run->getDeathLayer(), nullptr);
}

TEST_F(GameSceneEndTest, DecliningTheStoreLetsTheOfferGoByAndTheRunClose)
{
    api.setItemCount(eItemSaveMe, 0);
    HudRun* run = runOf(50, 0, 0);
    run->onPlayerDied();
    advance(0.6f);
    run->menuSaveMeCallBack(run);
    ASSERT_NE(GameDialog::sGameDialog, nullptr);
    GameDialog::sGameDialog->menuNoCallBack(nullptr);
    // Saying no lets the offer's clock go on from where the dialog stopped it. A full 4 s cover
    // what is left of it and the closing of the dialog.
    advance(4.f);
    EXPECT_TRUE(run->isRunFinished());
    EXPECT_EQ(run->screens, std::vector<std::string>{"score"});
}

TEST_F(GameSceneEndTest, ATutorialDeathCountsNoGameAndShowsNoOverlay)
{
    HudRun* run = HudRun::start(true, 2);
    // Kept only to be compared with the later scene. It is not followed again, since the restart
    // may have freed it.
    engine::Scene* tutorial = runningScene();
    run->onPlayerDied();
    EXPECT_EQ(run->getDeathLayer(), nullptr);
    EXPECT_FALSE(run->isGameOver());
    advance(2.f);
    EXPECT_NE(runningScene(), tutorial) << "a new tutorial run took over";
    EXPECT_EQ(api.getGamesPlayed(), 0);
}

// ---------------------------------------------------------------- the screens

TEST_F(GameSceneEndTest, MissionsCompletedInTheRunComeFirstThenTheLevelUpThenTheScore)
{
    // Two missions passed before; the third completes in this run: level 2.
    api.setMissionPassed(static_cast<GameMission>(0), true);
    api.setMissionPassed(static_cast<GameMission>(1), true);
    HudRun* run = runOf(10, 0, 0);
    // The first mission still open. The two marked as passed above plus this one make the three
    // that lift the level to 2.
    const GameMission open = run->getRunMissions().getCurrentMissions().front();
    run->completeAndRemoveMission(open);
    ASSERT_EQ(api.getCurrentLevel(), 2);
    run->onPlayerDied();
    // Each wait of 3.6 s brings exactly one more screen: missions at 3.6 s, the level at 7.2 s,
    // the score at 10.8 s. The checks in between would catch two screens coming at once.
    advance(3.6f);
    EXPECT_EQ(run->screens, std::vector<std::string>{"missions"});
    advance(3.6f);
    EXPECT_EQ(run->screens, (std::vector<std::string>{"missions", "level"}));
    advance(3.6f);
    EXPECT_EQ(run->screens, (std::vector<std::string>{"missions", "level", "score"}));
}

TEST_F(GameSceneEndTest, WithoutALevelRiseTheMissionsScreenLeadsToTheScore)
{
    HudRun* run = runOf(10, 0, 0);
    run->completeAndRemoveMission(run->getRunMissions().getCurrentMissions().front());
    dieAndClose(run);
    advance(3.6f);
    EXPECT_EQ(run->screens, (std::vector<std::string>{"missions", "level", "score"}));
    EXPECT_NE(run->getScoreMenu(), nullptr);
}

TEST_F(GameSceneEndTest, ReplayStartsAFreshRunAndBackGoesToTheMainMenuWhenThereIsOne)
{
    HudRun* run = runOf(10, 0, 0);
    dieAndClose(run);
    ASSERT_NE(run->getScoreMenu(), nullptr);
    engine::Scene* dead = runningScene();
    keyPress(engine::eKeyR);
    advance(1.5f);
    EXPECT_NE(runningScene(), dead) << "R replays";

    int menus = 0;
    // Counting the calls tells a real change to the main menu from a back key that did nothing.
    MainMenuRoute::setSceneFactory([&menus] {
        ++menus;
        return engine::Scene::create();
    });
    HudRun* second = runOf(10, 0, 0);
    second->onPlayerDied();
    // No mission was completed in this run, so the score screen is already the first to come up
    // and one wait is enough.
    advance(3.6f);
    ASSERT_NE(second->getScoreMenu(), nullptr);
    pressBack();
    EXPECT_EQ(menus, 0) << "the back key waits until the screen has been up for a second";
    // A second later the same key is accepted, and it makes one menu scene, not one for each
    // press.
    advance(1.f);
    pressBack();
    EXPECT_EQ(menus, 1);
}

TEST_F(GameSceneEndTest, WithoutAMainMenuTheBackButtonStartsANewRun)
{
    HudRun* run = runOf(10, 0, 0);
    dieAndClose(run);
    advance(1.f);
    engine::Scene* dead = runningScene();
    run->menuEndBackCallBack(nullptr);
    // Time for the new run's scene to take over. No scene factory is set here, so the back button
    // has no menu to go to.
    advance(1.5f);
    EXPECT_NE(runningScene(), dead);
}

TEST_F(GameSceneEndTest, MoreCoinsPausesEverythingAndOpensTheShopWithTheRunToComeBackTo)
{
    std::vector<engine::Scene*> callers;
    RunScreens::setShopOpener([&callers](engine::Scene* caller) { callers.push_back(caller); });
    HudRun* run = runOf(10, 0, 0);
    dieAndClose(run);
    // The shop is handed the running scene, so that it knows where to return to.
    run->menuMoreCoinsCallBack(nullptr);
    EXPECT_TRUE(run->mPausedAll);
    EXPECT_EQ(callers, std::vector<engine::Scene*>{runningScene()});
    // Back from the shop the dead run stays as it is.
    run->onEnterTransitionDidFinish();
    EXPECT_TRUE(run->mPausedAll);
}

} // namespace

namespace {

// The quit dialog's yes leaves the game the way the main menu's exit does; without a main menu
// in the program it ends the engine itself.
TEST_F(GameSceneEndTest, TheQuitDialogLeavesThroughTheMainMenusExit)
{
    // The pass that ends the Director comes last, so the check that nothing has ended before the
    // answer starts from a running Director both times.
    for (const bool menuInstalled : {true, false}) {
        SCOPED_TRACE(menuInstalled);
        int exits = 0;
        if (menuInstalled) MainMenuRoute::setExitHandler([&exits] { ++exits; });
        HudRun* run = runOf(10, 0, 0);
        dieAndClose(run);
        run->menuQuitCallback(run);
        ASSERT_NE(GameDialog::sGameDialog, nullptr);
        EXPECT_FALSE(engine::Director::getInstance()->isEnded()) << "left before the answer";
        GameDialog::sGameDialog->menuYesCallBack(nullptr);
        // The dialog acts on the answer only once it has closed, so the exit is looked for after
        // half a second.
        advance(0.5f);
        EXPECT_EQ(exits, menuInstalled ? 1 : 0);
        EXPECT_EQ(engine::Director::getInstance()->isEnded(), !menuInstalled);
        // Removed inside the loop, so that the second pass really runs without an exit handler.
        MainMenuRoute::setExitHandler(nullptr);
    }
}

} // namespace
