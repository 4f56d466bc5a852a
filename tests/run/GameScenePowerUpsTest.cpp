// The power-up bar in a run with the real cow: one button shown, the toggle, using one item
// from the store (none when out of stock), the ring and the dimmed icon for the effect's time,
// upgrades, each effect and its end, the farmer putting the udder power forward, gift prizes.

#include "Classes/kit/GameDialog.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/progress/GameApi.h"
#include "Classes/run/GameScene.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "tests/actors/PlayerTestRun.h"

#include <cstdlib>

using cowtest::Block;
using cowtest::CowTest;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.f / 60.f;
const VirtualGoodItem kItems[] = {eItemBoost,  eItemNipples, eItemBomb,        eItemMagnet,
                                  eItemShield, eItemBull,    eItemAntibiotics, eItemSaveMe};
// Level 0 gives the short durations the tests count on, such as 5 s for the magnet; a test that
// needs level 10 sets it just before the press.
const VirtualGoodItem kUpgrades[] = {eItemBoostUpgrade, eItemMagnetUpgrade, eItemShieldUpgrade,
                                     eItemBombUpgrade};

class PowerUpBarTest : public CowTest {
protected:
    // The twelve counts are read before anything is written. If the setStock loops ran first,
    // TearDown would put back 5 and 0 instead of what was stored.
    void SetUp() override
    {
        CowTest::SetUp();
        // A known stock: five of each, no upgrades. What was stored before comes back after.
        for (VirtualGoodItem item : kItems)
            mSavedStock.emplace_back(item, stock(item));
        for (VirtualGoodItem item : kUpgrades)
            mSavedStock.emplace_back(item, stock(item));
        for (VirtualGoodItem item : kItems)
            setStock(item, 5);
        for (VirtualGoodItem upgrade : kUpgrades)
            setStock(upgrade, 0);
        // A fixed seed makes numbers drawn with drand48 or lrand48 repeat from one execution to
        // the next.
        srand48(7);
    }
    void TearDown() override
    {
        // The saved counts are written last, after the base teardown, so they are what stays in
        // the shared GameApi whatever the test did to it.
        CowTest::TearDown();
        for (const auto& [item, count] : mSavedStock)
            setStock(item, count);
    }
    static void setStock(VirtualGoodItem item, int count)
    {
        GameApi::sharedGameApi()->setItemCount(item, count);
    }
    static int stock(VirtualGoodItem item) { return GameApi::sharedGameApi()->getItemCount(item); }

    engine::MenuItem* button(GamePowerUp p) { return run().getPowerUpItem(p); }
    std::vector<std::pair<VirtualGoodItem, int>> mSavedStock;
    // A press of the power-up's button, as a finger (or the desktop key) makes it.
    void press(GamePowerUp p)
    {
        // A failed ASSERT returns from press() only, which keeps activate() off a null button; the
        // calling test still runs on to its next line.
        ASSERT_NE(button(p), nullptr);
        button(p)->activate();
    }
    engine::ProgressTimer* ring(GamePowerUp p)
    {
        // getUserData returns an untyped pointer and static_cast checks nothing, so this holds
        // only while the button's user data is its progress ring.
        return static_cast<engine::ProgressTimer*>(button(p)->getUserData());
    }
    int iconOpacity(GamePowerUp p) { return run().mPowerUpIcons.at(p)->getOpacity(); }
    std::string counter(GamePowerUp p) { return run().mPowerUpCounters.at(p)->getString(); }
    // Counting over the six power-ups, rather than asking for the current one, also catches an old
    // button left visible beside the new one.
    int shownButtons()
    {
        int n = 0;
        for (GamePowerUp p :
             {ePowerUpBoost, ePowerUpNipples, ePowerUpBomb, ePowerUpMagnet, ePowerUpShield, ePowerUpBull})
            n += button(p)->isVisible() ? 1 : 0;
        return n;
    }
    void seconds(float s)
    {
        // Time moves in whole frames, so the span is rounded up and may overshoot by about a
        // frame. That is why tests of a duration look a little before and a little after its end,
        // as with 34.8 s and then 0.3 s more for a 35 s magnet.
        for (float t = 0.f; t < s; t += kFrame)
            step(kFrame);
    }
};

} // namespace

