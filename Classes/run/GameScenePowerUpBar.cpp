// The power-up bar: one button at the left edge for the power-up the run shows, its counter,
// its ring and its icon; the toggle that cycles through them; and the run's own choice of what
// to show (from what the player owns, the obstacles and coins ahead and the farmer).
#include "Classes/run/GameScene.h"

#include "Classes/actors/Player.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/OpacityNode.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/ControlHints.h"
#include "Classes/run/GameHud.h"
#include "Classes/run/PowerUpButton.h"
#include "Classes/run/PowerUpChooser.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/MoveTo.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <cstdlib>

using engine::Vec2;

namespace {

constexpr float kButtonScale = 1.2f;
constexpr float kBarLeft = 20.f;
constexpr float kBarDrop = 120.f;
// Seconds for a newly shown button to slide in from the left edge.
constexpr float kSlideInTime = 0.35f;
constexpr float kAutoChangePause = 5.f;
constexpr std::uint8_t kToggleOpacity = 128;
// The counter has room for one digit: 9 shows as "9", while 10 and more show as "!".
constexpr int kMaxShownCount = 9;

// The order the buttons are made in; all stand at the same place.
const GamePowerUp kBarPowerUps[] = {ePowerUpNipples, ePowerUpBoost, ePowerUpBomb,
                                    ePowerUpMagnet,  ePowerUpBull,  ePowerUpShield};

// Makes a sprite just to read its size. An unknown frame gives a zero size, so the layout that
// asks still goes on.
engine::Size frameSize(const char* frameName)
{
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName(frameName);
    return probe ? probe->getContentSize() : engine::Size(0.f, 0.f);
}

} // namespace

// ---------------------------------------------------------------- building

void GameScene::initPowerUpBar()
{
    // The buttons need the HUD as their parent, so without one nothing is built and the maps stay
    // empty. The lookups below all allow for that.
    if (!mHud) return;
    mPowerUpMenu = MenuFixed::create();
    if (!mPowerUpMenu) return;
    mPowerUpMenu->setPosition(Vec2(0.f, 0.f));
    for (GamePowerUp powerUp : kBarPowerUps)
        createAndAddPowerUpMenuItem(powerUp, mPowerUpMenu);
    mHud->addChild(mPowerUpMenu, 0);

    // The tutorial gets no toggle. Code that uses mToggleMenu has to test it, as pressPowerUpKey
    // and cancelHudMenuTouches do.
    if (!mTutorialMode) {
        engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("power_up_bar.png");
        if (bar) {
            if (engine::Sprite* toggler = engine::Sprite::createWithSpriteFrameName("toggler.png")) {
                toggler->setPosition(bar->getContentSize().width / 2.f, bar->getContentSize().height / 2.f);
                bar->addChild(toggler);
            }
            PowerUpButton::addKeyHint(bar, ControlHints::eToggle, true);
            engine::MenuItem* toggle =
                PowerUpButton::create(bar, this, &GameScene::menuTogglePressed, kToggleOpacity);
            toggle->setScale(mSceneWidth / 800.f);
            const engine::Size size = toggle->getContentSize() * toggle->getScale();
            const float jumpHeight = frameSize("btn_arrow.png").height * mSceneWidth / 800.f;
            // The toggle stands above the arrow button in the lower right corner. With a scene
            // width of 800, a toggle of 100 by 100 and an arrow 90 high, its centre is at x = 800
            // - 70 = 730 and y = 30 + 50 + 90 + 10 = 180, which leaves a gap of 10 over the arrow.
            toggle->setPosition(mSceneWidth - (20.f + size.width / 2.f),
                                30.f + size.height / 2.f + jumpHeight + 10.f);
            mToggleMenu = MenuFixed::create(toggle);
            mToggleMenu->setPosition(Vec2(0.f, 0.f));
            mHud->addChild(mToggleMenu, 0);
        }
    }
    // In the tutorial this call ends at ePowerUpNone, which hides the buttons until something else
    // shows one.
    setCurrentPowerUp(ePowerUpBoost);
}

