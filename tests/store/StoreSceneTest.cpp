/*
 * Plays the coin store screen as a player would, by taps, keys and the back key, and checks the
 * balance, the texts on the screen, the sounds and the logged events. A store is opened in one of
 * two ways, which decide where it returns to: openStore() shows it alone, and leaving it asks
 * MainMenuRoute for a menu; openStoreFromRun() pushes it over a run's scene, and leaving it goes
 * back to that scene. The calling scene and the good last tried travel along to the coin shop and
 * back. Screen changes take time, so the tests wait before they ask which layer is running.
 */
#include "Classes/store/StoreScene.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/GameDialog.h"
#include "Classes/kit/MenuScrollView.h"
#include "Classes/kit/ScrollLayerButton.h"
#include "Classes/progress/GameApi.h"
#include "Classes/store/StoreScenePacks.h"
#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/Focusable.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuNavigator.h"
#include "engine/scene/Scene.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using storetest::StoreScreenTest;
using Strings = std::vector<std::string>;

class StoreSceneTest : public StoreScreenTest {
protected:
    StoreScene* openStore(VirtualGoodItem highlighted = eItemNone)
    {
        show(StoreScene::scene(highlighted));
        return runningLayer<StoreScene>();
    }
    // As a run opens it: pushed over the run's scene, which it is handed to return to.
    StoreScene* openStoreFromRun(engine::Scene* run, VirtualGoodItem highlighted)
    {
        director().runWithScene(run);
        step(1.f / 60.f);
        engine::Scene* storeScene = StoreScene::scene(highlighted);
        // Relies on the store layer being the first child of the scene that StoreScene::scene()
        // builds; the cast does not check it.
        StoreScene* store = static_cast<StoreScene*>(storeScene->getChildren()[0]);
        // Set before the push, so the store knows its way back from its first frame on.
        store->setCallingScene(run);
        director().pushScene(storeScene);
        step(1.f / 60.f, 2);
        return store;
    }
    // Gives -1 when the good is not listed.
    static int rowOf(StoreScene* store, VirtualGoodItem good)
    {
        for (std::size_t row = 0; row < store->getItems().size(); ++row)
            if (store->getItems()[row].mItem == good) return static_cast<int>(row);
        return -1;
    }
    // Presses the buy button of `good`'s row as the player would (the row scrolled into view).
    void buy(StoreScene* store, VirtualGoodItem good)
    {
        ScrollLayerButton* button = store->getBuyButton(rowOf(store, good));
        ASSERT_NE(button, nullptr);
        store->getScrollView()->scrollToShow(button);
        // Lets the scrolling come to rest, so that the tap hits the button where it ends up.
        wait(2.f);
        tapNode(button);
        step(1.f / 60.f);
    }
    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(StoreSceneTest, ListsFourteenGoodsWithPricesCountsAndTheBalance)
{
    StoreScene* store = openStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getItems().size(), 14u);
    EXPECT_FLOAT_EQ(store->getLogicalWidth(), 800.f);
    EXPECT_FLOAT_EQ(store->getScale(), 1.f);
    EXPECT_EQ(store->getCoinsBalanceLabel()->getString(), "1000");
    for (const char* text : {"Single Use", "Upgrades", "Boost", "Almighty Bull", "Wings Upgrade",
                             "You have 5", "You have 3", "You have 2", "5000", "200"})
        EXPECT_TRUE(showsText(store, text)) << text;
    // 5000 is the bull's price and must not turn up as a count.
    EXPECT_FALSE(showsText(store, "You have 5000"));
}