TEST_F(PowerUpBarTest, TheRunStartsShowingTheBoostWhichSlidesInFromTheLeft)
{
    EXPECT_EQ(run().getCurrentPowerUp(), ePowerUpBoost);
    EXPECT_EQ(shownButtons(), 1);
    EXPECT_TRUE(button(ePowerUpBoost)->isVisible());
    EXPECT_EQ(counter(ePowerUpBoost), "5");
    EXPECT_FLOAT_EQ(ring(ePowerUpBoost)->getPercentage(), 100.f);
    ASSERT_NE(run().mToggleMenu, nullptr);
    // Half a second lets the slide finish, so the position compared is the resting one: left edge
    // 20 from the side and top edge 120 below the top of the view, for a button placed by its
    // centre.
    seconds(0.5f);
    const engine::Size size = button(ePowerUpBoost)->getContentSize();
    EXPECT_EQ(button(ePowerUpBoost)->getPosition(),
              Vec2(20.f + size.width / 2.f, run().getRealH() - size.height / 2.f - 120.f));
}

TEST_F(PowerUpBarTest, CountersShowUpToNineThenAnExclamationMark)
{
    // setStock changes the store's count only, so the label is read after setCurrentPowerUp has
    // put the bomb up. increasePowerUp then takes 9 to 10: the store keeps the real number while
    // the label turns to the mark.
    setStock(eItemBomb, 9);
    run().setCurrentPowerUp(ePowerUpBomb);
    EXPECT_EQ(counter(ePowerUpBomb), "9");
    run().increasePowerUp(ePowerUpBomb);
    EXPECT_EQ(counter(ePowerUpBomb), "!");
    EXPECT_EQ(stock(eItemBomb), 10);
    setStock(eItemShield, 0);
    run().decreasePowerUp(ePowerUpShield);
    EXPECT_EQ(stock(eItemShield), 0) << "never below zero";
}

TEST_F(PowerUpBarTest, ToggleCyclesAndTheRunChoosesAgainFiveSecondsAfterTheLastPress)
{
    engine::MenuItem* toggle = static_cast<engine::MenuItem*>(run().mToggleMenu->getChildren().front());
    const GamePowerUp cycle[] = {ePowerUpNipples, ePowerUpBomb, ePowerUpMagnet,
                                 ePowerUpShield,  ePowerUpBull, ePowerUpBoost};
    for (GamePowerUp next : cycle) {
        toggle->activate();
        EXPECT_EQ(run().getCurrentPowerUp(), next);
        EXPECT_EQ(shownButtons(), 1);
    }
    EXPECT_FALSE(run().mPowerUpAutoChange);
    run().endMagnet(); // an effect ending chooses again, but the player's choice holds
    EXPECT_EQ(run().getCurrentPowerUp(), ePowerUpBoost);
    // The waiting time counts from the last press. After 4 s and 4 s, eight seconds have gone
    // since the cycle but four since the later press, so the choice still holds; 1.1 s more makes
    // 5.1 s and the run chooses again.
    seconds(4.f);
    toggle->activate(); // a later press holds the choice for 5 s more
    seconds(4.f);
    EXPECT_FALSE(run().mPowerUpAutoChange);
    seconds(1.1f);
    EXPECT_TRUE(run().mPowerUpAutoChange);
}

TEST_F(PowerUpBarTest, ABoostTakesOneItemAndRunsItsCourse)
{
    press(ePowerUpBoost);
    EXPECT_EQ(stock(eItemBoost), 4) << "exactly one";
    EXPECT_EQ(counter(ePowerUpBoost), "4");
    EXPECT_TRUE(cow().isBoosting());
    EXPECT_TRUE(cow().isSmashing());
    // 480 is 1.5 times the normal 320 that the end of the test expects back.
    EXPECT_FLOAT_EQ(run().mGameSpeed, 480.f);
    EXPECT_EQ(iconOpacity(ePowerUpBoost), 50);
    EXPECT_EQ(effectsPlayed("boost.ogg"), 1u);
    press(ePowerUpBoost);
    EXPECT_EQ(stock(eItemBoost), 4) << "no second boost while one runs";

    seconds(4.f);
    EXPECT_NEAR(ring(ePowerUpBoost)->getPercentage(), 50.f, 2.f) << "the ring runs over 5 + 3 s";
    // 4 s and 4.2 s make 8.2 s, just past the 8 s the ring covers, so boost, smashing, speed and
    // icon must be back to normal.
    seconds(4.2f);
    EXPECT_FALSE(cow().isBoosting());
    EXPECT_FALSE(cow().isSmashing());
    EXPECT_FLOAT_EQ(run().mGameSpeed, 320.f);
    EXPECT_EQ(iconOpacity(ePowerUpBoost), 255);
}

