/*
 * Sells coin packs and hands out one-time free-coins offers on a screen put together from the base
 * store's parts. init() sets up the screen without rows; onEnter() registers for the billing's
 * answers and starts its loading, and onStoreLoaded() then builds the list. A tap enters
 * menuChooseCallback(), which starts either a purchase, ended by one of the two purchase answers,
 * or a chain of timers that opens the offer's link and rebuilds the list. mItems, mPriceLabels and
 * mButtons share one index, the row, which is also the button's tag.
 */
#include "Classes/store/StoreScenePacks.h"

#include "Classes/kit/GameDialog.h"
#include "Classes/kit/MenuScrollView.h"
#include "Classes/kit/ScrollLayerButton.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "Classes/store/StoreCatalog.h"
#include "Classes/store/StoreCheckout.h"
#include "Classes/store/StoreWidgets.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionSlideIn.h"

#include <algorithm>

using engine::Vec2;

namespace {

// Added to the summed height of the rows. Rows are placed from the top down, so this becomes free
// room below the last one.
constexpr float kListExtraHeight = 50.f;
constexpr float kPriceFontSize = 18.f;
constexpr const char* kPriceFont = "Arial";

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

} // namespace

StoreScenePacks::StoreScenePacks(VirtualGoodItem returnItem) : StoreScene(eItemNone), mReturnItem(returnItem)
{
    // With this cleared, stopMusicIfAsked() in onExit() lets the music play on across the change
    // to the next screen.
    mStopMusicOnExit = false;
}

StoreScenePacks::~StoreScenePacks()
{
    // The timer steps capture this and are registered under the address of a member, so none of
    // them may outlive the object.
    scheduler()->unscheduleAllForTarget(&mOfferSteps);
}

StoreScenePacks* StoreScenePacks::create(VirtualGoodItem returnItem)
{
    return initialised(new StoreScenePacks(returnItem));
}

engine::Scene* StoreScenePacks::scene(VirtualGoodItem returnItem)
{
    return scene(returnItem, nullptr);
}

engine::Scene* StoreScenePacks::scene(VirtualGoodItem returnItem, engine::Scene* callingScene)
{
    return sceneWith(create(returnItem), callingScene);
}

// ---------------------------------------------------------------- set-up

void StoreScenePacks::initItems()
{
    mItems = StoreCatalog::coinPackItems();
}

bool StoreScenePacks::init()
{
    // Calls Layer::init() directly and bypasses StoreScene::init(), so the whole set-up has to be
    // done here. Rows are left out because their prices come from the billing, which has not been
    // started yet.
    if (!engine::Layer::init()) return false;
    initItems();
    setUpScreen("coins_logo.png", 10.f);
    addTopButtons(false);
    updateCoinsBalanceInUi();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void StoreScenePacks::onEnter()
{
    StoreScene::onEnter();
    // Dialog and callback come before initializeStore(), so that an answer given during that very
    // call already finds a listener and a dialog to dismiss.
    showWaitDialog("Store", "Loading Store...");
    GameApi* api = GameApi::sharedGameApi();
    api->setStoreCallback(this);
    api->initializeStore();
}

void StoreScenePacks::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    playStoreMusic();
    GameApi::sharedGameApi()->logEventStart("inStoreCoinPack");
}

void StoreScenePacks::onExit()
{
    GameApi* api = GameApi::sharedGameApi();
    api->logEventEnd("inStoreCoinPack");
    stopMusicIfAsked();
    api->setStoreCallback(nullptr);
    scheduler()->unscheduleAllForTarget(&mOfferSteps);
    engine::Layer::onExit();
}

// Shows a dialog without button pictures. Unless it is closable, whoever opens it must see to it
// that dismissDialog() is called once the wait is over.
void StoreScenePacks::showWaitDialog(const char* title, const char* text, bool closable)
{
    if (GameDialog* dialog = GameDialog::create(title, text, this, nullptr, engine::MenuCallback(), nullptr,
                                                engine::MenuCallback(), true, closable, -1.f))
        addChild(dialog, kDialogZOrder);
}

void StoreScenePacks::showPurchaseResult(const char* text)
{
    if (GameDialog* dialog = GameDialog::create("Purchase", text, this, "ok_btn.png", engine::MenuCallback(),
                                                nullptr, engine::MenuCallback(), false, false, -1.f))
        addChild(dialog, kDialogZOrder);
}

// ---------------------------------------------------------------- rows

