/*
 * Shows the coin store as a layer in a scene of its own, with a scrolling list of goods between a
 * fixed top bar and a shade at the bottom. A buy button carries its row number as tag; the
 * purchase runs through StoreCheckout, and the row and the balance are then redrawn from the new
 * values. mItems and mRows share one index and must be filled together. The scene that opened the
 * store is retained, so that going back can show it again or the coin-pack shop can take it over.
 */
#include "Classes/store/StoreScene.h"

#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/GameDialog.h"
#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/MenuScrollView.h"
#include "Classes/kit/ScrollLayerButton.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/progress/GameApi.h"
#include "Classes/store/StoreCatalog.h"
#include "Classes/store/StoreCheckout.h"
#include "Classes/store/StoreScenePacks.h"
#include "Classes/store/StoreWidgets.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/TransitionSlideIn.h"

#include <cstdio>
#include <cstdlib>

using engine::Vec2;

namespace {

constexpr float kHeaderScale = 0.75f;
constexpr float kCountScale = 0.8f;
constexpr float kHeaderToSeparator = 17.f;
constexpr float kSectionGap = 30.f;
// Room above, between and below the rows that the two sections' headers take.
constexpr float kListExtraHeight = 195.f;
constexpr float kFirstHeaderFromTop = 35.f;
constexpr float kSeparatorToRows = 10.f;

// A cloud drifts to just past one edge of the 800-wide sky, turns and drifts to the other,
// at a speed of its own for each crossing. Its tag holds where it goes next: 1 left, 0 right.
void moveCloud(engine::Node* cloud)
{
    const float halfWidth = cloud->getContentSize().width / 2.f;
    const bool toLeft = cloud->getTag() == 1;
    // Turned before the move starts, so that the call at its end sends the cloud the other way.
    cloud->setTag(toLeft ? 0 : 1);
    const float targetX = toLeft ? -halfWidth : 800.f + halfWidth;
    const float distance = std::abs(targetX - cloud->getPosition().x);
    const float r = static_cast<float>(lrand48()) / 2147483648.f;
    // The time is half to all of distance / 10, a speed of 10 to 20 units a second. A cloud 100
    // wide at x = 300 going left has 350 to cover and takes 17.5 to 35 seconds.
    const float duration = (0.5f + 0.5f * r) * distance / 10.f;
    // The sequence ends by calling moveCloud again, so one call keeps a cloud drifting back and
    // forth.
    cloud->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(
                                                  duration, Vec2(targetX, cloud->getPosition().y))),
                                              engine::CallFuncN::create(moveCloud)));
}

// The format must take exactly one long; counts and prices held as int are widened by the
// parameter. Text beyond 63 characters is cut.
std::string formatted(const char* format, long value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

} // namespace

StoreScene::StoreScene(VirtualGoodItem highlighted) : mHighlightedItem(highlighted) {}

// Lets go of the calling scene when the store goes away by another road than goBack().
StoreScene::~StoreScene()
{
    releaseCallingScene();
}

StoreScene* StoreScene::create(VirtualGoodItem highlighted)
{
    return initialised(new StoreScene(highlighted));
}

engine::Scene* StoreScene::scene(VirtualGoodItem highlighted)
{
    return scene(highlighted, nullptr);
}

engine::Scene* StoreScene::scene(VirtualGoodItem highlighted, engine::Scene* callingScene)
{
    return sceneWith(create(highlighted), callingScene);
}

engine::Scene* StoreScene::sceneWith(StoreScene* layer, engine::Scene* callingScene)
{
    engine::Scene* scene = engine::Scene::create();
    // Without a layer the caller still gets a scene, just an empty one.
    if (!scene || !layer) return scene;
    layer->setCallingScene(callingScene);
    scene->addChild(layer);
    return scene;
}

// Null leaves the present calling scene in place. The new scene is retained before the old one is
// released, so passing the same scene twice cannot free it in between.
void StoreScene::setCallingScene(engine::Scene* scene)
{
    if (!scene) return;
    scene->retain();
    releaseCallingScene();
    mCallingScene = scene;
}