// The scale comes from the height, unless that leaves less than 640 for a row. At 1280 by 720 it
// is 720 / 480 = 1.5, and 1280 / 1.5 gives 853.33. At 800 by 800 the height would give a width of
// 480, so the width decides: 800 / 640 = 1.25, and the logical height grows to 640.
TEST_F(StoreSceneTest, IsLaidOutFourHundredEightyHighOrAsWideAsARowInNarrowWindows)
{
    struct Case {
        engine::Size window;
        float logicalWidth;
        float logicalHeight;
    };
    const Case cases[] = {{{1280.f, 720.f}, 853.33f, 480.f},
                          {{1024.f, 768.f}, 640.f, 480.f},
                          {{800.f, 800.f}, 640.f, 640.f},
                          {{600.f, 1000.f}, 640.f, 1066.67f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.width);
        director().setWinSize(c.window);
        // Created after the window size is set, because the layout is worked out for the size at
        // that time.
        StoreScene* store = StoreScene::create(eItemNone);
        ASSERT_NE(store, nullptr);
        EXPECT_NEAR(store->getLogicalWidth(), c.logicalWidth, 0.01f);
        EXPECT_NEAR(store->getLogicalHeight(), c.logicalHeight, 0.01f);
        EXPECT_NEAR(store->getScale() * store->getLogicalWidth(), c.window.width, 0.01f);
        for (int row = 0; row < 14; ++row) {
            // The box is in the coordinates of the button's parent, so it is the parent that
            // converts its right edge to the window's.
            const engine::Rect button = store->getBuyButton(row)->boundingBox();
            const engine::Vec2 right = store->getBuyButton(row)->getParent()->convertToWorldSpace(
                engine::Vec2(button.getMaxX(), button.getMinY()));
            EXPECT_LE(right.x, c.window.width) << "row " << row << " is cut at the right";
        }
    }
}

TEST_F(StoreSceneTest, BuyingWithEnoughCoinsTakesThePriceAndShowsTheNewCount)
{
    StoreScene* store = openStore();
    activity.calls.clear();
    buy(store, eItemBoost);
    EXPECT_EQ(api.getCoinsBalance(), 800);
    EXPECT_EQ(api.getItemCount(eItemBoost), 6);
    EXPECT_TRUE(showsText(store, "You have 6"));
    EXPECT_EQ(store->getCoinsBalanceLabel()->getString(), "800");
    EXPECT_EQ(events(), Strings{"buyItem_15"});
    EXPECT_EQ(effectPlays("buy.ogg"), 1u);
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
}

TEST_F(StoreSceneTest, TheKeysReachTheBuyButtonsAndTheDialogs)
{
    // Exactly one boost's worth, so that the first Enter buys and the second runs into the dialog.
    api.setCoinsBalance(200);
    StoreScene* store = openStore();
    engine::MenuNavigator* keys = engine::MenuNavigator::getInstance();
    // Presses Down until the first buy button has the focus, six times at most, so that a broken
    // focus order fails the check below instead of looping forever.
    for (int presses = 0;
         presses < 6 && !(keys->getFocused() && keys->getFocused()->getFocusNode() == store->getBuyButton(0));
         ++presses) {
        keyPress(engine::eKeyDown);
        step(1.f / 60.f);
    }
    ASSERT_NE(keys->getFocused(), nullptr);
    ASSERT_EQ(keys->getFocused()->getFocusNode(), store->getBuyButton(0)) << "the boost's buy button";
    keyPress(engine::eKeyEnter);
    step(1.f / 60.f);
    EXPECT_EQ(api.getItemCount(eItemBoost), 6);
    EXPECT_EQ(api.getCoinsBalance(), 0);

    keyPress(engine::eKeyEnter); // too few coins now
    wait(1.f);
    EXPECT_EQ(dialogText(), "You need more coins\nto buy this item!");
    // The dialog takes two presses: the first brings the focus to its answer, the second chooses
    // it.
    keyPress(engine::eKeyEnter); // the focus moves onto the dialog's first answer: get coins
    step(1.f / 60.f);
    keyPress(engine::eKeyEnter);
    wait(1.f);
    EXPECT_NE(runningLayer<StoreScenePacks>(), nullptr);
}