void StoreScenePacks::addItemsToUi()
{
    GameApi* api = GameApi::sharedGameApi();
    // Offers already taken are removed before anything is built, because the row numbers handed
    // out below must match the positions in the shortened mItems.
    mItems.erase(std::remove_if(mItems.begin(), mItems.end(),
                                [api](const StoreItem& item) {
                                    return StoreCatalog::isFreeCoinsOffer(item.mItem) &&
                                           api->getItemCount(item.mItem) != 0;
                                }),
                 mItems.end());

    const float rowHeight = StoreWidgets::rowHeight();
    // A rebuild replaces the earlier list together with its labels and buttons. Both vectors are
    // therefore reset to null entries below, so that a row whose label or button can't be made
    // answers null instead of an old pointer.
    if (!createScrollView(kListExtraHeight + static_cast<float>(mItems.size()) * rowHeight)) return;
    engine::Node* column = StoreWidgets::centredColumn(mScrollView, mLogicalWidth);
    const float top = mScrollView->getScrollContentSize().height;
    const float rowWidth = StoreWidgets::sprite("item_bg.png")->getContentSize().width;
    mPriceLabels.assign(mItems.size(), nullptr);
    mButtons.assign(mItems.size(), nullptr);
    float highlightedY = -1.f;
    for (std::size_t row = 0; row < mItems.size(); ++row) {
        const StoreItem& item = mItems[row];
        // Centre line of the row, counted from the top. With rows 100 high and a content height of
        // 350, three rows lie at 300, 200 and 100, which leaves the lowest 50 free.
        const float y = top - rowHeight * (static_cast<float>(row) + 0.5f);
        const StoreWidgets::RowLayout layout =
            StoreWidgets::addRowBase(column, item, static_cast<int>(row), y);
        const bool offer = StoreCatalog::isFreeCoinsOffer(item.mItem);
        ScrollLayerButton* button = ScrollLayerButton::createWithFrameName(
            offer ? "free.png" : "buy.png", this, &StoreScenePacks::menuChooseCallback);
        float buttonWidth = 0.f;
        if (button) {
            button->setTag(static_cast<int>(row));
            button->setPosition(Vec2(layout.buttonX, y - 18.f));
            column->addChild(button);
            buttonWidth = button->getContentSize().width;
            mButtons[row] = button;
        }
        const std::string price = offer ? std::string() : api->getStoreItemData(item.mSku).mPrice;
        if (engine::LabelTTF* label = engine::LabelTTF::create(price, kPriceFont, kPriceFontSize)) {
            const float width = label->getContentSize().width;
            // A price wider than the button is aligned by its right edge, 5 short of the row
            // width, so that it grows to the left; a narrower one is centred over the button. An
            // offer's empty text takes the second case.
            label->setPosition(width > buttonWidth ? Vec2(rowWidth - 5.f - width / 2.f, y + 25.f)
                                                   : Vec2(layout.buttonX, y + 25.f));
            column->addChild(label);
            mPriceLabels[row] = label;
        }
        if (item.mItem == mHighlightedItem && mHighlightedItem != eItemNone) highlightedY = y;
    }
    // Aims to put the highlighted row in the middle of the visible part. The starting value of -1
    // means that no row matched, and the list is then left where it is.
    if (highlightedY >= 0.f)
        mScrollView->moveScrollToPosition(highlightedY - mScrollView->getContentSize().height / 2.f);
    addBottomShade();
}

std::string StoreScenePacks::getPriceText(int row) const
{
    // Before the rows are built the vector is empty, so each row number counts as out of range and
    // gives an empty text.
    if (row < 0 || row >= static_cast<int>(mPriceLabels.size()) || !mPriceLabels[row]) return std::string();
    return mPriceLabels[row]->getString();
}

ScrollLayerButton* StoreScenePacks::getRowButton(int row) const
{
    if (row < 0 || row >= static_cast<int>(mButtons.size())) return nullptr;
    return mButtons[row];
}

void StoreScenePacks::refreshItemsData()
{
    addItemsToUi();
    updateCoinsBalanceInUi();
}

// ---------------------------------------------------------------- the billing's answers

void StoreScenePacks::onStoreLoaded()
{
    // The flag keeps a repeated answer, for instance after the screen is entered again, from
    // building the list twice. The wait dialog is dismissed in either case, since onEnter() shows
    // a new one each time.
    if (!mItemsShown) {
        mItemsShown = true;
        addItemsToUi();
    }
    dismissDialog();
}

void StoreScenePacks::onStoreError()
{
    // mItemsShown stays false, so a later onStoreLoaded() can still build the rows.
    dismissDialog();
}