// goBack() and the destructor can both come here for one store, so the second call has to find a
// null pointer.
void StoreScene::releaseCallingScene()
{
    engine::safeRelease(mCallingScene);
}

// ---------------------------------------------------------------- set-up

void StoreScene::initItems()
{
    mItems = StoreCatalog::coinStoreItems();
}

bool StoreScene::init()
{
    if (!engine::Layer::init()) return false;
    // The order matters: addRows() sizes the list from mItems, and everything after setUpScreen()
    // is placed by the logical size and top bar height set there.
    initItems();
    setUpScreen("shop_logo.png", -1.f);
    addTopButtons(true);
    updateCoinsBalanceInUi();
    addRows();
    addBottomShade();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

// Sets the layer's scale and logical size, then adds the background, clouds, top bar and logo. A
// negative logoFromTop centres the logo in the top bar; otherwise the logo's top edge hangs that
// far below the top of the screen.
engine::Sprite* StoreScene::setUpScreen(const char* logoFrame, float logoFromTop)
{
    engine::SpriteBatchNode* storeBatch = StoreWidgets::loadAtlases();
    const engine::Size& window = engine::Director::getInstance()->getWinSize();
    // 480 high; a window narrower than a row's column gets a logical space as wide as the
    // column instead (and taller), so that no row is cut at the sides.
    float scale = window.height / kLogicalHeight;
    const float columnWidth = StoreWidgets::columnWidth();
    // A 960 x 640 window has scale 1.33 and a logical width of 720. Were the column 800 wide, the
    // scale would drop to 1.2 and the space become 800 x 533.
    if (window.width / scale < columnWidth) scale = window.width / columnWidth;
    setScale(scale);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.f, 0.f));
    setPosition(Vec2(0.f, 0.f));
    mLogicalWidth = window.width / scale;
    mLogicalHeight = window.height / scale;
    setContentSize(engine::Size(mLogicalWidth, mLogicalHeight));

    engine::Sprite* background = StoreWidgets::sprite("bg_store.png");
    background->setPosition(Vec2(mLogicalWidth / 2.f, mLogicalHeight / 2.f));
    if (mLogicalHeight > kLogicalHeight) {
        StoreWidgets::scaleToCover(background, mLogicalWidth, mLogicalHeight); // keeps the sun round
    } else {
        StoreWidgets::scaleTo(background, mLogicalWidth, mLogicalHeight);
    }
    // Drawing order from here up: background 0, clouds 1, list 2, top bar 3, logo 4, shade and
    // balance 5, top buttons 6. Rows scrolled upwards therefore pass under the bar.
    addChild(background, 0);
    if (storeBatch) {
        addChild(storeBatch, 1);
        addClouds(storeBatch);
    }

    engine::Sprite* topBar = StoreWidgets::sprite("top_bar.png");
    // Kept for createScrollView(), which ends the list at the bar's lower edge. The bar is
    // stretched sideways only, so this height still holds after scaling.
    mTopBarHeight = topBar->getContentSize().height;
    topBar->setAnchorPoint(Vec2(0.5f, 1.f));
    topBar->setPosition(Vec2(mLogicalWidth / 2.f, mLogicalHeight));
    StoreWidgets::scaleTo(topBar, mLogicalWidth, mTopBarHeight);
    addChild(topBar, 3);

    engine::Sprite* logo = StoreWidgets::sprite(logoFrame);
    if (logoFromTop < 0.f) {
        logo->setPosition(Vec2(mLogicalWidth / 2.f, mLogicalHeight - mTopBarHeight / 2.f));
    } else {
        logo->setAnchorPoint(Vec2(0.5f, 1.f));
        logo->setPosition(Vec2(mLogicalWidth / 2.f, mLogicalHeight - logoFromTop));
    }
    addChild(logo, 4);
    return logo;
}