TEST_F(PowerUpBarTest, UpgradeLevelsLengthenTheBoost)
{
    // Ten levels bring the 5 s to 25 s, 2 s a level on average. With the same 3 s after it the
    // whole boost lasts 28 s, and the two waits, 24.5 s and 3.8 s, reach 28.3 s.
    setStock(eItemBoostUpgrade, 10);
    press(ePowerUpBoost);
    seconds(24.5f);
    EXPECT_TRUE(cow().isBoosting()) << "25 s at level 10";
    EXPECT_FLOAT_EQ(run().mGameSpeed, 480.f);
    seconds(3.8f);
    EXPECT_FALSE(cow().isBoosting());
}

// Out of stock, a press takes nothing and offers the store; a replay without a press does
// nothing at all.
TEST_F(PowerUpBarTest, OutOfStockTakesNoneAndOffersTheStore)
{
    setStock(eItemMagnet, 0);
    run().setCurrentPowerUp(ePowerUpMagnet);
    press(ePowerUpMagnet);
    EXPECT_EQ(stock(eItemMagnet), 0);
    EXPECT_FALSE(run().hasMagnet());
    EXPECT_TRUE(run().mPausedAll) << "the offer holds the run";
    // mPendingPowerUp remembers what was asked for while the offer is open, because
    // resumeIfPausedAll replays it; once the offer is closed it must be back to none.
    EXPECT_EQ(run().mPendingPowerUp, ePowerUpMagnet);
    ASSERT_NE(GameDialog::sGameDialog, nullptr);
    EXPECT_NE(GameDialog::sGameDialog->getParent(), nullptr) << "on the HUD";
    const float cowY = cow().getY();
    const float distance = static_cast<float>(run().getTotalDistance());
    seconds(0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(run().getTotalDistance()), distance) << "paused";
    EXPECT_FLOAT_EQ(cow().getY(), cowY);

    // Closed without buying: the run goes on, nothing taken.
    GameDialog::sGameDialog->menuDismissCallBack(nullptr);
    seconds(0.5f);
    EXPECT_FALSE(run().mPausedAll);
    EXPECT_EQ(run().mPendingPowerUp, ePowerUpNone);
    EXPECT_GT(static_cast<float>(run().getTotalDistance()), distance);
    EXPECT_EQ(stock(eItemMagnet), 0);

    run().menuMagnetCallback(nullptr);
    EXPECT_FALSE(run().mPausedAll) << "a replay without a press offers nothing";
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
}

TEST_F(PowerUpBarTest, TheShieldAbsorbsWhatItRunsIntoForItsTimeOnly)
{
    press(ePowerUpShield);
    EXPECT_EQ(stock(eItemShield), 4);
    EXPECT_TRUE(run().isShieldActive());
    press(ePowerUpShield);
    EXPECT_EQ(stock(eItemShield), 4) << "one at a time";
    Block* crate = block(ePhysicsObjectObstacle, 700.f, 125.f, 100.f, 100.f);
    seconds(2.f);
    EXPECT_GE(crate->hits, 1);
    EXPECT_FALSE(cow().isDead());
    seconds(3.2f);
    EXPECT_FALSE(run().isShieldActive());
    EXPECT_EQ(iconOpacity(ePowerUpShield), 255);
    // The items layer has scrolled left by now, so its offset is taken off to put the new block at
    // 700 in the view. With the layer at -1600 the block goes to 2300, and 2300 - 1600 is 700.
    block(ePhysicsObjectObstacle, 700.f - run().getItemsLayer()->getPositionX(), 125.f, 100.f, 100.f);
    seconds(2.f);
    EXPECT_TRUE(cow().isDead()) << "unprotected again";
}

