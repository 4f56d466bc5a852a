/*
 * Drives a volume slider with simulated touches and records what it reports. The change handler
 * hears each new level during a press or drag, and the release handler hears the final one once
 * the touch is over; both append to lists that the tests compare. The slider sits in a box that
 * can be hidden or faded, and a menu button below it shows which of the two a touch belongs to.
 */
#include "Classes/kit/VolumeSlider.h"

#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/OpacityNode.h"
#include "engine/scene/Sprite.h"
#include "tests/kit/PopUpTestSupport.h"

#include <vector>

using namespace engine;

namespace {

// A slider 230 wide centred on (300, 200): its knob's centre travels from x 200 (0 %) to x 400
// (100 %), and it takes touches from x 185 to 415, y 185 to 215. A button lies below it.
class VolumeSliderTest : public popuptest::PopUpTest {
protected:
    void SetUp() override
    {
        PopUpTest::SetUp();
        // A skip in the base class only leaves the base SetUp, so this one has to stop by itself.
        if (IsSkipped()) return;
        mBox = OpacityNode::create();
        scene()->addChild(mBox);
        // 230 wide leaves 200 for the knob's travel and 15 at each end, so one percent is 2 units.
        mSlider = VolumeSlider::create(230.f);
        ASSERT_NE(mSlider, nullptr);
        mSlider->setPosition(Vec2(300.f, 200.f));
        mSlider->setPercent(70);
        mSlider->setChangeHandler([this](int percent) { mChanges.push_back(percent); });
        mSlider->setReleaseHandler([this](int percent) { mReleases.push_back(percent); });
        mBox->addChild(mSlider);
        mButton = GameMenuItem::create(Sprite::createWithSpriteFrameName("ok_btn.png"),
                                       [this](Ref*) { ++mButtonPresses; });
        mButton->setPosition(Vec2(300.f, 120.f));
        MenuFixed* menu = MenuFixed::create(mButton, nullptr);
        menu->setPosition(Vec2(0.f, 0.f));
        scene()->addChild(menu);
    }