// The back button's centre is worked out from its size, so that its edges stay 10 from the left
// and top: a face 60 wide has its centre at x = 40.
void StoreScene::addTopButtons(bool withCoinsButton)
{
    GameMenuItem* back =
        GameMenuItem::create(StoreWidgets::sprite("back_btn.png"), this, &StoreScene::menuBackCallback);
    const engine::Size backSize = back->getContentSize();
    back->setPosition(Vec2(10.f + backSize.width / 2.f, mLogicalHeight - 10.f - backSize.height / 2.f));
    MenuFixed* menu = MenuFixed::create(back);
    if (withCoinsButton) {
        GameMenuItem* coins = GameMenuItem::create(StoreWidgets::sprite("coins_holder_btn.png"), this,
                                                   &StoreScene::menuCoinsCallback);
        coins->setPosition(Vec2(mLogicalWidth - 40.f, StoreWidgets::balanceCentreY(mLogicalHeight)));
        menu->addChild(coins);
    }
    // With the menu at the origin, the items' positions are those of the layer.
    menu->setPosition(Vec2(0.f, 0.f));
    menu->setKeyboardNavigation(true);
    addChild(menu, 6);
}

void StoreScene::addBottomShade()
{
    // Calling this again replaces the shade instead of laying a second, darker one over it.
    if (mBottomShade) mBottomShade->removeFromParentAndCleanup(true);
    engine::Sprite* shade = StoreWidgets::sprite("hidder.png");
    shade->setAnchorPoint(Vec2(0.5f, 0.f));
    shade->setPosition(Vec2(mLogicalWidth / 2.f, 0.f));
    StoreWidgets::scaleTo(shade, mLogicalWidth, shade->getContentSize().height);
    addChild(shade, 5);
    mBottomShade = shade;
}

// Replaces any earlier list. The nodes noted in mRows hung in the old view, so the rows must be
// built anew afterwards, as addRows() does. Returns null, with no list on screen, when the view
// cannot be made.
MenuScrollView* StoreScene::createScrollView(float contentHeight)
{
    if (mScrollView) mScrollView->removeFromParentAndCleanup(true);
    const float viewHeight = mLogicalHeight - mTopBarHeight;
    mScrollView = MenuScrollView::create(engine::Size(mLogicalWidth, viewHeight));
    if (!mScrollView) return nullptr;
    mScrollView->setPosition(Vec2(mLogicalWidth / 2.f, viewHeight / 2.f));
    mScrollView->setScrollContentSize(engine::Size(mLogicalWidth, contentHeight));
    addChild(mScrollView, 2);
    return mScrollView;
}

void StoreScene::addRows()
{
    const float rowHeight = StoreWidgets::rowHeight();
    // Of the extra 195, the two headers use 35 + 27 above the first section and 30 + 27 above the
    // second, 119 in all; the other 76 stay free below the last row.
    const float contentHeight = kListExtraHeight + static_cast<float>(mItems.size()) * rowHeight;
    if (!createScrollView(contentHeight)) return;
    engine::Node* column = StoreWidgets::centredColumn(mScrollView, mLogicalWidth);

    const float top = mScrollView->getScrollContentSize().height;
    // From here y runs downwards from the top of the content; inside the loop it is the upper edge
    // of the next row.
    float y = top - kFirstHeaderFromTop;
    addSectionHeader(column, "Single Use", y);
    y -= kHeaderToSeparator + kSeparatorToRows;
    // Sized in full before the loop, because addRow() writes into mRows by index and holds a
    // reference to its entry.
    mRows.assign(mItems.size(), RowNodes());
    for (std::size_t row = 0; row < mItems.size(); ++row) {
        // True at the first upgrade after a single-use good, or when the list opens with one. With
        // the coin store's eight single-use goods this is row 8.
        if (mItems[row].mIsUpgrade && (row == 0 || !mItems[row - 1].mIsUpgrade)) {
            y -= kSectionGap;
            addSectionHeader(column, "Upgrades", y);
            y -= kHeaderToSeparator + kSeparatorToRows;
        }
        const float centre = y - rowHeight / 2.f;
        const StoreWidgets::RowLayout layout = addRow(column, static_cast<int>(row), centre);
        // eItemNone means nothing to point out, so the list then stays where it opens.
        if (mItems[row].mItem == mHighlightedItem && mHighlightedItem != eItemNone) {
            StoreWidgets::addPurchaseArrow(column, layout, centre);
            // Brings the row to the middle of the view: a centre at 900 in a view 400 high scrolls
            // to 700.
            mScrollView->animateScrollToPosition(centre - mScrollView->getContentSize().height / 2.f);
        }
        y -= rowHeight;
    }
}