// Follows the whole detour: a refused purchase, the dialog, the coin shop and back to the store,
// with the run's scene and the wanted good kept all the way.
TEST_F(StoreSceneTest, TooFewCoinsOfferTheShopAndTakeNothing)
{
    api.setCoinsBalance(150);
    engine::Scene* run = engine::Scene::create();
    StoreScene* store = openStoreFromRun(run, eItemNone);
    activity.calls.clear();
    buy(store, eItemSaveMe);
    EXPECT_EQ(api.getCoinsBalance(), 150);
    EXPECT_EQ(api.getItemCount(eItemSaveMe), 2);
    EXPECT_EQ(events(), Strings{"cannotBuyItem_27"});
    EXPECT_EQ(dialogText(), "You need more coins\nto buy this item!");
    // The refused good is remembered now, as it has to be handed to the shop before this store is
    // gone.
    EXPECT_EQ(store->getHighlightedItem(), eItemSaveMe);

    GameDialog::sGameDialog->menuYesCallBack(nullptr); // "get now"
    wait(1.f);
    StoreScenePacks* shop = runningLayer<StoreScenePacks>();
    ASSERT_NE(shop, nullptr) << "the shop replaced the store";
    // The shop has to carry the run's scene, or the store that opens after it could not return to
    // the run.
    EXPECT_EQ(shop->getCallingScene(), run);
    EXPECT_EQ(audio().countCalls("stopBackgroundMusic"), 0u) << "the music goes on into the shop";

    // Ends the shop's loading dialog; otherwise the back key would be spent on closing that dialog
    // and the shop would stay.
    GameApi::sharedGameApi()->onStoreError();
    wait(0.5f);
    shop->keyBackClicked();
    wait(1.f);
    StoreScene* back = runningLayer<StoreScene>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getHighlightedItem(), eItemSaveMe) << "back at the good the player tried to buy";
    EXPECT_EQ(back->getCallingScene(), run);
}

TEST_F(StoreSceneTest, AnUpgradeClimbsItsLevelsAndAtTheTopCannotBeBought)
{
    api.setCoinsBalance(100000);
    // One level below the top, where the last price of the list applies: 100000 less 5000 leaves
    // 95000.
    api.setItemCount(eItemWingsUpgrade, 9);
    StoreScene* store = openStore();
    const int row = rowOf(store, eItemWingsUpgrade);
    EXPECT_EQ(store->getItems()[row].getPrice(), 5000);
    ScrollLayerButton* button = store->getBuyButton(row);
    EXPECT_TRUE(button->isVisible());
    buy(store, eItemWingsUpgrade);
    EXPECT_EQ(api.getItemCount(eItemWingsUpgrade), 10);
    EXPECT_EQ(api.getCoinsBalance(), 95000);
    EXPECT_FALSE(button->isVisible()) << "at the top level the button goes";

    // Hiding the button is not enough on its own. The callback has to refuse the top level too,
    // where the price is 0 and the balance would not stop it.
    store->menuChooseCallback(button); // even if it were pressed
    EXPECT_EQ(api.getItemCount(eItemWingsUpgrade), 10);
    EXPECT_EQ(api.getCoinsBalance(), 95000);
}

// Compares heights in window coordinates, since the button and the list have different parents.
// The match is meant loosely, within 30 units.
TEST_F(StoreSceneTest, OpenedForAGoodItMarksItsRowAndScrollsItToTheMiddle)
{
    StoreScene* store = openStore(eItemBull);
    MenuScrollView* list = store->getScrollView();
    ScrollLayerButton* button = store->getBuyButton(rowOf(store, eItemBull));
    wait(3.f);
    const float rowY = button->convertToWorldSpace(engine::Vec2()).y + 18.f;
    const float middle = list->convertToWorldSpace(engine::Vec2(0.f, list->getContentSize().height / 2.f)).y;
    EXPECT_NEAR(rowY, middle, 30.f);
    EXPECT_TRUE(showsText(store, "Almighty Bull"));
}