TEST_F(PowerUpBarTest, TheBullRideSpeedsTheRunUpAndEndsOnTime)
{
    press(ePowerUpBoost);
    press(ePowerUpBull);
    EXPECT_EQ(stock(eItemBull), 4);
    EXPECT_FALSE(cow().isBoosting()) << "the boost ended first";
    EXPECT_TRUE(cow().isInBullMode());
    // 544 is 1.7 times 320, so the ride sets its own speed and does not add to the boost's 480.
    EXPECT_FLOAT_EQ(run().mGameSpeed, 544.f);
    seconds(21.f);
    EXPECT_EQ(run().count("endBull"), 0u);
    seconds(0.3f);
    EXPECT_EQ(run().count("endBull"), 1u) << "1.1 s coming in and 20 s carrying";
    seconds(3.1f);
    EXPECT_NEAR(run().mGameSpeed, 320.f, 0.5f);
}

TEST_F(PowerUpBarTest, TheBombBreaksTheObstaclesAheadAndLeavesAClearStretch)
{
    Block* crate = block(ePhysicsObjectObstacle, 1100.f, 125.f, 100.f, 100.f);
    Block* cage = block(ePhysicsObjectCage, 900.f, 125.f, 100.f, 100.f);
    Block* coin = block(ePhysicsObjectCoin, 800.f, 200.f, 40.f, 40.f);
    Block* gift = block(ePhysicsObjectGift, 850.f, 200.f, 40.f, 40.f);
    const float column = run().mNextColumnX;
    const float special = run().mNextSpecialX;
    press(ePowerUpBomb);
    EXPECT_EQ(stock(eItemBomb), 4);
    EXPECT_EQ(crate->hits, 1);
    EXPECT_EQ(cage->hits, 1);
    EXPECT_EQ(coin->hits, 0);
    EXPECT_EQ(gift->hits, 0);
    EXPECT_FLOAT_EQ(run().mNextColumnX, column + 200.f);
    EXPECT_FLOAT_EQ(run().mNextSpecialX, special + 200.f);
    EXPECT_TRUE(run().isBombing());
    press(ePowerUpBomb);
    EXPECT_EQ(stock(eItemBomb), 4);
    // 200 x 0.7 / 320 is 0.4375 s, so half a second is just past the end of the bombing.
    seconds(0.5f);
    EXPECT_FALSE(run().isBombing()) << "200 x 0.7 / 320 s";
}

TEST_F(PowerUpBarTest, TheMagnetRunsFiveSecondsAtLevelZeroAndThirtyFiveAtTen)
{
    press(ePowerUpMagnet);
    EXPECT_TRUE(run().hasMagnet());
    seconds(5.1f);
    EXPECT_FALSE(run().hasMagnet());
    // The first magnet has ended before the level changes, so the second press starts a fresh
    // effect. 35 s against 5 s is 3 s more a level on average.
    setStock(eItemMagnetUpgrade, 10);
    press(ePowerUpMagnet);
    seconds(34.8f);
    EXPECT_TRUE(run().hasMagnet());
    seconds(0.3f);
    EXPECT_FALSE(run().hasMagnet());
}

TEST_F(PowerUpBarTest, TheUdderPowerSquirtsAndItsIconIsDimmedUntilTheMilkHasGone)
{
    press(ePowerUpNipples);
    EXPECT_EQ(stock(eItemNipples), 4);
    EXPECT_TRUE(cow().isSquirting());
    EXPECT_EQ(iconOpacity(ePowerUpNipples), 50);
    press(ePowerUpNipples);
    EXPECT_EQ(stock(eItemNipples), 4);
    EXPECT_TRUE(stepUntil([&] { return !cow().isSquirting(); }, 6.f)) << "when the milk has gone";
    EXPECT_EQ(iconOpacity(ePowerUpNipples), 255);
}