void StoreScene::addSectionHeader(engine::Node* column, const char* title, float y)
{
    const float middle = column->getContentSize().width / 2.f;
    engine::LabelBMFont* header = StoreWidgets::label(title, "font.fnt", kHeaderScale);
    header->setPosition(Vec2(middle, y));
    column->addChild(header);
    engine::Sprite* separator = StoreWidgets::sprite("seperator.png");
    separator->setPosition(Vec2(middle, y - kHeaderToSeparator));
    column->addChild(separator);
}

// Builds one row around the centre line y and notes in mRows the nodes that change later. The
// price and count labels start out empty; the call to updateItemOwnedCount() at the end fills
// them, so a new row and a row after a purchase are drawn by the same code.
StoreWidgets::RowLayout StoreScene::addRow(engine::Node* column, int row, float y)
{
    const StoreItem& item = mItems[row];
    RowNodes& nodes = mRows[row];
    StoreWidgets::RowLayout layout = StoreWidgets::addRowBase(column, item, row, y);

    nodes.buyButton =
        ScrollLayerButton::createWithFrameName("buy.png", this, &StoreScene::menuChooseCallback);
    if (nodes.buyButton) {
        // menuChooseCallback() reads this tag to find the good, so it must be the index in mItems.
        nodes.buyButton->setTag(row);
        nodes.buyButton->setPosition(Vec2(layout.buttonX, y - 18.f));
        column->addChild(nodes.buyButton);
    } else {
        engine::logWarning("StoreScene: no buy button for row %d", row);
    }
    nodes.coinIcon = StoreWidgets::sprite("small_coin.png");
    nodes.coinIcon->setPosition(
        Vec2(layout.buttonRightX - nodes.coinIcon->getContentSize().width / 2.f, y + 30.f));
    column->addChild(nodes.coinIcon);
    // The price is anchored at its right end, 18 left of the coin's centre, so longer numbers grow
    // away from the coin.
    nodes.priceRightX = nodes.coinIcon->getPosition().x - 18.f;
    nodes.priceLabel = StoreWidgets::label("", "font_white_numbers.fnt", 1.f);
    nodes.priceLabel->setAnchorPoint(Vec2(1.f, 0.5f));
    nodes.priceLabel->setPosition(Vec2(nodes.priceRightX, y + 33.f));
    column->addChild(nodes.priceLabel);

    // A row has either level segments or a count label; updateItemOwnedCount() makes the same
    // choice.
    if (item.mIsUpgrade) {
        nodes.segments = StoreWidgets::addUpgradeBar(column, layout, y);
    } else {
        nodes.countLabel = StoreWidgets::label("", "font_white_description.fnt", kCountScale);
        nodes.countLabel->setAnchorPoint(Vec2(0.f, 0.5f));
        nodes.countLabel->setPosition(Vec2(layout.holderWidth + 200.f, y + 30.f));
        column->addChild(nodes.countLabel);
    }
    updateItemOwnedCount(row);
    return layout;
}

// Null for a row outside the list and for one whose button could not be made.
ScrollLayerButton* StoreScene::getBuyButton(int row) const
{
    if (row < 0 || row >= static_cast<int>(mRows.size())) return nullptr;
    return mRows[row].buyButton;
}

// ---------------------------------------------------------------- display updates