// Builds a button's face and enters its icon and counter label in the maps by power-up, where
// later dimming and counting find them. The ring goes back through the reference and is null when
// the frame is not there.
engine::Node* GameScene::createPowerUpNode(GamePowerUp powerUp, engine::ProgressTimer*& ring)
{
    ring = nullptr;
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("power_up_bar.png");
    if (!bar) return nullptr;
    const engine::Size size = bar->getContentSize();
    const Vec2 centre(size.width / 2.f, size.height / 2.f);

    OpacityNode* node = OpacityNode::create();
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setScale(kButtonScale);
    node->setContentSize(size * kButtonScale);

    // The bar sprite becomes the ring's picture and is not added as a child itself. At 100 percent
    // the whole frame shows, which is the look at rest; a use sweeps it from 0 again.
    ring = engine::ProgressTimer::create(bar);
    ring->setType(engine::eProgressTimerTypeRadial);
    ring->setPercentage(100.f);
    ring->setPosition(centre);
    node->addChild(ring);

    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(powerUpToFrameName(powerUp))) {
        icon->setPosition(centre);
        node->addChild(icon);
        mPowerUpIcons[powerUp] = icon;
    }
    if (engine::Sprite* counter = engine::Sprite::createWithSpriteFrameName("power_up_counter.png")) {
        // Lower right corner, 10 in from both edges: on a frame 100 wide the counter sits at (90,
        // 10).
        counter->setPosition(size.width - 10.f, 10.f);
        node->addChild(counter);
        if (engine::LabelBMFont* label = engine::LabelBMFont::create("!", "font_white_description.fnt")) {
            label->setPosition(counter->getContentSize().width / 2.f, counter->getContentSize().height / 2.f);
            counter->addChild(label);
            mPowerUpCounters[powerUp] = label;
        }
    }
    // The udder power has a hint of its own because the F key answers for it alone, while E
    // presses whichever button is shown.
    PowerUpButton::addKeyHint(node,
                              powerUp == ePowerUpNipples ? ControlHints::eSquirt : ControlHints::ePowerUp);
    // Has to come after the label is in mPowerUpCounters; before that the call would find nothing
    // and the "!" would stay.
    updatePowerUpCount(powerUp);
    return node;
}

void GameScene::createAndAddPowerUpMenuItem(GamePowerUp powerUp, engine::Menu* menu)
{
    engine::ProgressTimer* ring = nullptr;
    engine::Node* face = createPowerUpNode(powerUp, ring);
    if (!face || !menu) return;
    engine::MenuItem* item = PowerUpButton::create(face, this, getPowerUpSelector(powerUp));
    // runPowerUpRing casts this pointer straight back to a ProgressTimer, so nothing else may be
    // kept in the item's user data.
    item->setUserData(ring);
    mPowerUpItems[powerUp] = item;
    const engine::Size size = item->getContentSize();
    item->setPosition(kBarLeft + size.width / 2.f, mRealH - size.height / 2.f - kBarDrop);
    menu->addChild(item);
}

// The default is the boost's own case too. The other entries of kBarPowerUps are all listed, so a
// new button needs a case here or it would start a boost.
GameScene::PowerUpSelector GameScene::getPowerUpSelector(GamePowerUp powerUp)
{
    switch (powerUp) {
    case ePowerUpNipples:
        return &GameScene::menuNipplesCallback;
    case ePowerUpBomb:
        return &GameScene::menuBombCallback;
    case ePowerUpMagnet:
        return &GameScene::menuMagnetCallback;
    case ePowerUpShield:
        return &GameScene::menuShieldCallback;
    case ePowerUpBull:
        return &GameScene::menuBullCallback;
    default:
        return &GameScene::menuBoostCallback;
    }
}