TEST_F(PowerUpBarTest, TheFarmerComingPutsTheUdderPowerForwardWhileTheRunChooses)
{
    run().enemyIsComming();
    EXPECT_EQ(run().getCurrentPowerUp(), ePowerUpNipples);
    run().enemyIsBackingOff();
    EXPECT_NE(run().getCurrentPowerUp(), ePowerUpNipples) << "the run's own choice never shows it";
    // Clearing the flag by hand puts the run in the state a toggle press leaves, where
    // enemyIsComming may not change the button.
    run().mPowerUpAutoChange = false;
    run().setCurrentPowerUp(ePowerUpBomb);
    run().enemyIsComming();
    EXPECT_EQ(run().getCurrentPowerUp(), ePowerUpBomb) << "the player's choice holds";
}

TEST_F(PowerUpBarTest, AGiftGivesOneItemOfAPrizeAfterAMoment)
{
    // The lambda captures nothing and can still call stock() because that is a static member. The
    // sum over eight items is compared since the test does not name the prize: 7 x 5 + 0 is 35
    // before the gift and 36 after it.
    auto total = [] {
        int n = 0;
        for (VirtualGoodItem item : {eItemBoost, eItemNipples, eItemBomb, eItemMagnet, eItemShield, eItemBull,
                                     eItemAntibiotics, eItemSaveMe})
            n += stock(item);
        return n;
    };
    setStock(eItemBull, 0);
    const int before = total();
    run().tookGift();
    seconds(0.2f);
    EXPECT_EQ(total(), before);
    seconds(0.2f);
    EXPECT_EQ(total(), before + 1);
    EXPECT_EQ(effectsPlayed("fly.ogg"), 1u);
}

// ---------------------------------------------------------------- desktop keys

TEST_F(PowerUpBarTest, KeysPressTheShownButtonTheToggleAndTheUdderPower)
{
    struct Key {
        int code;
        const char* name;
    };
    // E or X uses the power-up shown.
    for (const Key& use : {Key{engine::eKeyE, "E"}, Key{engine::eKeyGamepadX, "X"}}) {
        // Both keys start from the same state: five in stock and no magnet running, since a
        // running effect would refuse the press. The automatic choice is switched off after
        // endMagnet, which may choose another button, and only then is the magnet put up.
        setStock(eItemMagnet, 5);
        run().endMagnet();
        run().mPowerUpAutoChange = false;
        run().setCurrentPowerUp(ePowerUpMagnet);
        run().keyPressed(use.code);
        EXPECT_TRUE(run().hasMagnet()) << use.name;
        EXPECT_EQ(stock(eItemMagnet), 4) << use.name;
    }
    // Q or Y is the toggle.
    run().setCurrentPowerUp(ePowerUpBoost);
    run().keyPressed(engine::eKeyQ);
    EXPECT_EQ(run().getCurrentPowerUp(), ePowerUpNipples);
    run().keyPressed(engine::eKeyGamepadY);
    EXPECT_EQ(run().getCurrentPowerUp(), ePowerUpBomb);

    // F or the right shoulder squirts only while the udder power is shown.
    run().keyPressed(engine::eKeyF);
    EXPECT_FALSE(cow().isSquirting());
    EXPECT_EQ(stock(eItemBomb), 5) << "F is not the bomb's key";
    run().setCurrentPowerUp(ePowerUpNipples);
    run().keyPressed(engine::eKeyGamepadRightShoulder);
    EXPECT_TRUE(cow().isSquirting());
    EXPECT_EQ(stock(eItemNipples), 4);
}

TEST_F(PowerUpBarTest, KeysDoNothingWhileTheRunIsHeldByAnOffer)
{
    setStock(eItemBull, 0);
    run().setCurrentPowerUp(ePowerUpBull);
    press(ePowerUpBull); // out of stock: the store offer holds the run
    ASSERT_TRUE(run().mPausedAll);
    // Stock is put back so that an empty store cannot be why the key does nothing; the held run is
    // left as the reason.
    setStock(eItemBull, 3);
    run().keyPressed(engine::eKeyE);
    EXPECT_FALSE(cow().isInBullMode());
    EXPECT_EQ(stock(eItemBull), 3);
}
