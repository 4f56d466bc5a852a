#include "Classes/kit/MenuScrollView.h"
#include "Classes/kit/ScrollLayerButton.h"

#include "engine/core/KeyCode.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/MenuNavigator.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/HeadlessDirector.h"

#include <cmath>

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A 300 x 200 list centred at (400, 240): its view spans y 140..340 on screen. Its content is
// 1000 high unless a test sets another.
class MenuScrollViewTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        mView = MenuScrollView::create(Size(300.f, 200.f));
        mView->setPosition(Vec2(400.f, 240.f));
        mView->setScrollContentSize(Size(300.f, 1000.f));
        scene()->addChild(mView);
    }

    float containerY() const { return mView->getContainer()->getPositionY(); }

    // A drag from y to y + dy on screen in `moves` equal steps, one frame apart.
    void drag(float y, float dy, int moves, bool release = true)
    {
        touchBegin(0, 400.f, y);
        for (int i = 1; i <= moves; ++i) {
            step(kFrame);
            touchMove(0, 400.f, y + dy * static_cast<float>(i) / static_cast<float>(moves));
        }
        if (release) touchEnd(0, 400.f, y + dy);
    }

    MenuScrollView* mView = nullptr;
};

TEST_F(MenuScrollViewTest, TheContentStartsWithItsTopAtTheTopAndNeverIsShorterThanTheView)
{
    EXPECT_EQ(containerY(), 200.f);
    mView->setScrollContentSize(Size(300.f, 50.f));
    EXPECT_EQ(mView->getScrollContentSize(), Size(300.f, 200.f));
    // Content no longer than the view moves only within the over-scroll margin.
    drag(200.f, 150.f, 3, false);
    EXPECT_EQ(containerY(), 280.f);
    touchEnd(0, 400.f, 350.f);
    advance(3.f);
    EXPECT_NEAR(containerY(), 200.f, 0.01f);
}

TEST_F(MenuScrollViewTest, DraggingPastTheTopStopsEightyUnitsBeyondAndSpringsBack)
{
    drag(300.f, -100.f, 5, false);
    EXPECT_EQ(containerY(), 120.f);
    touchEnd(0, 400.f, 200.f);
    advance(3.f);
    EXPECT_NEAR(containerY(), 200.f, 0.01f);
}

TEST_F(MenuScrollViewTest, AFlingKeepsTheSpeedOfTheLastMovesUpTo1200AndSlowsToAStop)
{
    const struct {
        const char* what;
        float dy;
        int moves;
        float velocity;
    } cases[] = {
        {"600 units/s", 30.f, 3, 600.f},
        {"a flick faster than 1200 units/s flings at 1200", 150.f, 3, 1200.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mView->moveScrollToPosition(1000.f - 200.f); // top of the content at the top
        advance(2.f);
        drag(160.f, c.dy, c.moves);
        EXPECT_NEAR(mView->getVelocity(), c.velocity, 1.f);
        EXPECT_FALSE(mView->isTouching());
    }
    // 1200 units/s, slowing by 1500 units/s each second: stops after 0.8 s, 480 units on.
    const float start = containerY();
    advance(0.5f);
    EXPECT_GT(mView->getVelocity(), 0.f);
    advance(0.35f);
    EXPECT_EQ(mView->getVelocity(), 0.f);
    EXPECT_NEAR(containerY() - start, 480.f, 25.f);
}

TEST_F(MenuScrollViewTest, AReleaseWithoutTimeBetweenItsSamplesDoesNotFling)
{
    touchBegin(0, 400.f, 200.f);
    touchEnd(0, 400.f, 200.f);
    EXPECT_EQ(mView->getVelocity(), 0.f);
    step(kFrame, 10);
    EXPECT_EQ(containerY(), 200.f);

    // A move back against the fling's direction ends the speed measurement there.
    drag(200.f, 60.f, 2, false);
    step(kFrame);
    touchMove(0, 400.f, 250.f);
    touchEnd(0, 400.f, 250.f);
    EXPECT_LT(mView->getVelocity(), 0.f);
}

TEST_F(MenuScrollViewTest, AFlingStopsAtTheEndsAndSettlesBackInside)
{
    drag(160.f, 150.f, 3); // 1200 units/s towards the bottom of the content
    advance(3.f);
    EXPECT_LE(containerY(), 1000.f + 0.01f);
    mView->moveScrollToPosition(-500.f); // asks beyond the bottom: 80 over, then back
    EXPECT_EQ(mView->getContainer()->numberOfRunningActions(), 1u);
}

// ---------------------------------------------------------------- buttons in the list

class ScrollLayerButtonTest : public MenuScrollViewTest {
protected:
    void SetUp() override
    {
        MenuScrollViewTest::SetUp();
        Texture2D* texture = new Texture2D();
        ASSERT_TRUE(texture->initEmpty(128, 64));
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::createWithTexture(texture, Rect(0.f, 0.f, 120.f, 60.f)), "row_btn.png");
        texture->release();
        mButton = ScrollLayerButton::createWithFrameName("row_btn.png", [this](Ref* sender) {
            ++mPresses;
            EXPECT_EQ(sender, mButton);
        });
        ASSERT_NE(mButton, nullptr);
        // In the content's top row: on screen at (400, 290), 120 x 60.
        mButton->setPosition(Vec2(150.f, 950.f));
        mView->addChild(mButton);
    }

    ScrollLayerButton* mButton = nullptr;
    int mPresses = 0;
};