TEST_F(StoreSceneTest, MusicAndTheTimedEventFollowTheScreen)
{
    StoreScene* store = openStore();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(audio().countCalls("playBackgroundMusic"), 1u);
    EXPECT_NE(audio().callsNamed("playBackgroundMusic")[0].args[0].find("store_music.ogg"),
              std::string::npos);
    // Opening the screen logs a timed event, which is a call of its own kind and does not count
    // among the plain events.
    EXPECT_EQ(events(), Strings{});
    EXPECT_EQ(activity.platformCalls().back(), "logEventStart inStore");

    // Gives the back key an empty scene to go to; without a factory the store would stay open and
    // its timed event would not end.
    MainMenuRoute::setSceneFactory([] { return engine::Scene::create(); });
    store->keyBackClicked();
    wait(1.f);
    // The factory is shared by the whole program, so it is taken out again before other tests run.
    MainMenuRoute::setSceneFactory(nullptr);
    EXPECT_EQ(runningLayer<StoreScene>(), nullptr);
    EXPECT_EQ(activity.platformCalls().back(), "logEventEnd inStore");
    EXPECT_EQ(audio().countCalls("stopBackgroundMusic"), 1u);
}

TEST_F(StoreSceneTest, BackReturnsToTheCallingSceneOrTheMainMenu)
{
    engine::Scene* run = engine::Scene::create();
    StoreScene* store = openStoreFromRun(run, eItemBull);
    store->keyBackClicked();
    wait(1.f);
    EXPECT_EQ(director().getRunningScene(), run);
    // The store was pushed over the run, so a stack of one shows that it was popped and that the
    // run was not pushed a second time.
    EXPECT_EQ(director().getSceneStackSize(), 1u);

    // Opened from the menu: back goes to the menu; with no menu it stays.
    engine::Scene* menu = nullptr;
    // Keeps hold of the scene it makes, so the test can tell that this very scene is running
    // afterwards.
    MainMenuRoute::setSceneFactory([&menu] { return menu = engine::Scene::create(); });
    director().replaceScene(StoreScene::scene(eItemNone));
    wait(0.5f);
    runningLayer<StoreScene>()->keyBackClicked();
    wait(1.f);
    EXPECT_NE(menu, nullptr);
    EXPECT_EQ(director().getRunningScene(), menu);

    // Also needed for the test's own sake: the factory holds a reference to a local variable and
    // must not outlive it.
    MainMenuRoute::setSceneFactory(nullptr);
    director().replaceScene(StoreScene::scene(eItemNone));
    wait(0.5f);
    // Starts just before the key press, so that earlier messages cannot satisfy the check.
    engine::testing::LogCapture log;
    runningLayer<StoreScene>()->keyBackClicked();
    wait(1.f);
    EXPECT_NE(runningLayer<StoreScene>(), nullptr);
    EXPECT_TRUE(log.contains("no main menu"));
}

// With no coins at all, trying to buy a shield brings up the dialog. The same key that would leave
// the store must then close the dialog and leave the same store running.
TEST_F(StoreSceneTest, TheBackKeyClosesAnOpenDialogFirst)
{
    api.setCoinsBalance(0);
    StoreScene* store = openStore();
    buy(store, eItemShield);
    ASSERT_NE(GameDialog::sGameDialog, nullptr);
    wait(1.f);
    store->keyBackClicked();
    wait(1.f);
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
    EXPECT_EQ(runningLayer<StoreScene>(), store);
}

TEST_F(StoreSceneTest, TheCoinButtonOpensTheShopWithTheCallingScene)
{
    engine::Scene* run = engine::Scene::create();
    // The button's callback is called directly. The store has to pass on the run's scene and let
    // the music play, as it does when the dialog leads to the shop.
    openStoreFromRun(run, eItemNone)->menuCoinsCallback(nullptr);
    wait(1.f);
    StoreScenePacks* shop = runningLayer<StoreScenePacks>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCallingScene(), run);
    EXPECT_EQ(audio().countCalls("stopBackgroundMusic"), 0u);
}

} // namespace