void StoreScene::updateItemOwnedCount(int row)
{
    if (row < 0 || row >= static_cast<int>(mRows.size())) return;
    // Draws from mItems, not from storage, so the item's count must be up to date before this is
    // called.
    const StoreItem& item = mItems[row];
    RowNodes& nodes = mRows[row];
    if (item.mIsUpgrade) {
        StoreWidgets::showUpgradeLevel(nodes.segments, item.mCount);
    } else if (nodes.countLabel) {
        nodes.countLabel->setString(formatted("You have %ld", item.mCount));
    }
    nodes.priceLabel->setString(formatted("%ld", item.getPrice()));
    // At the top level the price would read 0, the base price of upgrades, so it is hidden
    // together with the coin and the button.
    const bool buyable = !item.isAtMaxLevel();
    if (nodes.buyButton) nodes.buyButton->setVisible(buyable);
    nodes.coinIcon->setVisible(buyable);
    nodes.priceLabel->setVisible(buyable);
}

void StoreScene::updateCoinsBalanceInUi()
{
    // The whole display is built again from the stored balance, and mCoinsBalanceLabel is set to
    // the new label, since the old one goes with its parent.
    if (mCoinsBalanceDisplay) mCoinsBalanceDisplay->removeFromParentAndCleanup(true);
    const long balance = GameApi::sharedGameApi()->getCoinsBalance();
    mCoinsBalanceDisplay = StoreWidgets::coinsBalanceDisplay(formatted("%ld", balance), mLogicalWidth,
                                                             mLogicalHeight, &mCoinsBalanceLabel);
    addChild(mCoinsBalanceDisplay, 5);
}

// ---------------------------------------------------------------- clouds

void StoreScene::addClouds(engine::SpriteBatchNode* batch)
{
    if (!batch) return;
    struct Cloud {
        const char* frame;
        Vec2 position;
        int direction;
    };
    // The last number is the tag moveCloud() starts from: 1 sets off to the left, 0 to the right.
    const Cloud clouds[] = {{"cloud_a.png", Vec2(300.f, 110.f), 1},
                            {"cloud_b.png", Vec2(400.f, 250.f), 0},
                            {"cloud_c.png", Vec2(650.f, 220.f), 1},
                            {"cloud_d.png", Vec2(100.f, 320.f), 0}};
    for (const Cloud& cloud : clouds) {
        engine::Sprite* sprite = StoreWidgets::sprite(cloud.frame);
        sprite->setPosition(cloud.position);
        sprite->setTag(cloud.direction);
        batch->addChild(sprite);
        // Comes after the position and tag are set, since moveCloud() works out its distance and
        // direction from them.
        moveCloud(sprite);
    }
}

// ---------------------------------------------------------------- buying

void StoreScene::menuChooseCallback(engine::Ref* sender)
{
    playSelectSound();
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int row = node->getTag();
    if (row < 0 || row >= static_cast<int>(mItems.size())) return;
    // A reference, so that the count raised by buyWithCoins() lands in mItems, where
    // updateItemOwnedCount() reads it.
    StoreItem& item = mItems[row];
    switch (StoreCheckout::buyWithCoins(item)) {
    case StoreCheckout::Result::eNeedsCoins:
        showNeedMoreCoinsDialog(item);
        break;
    case StoreCheckout::Result::eBought:
        updateItemOwnedCount(row);
        updateCoinsBalanceInUi();
        SoundPlayer::sharedSoundPlayer()->playEffect("buy.wav", 0.2f);
        break;
    // The buy button is hidden at this level, so there is nothing to tell the player.
    case StoreCheckout::Result::eAtMaxLevel:
        break;
    }
}

void StoreScene::showNeedMoreCoinsDialog(const StoreItem& item)
{
    GameDialog* dialog =
        GameDialog::create("Title", "You need more coins\nto buy this item!", this, "get_now_btn.png",
                           engine::MenuItem::bindTarget(this, &StoreScene::menuNeedCoinsCallback), nullptr,
                           engine::MenuCallback(), true, true, -1.f);
    if (dialog) addChild(dialog, kDialogZOrder);
    // Remembered for menuNeedCoinsCallback(), which hands the good on to the coin-pack shop.
    mHighlightedItem = item.mItem;
}