// Null for a power-up without a button, ePowerUpNone among them, so callers must test the result.
engine::MenuItem* GameScene::getPowerUpItem(GamePowerUp powerUp) const
{
    auto it = mPowerUpItems.find(powerUp);
    return it == mPowerUpItems.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- showing one button

void GameScene::updatePowerUpPosition()
{
    // Sends every button back to its start just off the left edge, then shows and slides in the
    // current one. With ePowerUpNone no button matches and the bar stays empty.
    for (auto& [powerUp, item] : mPowerUpItems) {
        // A slide still running from the last change would otherwise go on moving a button that
        // has just been put back.
        item->stopAllActions();
        const engine::Size size = item->getContentSize();
        const float y = mRealH - size.height / 2.f - kBarDrop;
        if (engine::Node* menu = item->getParent()) menu->reorderChild(item, 0);
        // The centre is half a width left of 0, so the right edge lies exactly on the screen's
        // edge.
        item->setPosition(-size.width / 2.f, y);
        if (powerUp != mCurrentPowerUp) {
            item->setVisible(false);
            continue;
        }
        // All buttons share one place, so the current one is raised above the rest.
        if (engine::Node* menu = item->getParent()) menu->reorderChild(item, 1);
        item->setVisible(true);
        item->unselected();
        item->runAction(engine::EaseSineIn::create(
            engine::MoveTo::create(kSlideInTime, Vec2(kBarLeft + size.width / 2.f, y))));
    }
}

void GameScene::updatePowerUpCount(GamePowerUp powerUp)
{
    auto it = mPowerUpCounters.find(powerUp);
    if (it == mPowerUpCounters.end()) return;
    const int count = GameApi::sharedGameApi()->getItemCount(virtualGoodFromPowerUp(powerUp));
    char text[16] = "!";
    if (count <= kMaxShownCount) std::snprintf(text, sizeof text, "%d", count);
    it->second->setString(text);
}

// The result is never below 1: a stored count of -3 becomes 1, not -2. A prize without a button,
// such as the antibiotics, is stored as well; just the counter update finds no label and returns.
void GameScene::increasePowerUp(GamePowerUp powerUp)
{
    GameApi* api = GameApi::sharedGameApi();
    const VirtualGoodItem good = virtualGoodFromPowerUp(powerUp);
    api->setItemCount(good, std::max(api->getItemCount(good) + 1, 1));
    updatePowerUpCount(powerUp);
}

// At zero nothing is written, so a use can't push the count below it.
void GameScene::decreasePowerUp(GamePowerUp powerUp)
{
    GameApi* api = GameApi::sharedGameApi();
    const VirtualGoodItem good = virtualGoodFromPowerUp(powerUp);
    const int count = api->getItemCount(good);
    if (count - 1 >= 0) api->setItemCount(good, count - 1);
    updatePowerUpCount(powerUp);
}

// ---------------------------------------------------------------- choosing

void GameScene::setCurrentPowerUp(GamePowerUp powerUp)
{
    // In the tutorial the argument is dropped: the button current at the call is placed and
    // counted afresh, and then the choice goes to ePowerUpNone.
    if (mTutorialMode) {
        // The tutorial's script puts the boost forward itself.
        updatePowerUpPosition();
        updatePowerUpCount(mCurrentPowerUp);
        powerUp = ePowerUpNone;
    }
    // Choosing the button already shown must not make it slide in again.
    if (powerUp == mCurrentPowerUp) return;
    mCurrentPowerUp = powerUp;
    updatePowerUpPosition();
    updatePowerUpCount(powerUp);
}

// Called whenever the situation may have changed: an effect ends, a dialog closes, the farmer
// backs off. Flight mode always shows the magnet and gives the choice back to the run; otherwise a
// recent press of the toggle keeps the player's button in place.
void GameScene::selectCurrentPowerUp()
{
    if (mFlightMode) {
        setCurrentPowerUp(ePowerUpMagnet);
        mPowerUpAutoChange = true;
        return;
    }
    if (!mPowerUpAutoChange) return;
    PowerUpChooser::Situation situation;
    // The chooser receives the owned counts and the random source as functions, and the rest as
    // plain values taken at this moment.
    situation.owned = [](GamePowerUp powerUp) {
        return GameApi::sharedGameApi()->getItemCount(virtualGoodFromPowerUp(powerUp));
    };
    situation.obstacles = mObstacleCount;
    situation.coins = mCoinCount;
    situation.current = mCurrentPowerUp;
    setCurrentPowerUp(PowerUpChooser::choose(situation, [] { return lrand48(); }));
}

// Only lifts the hold. The button on screen stays until the next selectCurrentPowerUp or the
// farmer's approach changes it.
void GameScene::enablePowerUpAutoChange(float)
{
    mPowerUpAutoChange = true;
}

void GameScene::menuTogglePressed(engine::Ref*)
{
    if (mTutorialMode) return;
    if (mFlightMode) {
        setCurrentPowerUp(ePowerUpMagnet);
        mPowerUpAutoChange = true;
        return;
    }
    setCurrentPowerUp(PowerUpChooser::nextInCycle(mCurrentPowerUp));
    mPowerUpAutoChange = false;
    // The player's choice holds for 5 s after the last press.
    unschedule(&GameScene::enablePowerUpAutoChange);
    // After presses at 0 s and 3 s the first timer is dropped, and the run chooses again from 8 s
    // on, not from 5 s.
    scheduleOnce(&GameScene::enablePowerUpAutoChange, kAutoChangePause);
}

// ---------------------------------------------------------------- the farmer and the squirt

void GameScene::enemyIsComming()
{
    // The farmer brings the udder power forward whether or not the player owns one, but not in
    // flight and not while the player's own choice holds.
    mEnemyNear = true;
    if (!mFlightMode && mPowerUpAutoChange) setCurrentPowerUp(ePowerUpNipples);
}

void GameScene::enemyIsBackingOff()
{
    mEnemyNear = false;
    // In flight the magnet stays, so there is nothing to choose again.
    if (!mFlightMode) selectCurrentPowerUp();
}

// The button stays in place and visible; only its icon fades to 50 of 255. A second squirt is
// refused by menuNipplesCallback while the cow is squirting.
void GameScene::hideSquirtButton()
{
    setPowerUpIconOpacity(ePowerUpNipples, 50);
}

void GameScene::showSquirtButton()
{
    setPowerUpIconOpacity(ePowerUpNipples, 255);
    selectCurrentPowerUp();
}

// Touches the icon alone, so the ring and the counter stay fully visible while an effect runs.
void GameScene::setPowerUpIconOpacity(GamePowerUp powerUp, std::uint8_t opacity)
{
    auto it = mPowerUpIcons.find(powerUp);
    if (it != mPowerUpIcons.end()) it->second->setOpacity(opacity);
}