TEST_F(ScrollLayerButtonTest, ATapPressesAndADragOfTheListDoesNot)
{
    tap(400.f, 290.f);
    EXPECT_EQ(mPresses, 1);

    // The content moves along with the finger, so the finger stays on the button: the
    // distance it travelled tells the drag.
    drag(290.f, 40.f, 4);
    EXPECT_EQ(mPresses, 1);
    EXPECT_GT(containerY(), 220.f) << "the list moved";
    advance(3.f);

    const Vec2 at = mButton->convertToWorldSpace(Vec2(60.f, 30.f));
    touchBegin(0, at.x, at.y);
    EXPECT_TRUE(mButton->isPressed());
    touchMove(0, at.x + 4.f, at.y + 3.f); // a shaky tap is still a tap
    touchEnd(0, at.x + 4.f, at.y + 3.f);
    EXPECT_EQ(mPresses, 2);
}

TEST_F(ScrollLayerButtonTest, PressedDraggedOutAndReleasedDoesNotCallButACancelledPressDoes)
{
    touchBegin(0, 400.f, 290.f);
    touchMove(0, 600.f, 290.f);
    EXPECT_FALSE(mButton->isPressed());
    touchEnd(0, 600.f, 290.f);
    EXPECT_EQ(mPresses, 0);

    touchBegin(0, 400.f, 290.f);
    touchCancel(0, 400.f, 290.f);
    EXPECT_EQ(mPresses, 1);

    tap(100.f, 100.f); // outside the button
    EXPECT_EQ(mPresses, 1);
    EXPECT_FALSE(mButton->isPressed());
}

TEST_F(ScrollLayerButtonTest, AButtonGivenTheFocusScrollsIntoViewAndTheKeysPressIt)
{
    mButton->setPosition(Vec2(150.f, 100.f)); // near the bottom of the content, out of view
    keyPress(engine::eKeyDown);
    EXPECT_EQ(engine::MenuNavigator::getInstance()->getFocused(), mButton);
    advance(0.5f);
    const engine::Rect onScreen = engine::MenuNavigator::screenRectOf(mButton);
    EXPECT_GE(onScreen.getMinY(), 140.f - 0.5f) << "inside the view, which spans y 140..340";
    EXPECT_LE(onScreen.getMaxY(), 340.f + 0.5f);
    keyPress(engine::eKeyEnter);
    EXPECT_EQ(mPresses, 1);
}

} // namespace