// ---------------------------------------------------------------- navigation

void StoreScene::playSelectSound()
{
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", 0.2f);
}

bool StoreScene::dismissOpenDialog()
{
    return GameDialog::dismissShownDialog();
}

// Replaces the running scene, sliding the new one in from the given edge; edges other than left
// and right come from the bottom.
void StoreScene::showScene(engine::Scene* scene, engine::TransitionSlideIn::Edge edge)
{
    if (!scene) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* transition = nullptr;
    switch (edge) {
    case engine::TransitionSlideIn::eFromLeft:
        transition = engine::TransitionSlideInL::create(kTransitionDuration, scene);
        break;
    case engine::TransitionSlideIn::eFromRight:
        transition = engine::TransitionSlideInR::create(kTransitionDuration, scene);
        break;
    default:
        transition = engine::TransitionSlideInB::create(kTransitionDuration, scene);
        break;
    }
    // Without a transition the scene is shown at once, so the way on is never lost.
    director->replaceScene(transition ? transition : scene);
}

void StoreScene::playStoreMusic()
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // With music turned off the track still plays, at volume 0.
    audio->setBackgroundMusicVolume(GameApi::sharedGameApi()->getMusicOn() ? 1.f : 0.f);
    // A track already playing goes on without starting over, as when the coin-pack shop leads back
    // here.
    if (!audio->isBackgroundMusicPlaying()) audio->playBackgroundMusic("store_music.ogg", true);
}

void StoreScene::stopMusicIfAsked()
{
    // openCoinPackShop() clears the flag, so that the music carries on from one store screen to
    // the other.
    if (mStopMusicOnExit) engine::AudioEngine::getInstance()->stopBackgroundMusic(true);
}

// Starts the music and the timed "inStore" event once the slide is over; onExit() ends the event.
void StoreScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    playStoreMusic();
    GameApi::sharedGameApi()->logEventStart("inStore");
}

void StoreScene::onExit()
{
    GameApi::sharedGameApi()->logEventEnd("inStore");
    stopMusicIfAsked();
    engine::Layer::onExit();
}

void StoreScene::keyBackClicked()
{
    goBack();
}

void StoreScene::menuBackCallback(engine::Ref*)
{
    goBack();
}

// Shared by the back key and the back button. One press does one thing: it closes an open dialog,
// or else returns to the calling scene, or without one goes to the main menu.
void StoreScene::goBack()
{
    playSelectSound();
    if (dismissOpenDialog()) return;
    if (mCallingScene) {
        engine::Scene* calling = mCallingScene;
        // Held here as well, because releaseCallingScene() may drop the last other reference
        // before showScene() has taken the scene over.
        calling->retain();
        releaseCallingScene();
        engine::Director::getInstance()->popScene();
        showScene(calling, engine::TransitionSlideIn::eFromBottom);
        calling->release();
        return;
    }
    MainMenuRoute::showMainMenu();
}

void StoreScene::menuCoinsCallback(engine::Ref*)
{
    // Opened from the top bar, not for a certain good, so no row is to be pointed out afterwards.
    mHighlightedItem = eItemNone;
    openCoinPackShop(eItemNone);
}

void StoreScene::menuNeedCoinsCallback(engine::Ref*)
{
    // Passes on the good the player could not afford, set by showNeedMoreCoinsDialog().
    openCoinPackShop(mHighlightedItem);
}

void StoreScene::openCoinPackShop(VirtualGoodItem returnItem)
{
    mStopMusicOnExit = false;
    playSelectSound();
    // The calling scene goes along, since this store is replaced and gives up its own hold on it
    // when destroyed.
    showScene(StoreScenePacks::scene(returnItem, mCallingScene), engine::TransitionSlideIn::eFromRight);
}