    OpacityNode* mBox = nullptr;
    VolumeSlider* mSlider = nullptr;
    GameMenuItem* mButton = nullptr;
    std::vector<int> mChanges;
    std::vector<int> mReleases;
    int mButtonPresses = 0;
};

TEST_F(VolumeSliderTest, APressSetsTheLevelUnderTheFingerAndOneOffTheSliderIsIgnored)
{
    const struct {
        // The level is (x - 200) / 2, held between 0 and 100: 250 gives 25, while 185 and 415 lie
        // within reach of a touch but past the knob's travel and give 0 and 100.
        float x;
        float y;
        int percent; // -1: the press is not taken
    } cases[] = {
        {200.f, 200.f, 0},   {185.f, 200.f, 0},  {300.f, 200.f, 50}, {250.f, 190.f, 25}, {400.f, 200.f, 100},
        {415.f, 210.f, 100}, {180.f, 200.f, -1}, {420.f, 200.f, -1}, {300.f, 220.f, -1}, {300.f, 180.f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.x << ", " << c.y);
        // Every case starts from 70, which no expected level equals, so a press that is taken
        // always counts as a change.
        mSlider->setPercent(70);
        mChanges.clear();
        mReleases.clear();
        touchBegin(0, c.x, c.y);
        EXPECT_EQ(mSlider->isDragging(), c.percent >= 0);
        touchEnd(0, c.x, c.y);
        if (c.percent < 0) {
            EXPECT_EQ(mSlider->getPercent(), 70);
            EXPECT_TRUE(mChanges.empty());
            EXPECT_TRUE(mReleases.empty());
        } else {
            EXPECT_EQ(mSlider->getPercent(), c.percent);
            EXPECT_EQ(mChanges, std::vector<int>{c.percent});
            EXPECT_EQ(mReleases, std::vector<int>{c.percent});
        }
    }
}

TEST_F(VolumeSliderTest, ADragFollowsTheFingerInWholePercentsAndStopsAtTheEnds)
{
    touchBegin(0, 300.f, 200.f);
    touchMove(0, 350.f, 200.f);
    touchMove(0, 350.8f, 200.f); // less than half a percent on: no change
    touchMove(0, 700.f, 420.f);  // far off the slider, still held
    touchMove(0, 10.f, 20.f);
    EXPECT_TRUE(mReleases.empty()) << "nothing is handed over before the finger lifts";
    touchEnd(0, 262.f, 300.f);
    // 350.8 would be 75.4 and rounds to the 75 already reported, so it adds no entry. Lifting at
    // 262 still moves the level, to 31, before it is handed over.
    EXPECT_EQ(mChanges, (std::vector<int>{50, 75, 100, 0, 31}));
    EXPECT_EQ(mReleases, std::vector<int>{31});
    EXPECT_EQ(mSlider->getPercent(), 31);
    EXPECT_FALSE(mSlider->isDragging());
}

TEST_F(VolumeSliderTest, SettingTheLevelShowsItWithinTheEndsWithoutTellingTheHandlers)
{
    // Levels out of range are pulled to the nearest end, and no handler hears of levels set by
    // code.
    for (const auto& [asked, shown] : {std::pair{-20, 0}, std::pair{40, 40}, std::pair{130, 100}}) {
        mSlider->setPercent(asked);
        EXPECT_EQ(mSlider->getPercent(), shown);
    }
    EXPECT_TRUE(mChanges.empty());
    EXPECT_TRUE(mReleases.empty());
}

// A drag begun on the slider is its own: crossing or ending on a button presses nothing; and a
// touch begun on the button leaves the slider alone, even when it crosses it.
TEST_F(VolumeSliderTest, TouchesBegunOnTheSliderNeverReachAButtonAndTheOtherWayRound)
{
    touchBegin(0, 250.f, 200.f);
    touchMove(0, 300.f, 120.f);
    EXPECT_FALSE(mButton->isSelected());
    touchEnd(0, 300.f, 120.f);
    EXPECT_EQ(mButtonPresses, 0);
    // The drag still followed x while over the button: 300 gives 50.
    EXPECT_EQ(mSlider->getPercent(), 50);

    touchBegin(1, 300.f, 120.f);
    // This point lies on the slider and would give 90 if the slider took it.
    touchMove(1, 380.f, 200.f);
    touchMove(1, 300.f, 120.f);
    touchEnd(1, 300.f, 120.f);
    EXPECT_EQ(mButtonPresses, 1);
    EXPECT_EQ(mSlider->getPercent(), 50);
}

// However the drag ends, the last level is handed over once, and the next press starts afresh.
TEST_F(VolumeSliderTest, ACancelledTouchOrASliderTakenOffMidDragStillHandsOverTheLevel)
{
    // Taking the slider off its box drops the box's reference. This one keeps the slider alive
    // until it is added again, and is given back at the end.
    mSlider->retain();
    for (bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "taken off the stage");
        mReleases.clear();
        touchBegin(0, 300.f, 200.f);
        touchMove(0, 200.f, 200.f);
        if (cancelled) {
            touchCancel(0, 200.f, 200.f);
        } else {
            mSlider->removeFromParentAndCleanup(false);
            // The slider has already handed over 0 when it was taken off. This late lift at 400
            // must neither change the level to 100 nor report a second time.
            touchEnd(0, 400.f, 200.f);
            mBox->addChild(mSlider);
        }
        EXPECT_EQ(mReleases, std::vector<int>{0});
        EXPECT_FALSE(mSlider->isDragging());
        // A press with another touch id is taken only if the slider has let go of the first one.
        touchBegin(1, 400.f, 200.f);
        touchEnd(1, 400.f, 200.f);
        EXPECT_EQ(mSlider->getPercent(), 100) << "the next press is taken";
    }
    mSlider->release();
}

TEST_F(VolumeSliderTest, AHiddenSliderTakesNoPressAndItFadesWithItsBox)
{
    // Hiding the box and not the slider shows that the slider also looks at its parents before it
    // takes a touch.
    mBox->setVisible(false);
    touchBegin(0, 300.f, 200.f);
    touchEnd(0, 300.f, 200.f);
    EXPECT_EQ(mSlider->getPercent(), 70);
    // Fading reaches the parts even while the box is hidden.
    mBox->setOpacity(40);
    for (Node* part : mSlider->getChildren()) {
        auto* rgba = dynamic_cast<RGBAProtocol*>(part);
        // A part without this interface could not fade, and would stay solid while the box around
        // it fades.
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->getDisplayedOpacity(), 40);
    }
}

} // namespace