void StoreScenePacks::onItemPurchased(VirtualGoodItem)
{
    // The wait dialog must go before the result is shown: dismissDialog() acts on whichever dialog
    // is open and would otherwise close the result.
    dismissDialog();
    GameApi* api = GameApi::sharedGameApi();
    api->setItemsBought(api->getItemsBought() + 1);
    updateCoinsBalanceInUi();
    showPurchaseResult("Coin Pack Successfully Purchased!");
    SoundPlayer::sharedSoundPlayer()->playEffect("buy.wav", 0.2f);
}

void StoreScenePacks::onItemPurchaseError(VirtualGoodItem)
{
    dismissDialog();
    updateCoinsBalanceInUi();
    showPurchaseResult("Coin Pack Cancelled!");
}

void StoreScenePacks::dismissDialog()
{
    dismissOpenDialog();
}

// ---------------------------------------------------------------- choosing a row

void StoreScenePacks::menuChooseCallback(engine::Ref* sender)
{
    // Forgets an earlier choice first, so that a link step still waiting finds eItemNone and opens
    // nothing.
    mPendingFreeOffer = eItemNone;
    playSelectSound();
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int row = node->getTag();
    if (row < 0 || row >= static_cast<int>(mItems.size())) return;
    StoreItem& item = mItems[row];
    if (StoreCatalog::isFreeCoinsOffer(item.mItem)) {
        if (!StoreCheckout::takeFreeCoinsOffer(item)) return;
        mPendingFreeOffer = item.mItem;
        // The taken offer's row is about to disappear, so the row above it is highlighted and the
        // rebuilt list scrolls there. Taking row 4 highlights the good of row 3; row 0 has none
        // above it and leaves the highlight alone.
        if (row > 0) mHighlightedItem = mItems[row - 1].mItem;
        loadAndRefreshItems();
        return;
    }
    // A store may leave a purchase pending for days: the player can close the wait and the
    // coins still arrive when the store settles it.
    showWaitDialog("Shop", "Purchasing Item...", true);
    GameApi::sharedGameApi()->purchaseCoinsVirtualGood(item.mItem);
}

// The steps run on a timer of their own rather than as actions of the layer: the loading
// dialog pauses the layer while it is shown.
void StoreScenePacks::loadAndRefreshItems()
{
    showWaitDialog("Shop", "Loading...");
    engine::Scheduler* timers = scheduler();
    timers->unscheduleAllForTarget(&mOfferSteps);
    // Each step schedules the next one when it runs, so the delays add up: the link opens after
    // 2.5 seconds, the dialog closes at about 4.0 and the list is rebuilt at about 4.2.
    // Unscheduling the shared target stops the chain at whatever step it has reached.
    timers->schedule(
        [this](float) {
            handleFreeCoinCommand();
            scheduler()->schedule(
                [this](float) {
                    dismissDialog();
                    scheduler()->schedule([this](float) { refreshItemsData(); }, &mOfferSteps, "rebuild", 0.f,
                                          0, kOfferRebuildDelay, false);
                },
                &mOfferSteps, "dismiss", 0.f, 0, kOfferDialogDelay, false);
        },
        &mOfferSteps, "link", 0.f, 0, kOfferLinkDelay, false);
}

void StoreScenePacks::handleFreeCoinCommand()
{
    GameApi* api = GameApi::sharedGameApi();
    switch (mPendingFreeOffer) {
    case eItemFreeCoinsFanPage:
        api->openFacebookFanPage();
        break;
    case eItemFreeCoinsTrailer:
        api->watchYoutubeTrailer();
        break;
    case eItemFreeCoinsNibbetNuts:
        api->installNibbetNuts();
        break;
    case eItemFreeCoinsNibbetNutsSeasons:
        api->installNibbetNutsSeasons();
        break;
    case eItemFreeCoinsZandoo:
        api->installZandoo();
        break;
    default:
        break;
    }
    // Cleared after use, so that calling this again does not open the link a second time.
    mPendingFreeOffer = eItemNone;
}

// ---------------------------------------------------------------- back

void StoreScenePacks::goBack()
{
    playSelectSound();
    // An open dialog uses up the back action: the first press closes it, and the next one leaves
    // the shop.
    if (dismissOpenDialog()) return;
    engine::Scene* calling = mCallingScene;
    // The new store is handed the calling scene, and retains it, before this screen gives up its
    // own hold; releasing first could destroy the scene in between. Without a calling scene the
    // store opens with nothing highlighted.
    showScene(StoreScene::scene(calling ? mReturnItem : eItemNone, calling),
              engine::TransitionSlideIn::eFromLeft);
    releaseCallingScene();
}
