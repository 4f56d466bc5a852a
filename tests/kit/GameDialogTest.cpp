/*
 * Exercises a dialog on a live scene: how it sizes itself, halts what lies beneath it, claims
 * touches and keys, and reports yes or no when it closes. A Screen layer is both its parent and
 * the target of its selectors: events logs what reaches that layer, while a moving node and a
 * timer show whether the scene beneath still runs. Tests build a dialog, show it, let time pass
 * and then read the log. Order matters here: a dialog is retained before it closes if its state is
 * read afterwards, and an idle one calls its selector only after its zoom out.
 */
#include "Classes/kit/GameDialog.h"

#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/OpacityNode.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/core/KeyCode.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/MenuNavigator.h"
#include "engine/scene/Sprite.h"
#include "tests/kit/PopUpTestSupport.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// A screen with a moving node, a ticking timer and a button of its own; its back key closes
// the dialog on screen first.
class Screen : public Layer {
public:
    static Screen* create()
    {
        Screen* screen = createAutoreleased<Screen>();
        // The result can be dropped because init() has a single path, which returns true.
        screen->init();
        return screen;
    }
    bool init()
    {
        Layer::init();
        mover = Node::create();
        // The node gains 100 units a second without end, so half a second adds about 50; the tests
        // ask for more than 40 to leave room for frame steps.
        mover->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(100.f, 0.f))));
        // The timer hangs on the child, not on the screen itself, so a pause has to reach the
        // nodes below the screen to stop it.
        mover->schedule([this](float) { ++ticks; }, "tick");
        addChild(mover);
        button = GameMenuItem::create(Sprite::createWithSpriteFrameName("ok_btn.png"),
                                      [this](Ref*) { events.push_back("screen button"); });
        button->setPosition(Vec2(100.f, 60.f));
        MenuFixed* menu = MenuFixed::create(button, nullptr);
        // With the menu at the origin, the button's position (100, 60) is also its place in the
        // screen's own coordinates.
        menu->setPosition(Vec2(0.f, 0.f));
        // This menu must answer to keys too, or the modal test could not show that a dialog draws
        // them away from it.
        menu->setKeyboardNavigation(true);
        addChild(menu);
        setKeypadEnabled(true);
        return true;
    }
    void keyBackClicked() override
    {
        // dismissShownDialog() returns false when there was no dialog to close, and only then does
        // the screen log the key as its own.
        if (!GameDialog::dismissShownDialog()) events.push_back("screen back");
    }
    // The entry is logged before the sender is checked, so a wrong sender fails that check without
    // also upsetting the comparisons of events.
    void yes(Ref* sender)
    {
        events.push_back("yes");
        EXPECT_NE(dynamic_cast<GameDialog*>(sender), nullptr) << "the dialog is the sender";
    }
    void no(Ref*) { events.push_back("no"); }

    // Plain pointers without a hold of their own: the node tree below this layer keeps both nodes
    // alive.
    Node* mover = nullptr;
    GameMenuItem* button = nullptr;
    int ticks = 0;
    std::vector<std::string> events;
};

class GameDialogTest : public popuptest::PopUpTest {
protected:
    void SetUp() override
    {
        PopUpTest::SetUp();
        // A skip in the base SetUp() returns from that function only, so it has to be asked for
        // again before the scene is used.
        if (IsSkipped()) return;
        mScreen = Screen::create();
        scene()->addChild(mScreen);
    }

    GameDialog* textDialog(const char* yes, const char* no, bool pauses = true, bool close = false)
    {
        // The closing -1 sets no display time, so the dialog stays until something closes it; the
        // mission test passes 3.5 there instead.
        return GameDialog::create("Title", "Quit this run?", mScreen, yes, &Screen::yes, no, &Screen::no,
                                  pauses, close, -1.f);
    }
    GameDialog* show(GameDialog* dialog)
    {
        // ASSERT_NE would not compile here, since it returns without a value and this method has
        // to return the dialog.
        EXPECT_NE(dialog, nullptr);
        // Order 100 puts the dialog above the screen's mover and menu, which were added without an
        // order.
        mScreen->addChild(dialog, 100);
        return dialog;
    }
    // Follows the order of the children: with two buttons, index 0 is yes and index 1 is no. A
    // dialog without a button menu gives an empty list.
    static std::vector<GameMenuItem*> buttons(GameDialog* dialog)
    {
        std::vector<GameMenuItem*> found;
        if (!dialog->getButtons()) return found;
        for (Node* child : dialog->getButtons()->getChildren())
            if (auto* item = dynamic_cast<GameMenuItem*>(child)) found.push_back(item);
        return found;
    }
    // The mover's x and the timer's ticks, after some time.
    std::pair<float, int> progressOver(float seconds)
    {
        // Both values are differences against the start, so the method works at any point of a
        // test; a paused screen gives 0 and 0.
        const float x = mScreen->mover->getPositionX();
        const int ticks = mScreen->ticks;
        advance(seconds);
        return {mScreen->mover->getPositionX() - x, mScreen->ticks - ticks};
    }
    bool screenButtonTakesTouches()
    {
        // The menu is what registers with the dispatcher, not the button, so the button's parent
        // is looked up.
        return director().getTouchDispatcher()->containsDelegate(
            static_cast<Menu*>(mScreen->button->getParent()));
    }

    Screen* mScreen = nullptr;
};

TEST_F(GameDialogTest, ATextDialogIsSizedByItsTextWithOneButtonCentredOrTwoAtTheSides)
{
    // The dialog is measured without being added to the scene: its size and button places are
    // settled on creation.
    GameDialog* single = textDialog("ok_btn.png", nullptr);
    // margin is the room below the text: 50 where buttons sit on the bottom edge, 25 where there
    // are none. The room above stays 25.
    const auto expectSized = [](GameDialog* dialog, float margin) {
        const Node* text = nullptr;
        for (Node* child : dialog->getContent()->getChildren())
            if (dynamic_cast<LabelBMFont*>(child)) text = child;
        ASSERT_NE(text, nullptr);
        const Size size = dialog->getContentSize();
        EXPECT_NEAR(size.width, text->getContentSize().width * GameDialog::kTextScale + margin + 25.f, 0.01f);
        EXPECT_NEAR(size.height, text->getContentSize().height * GameDialog::kTextScale + margin + 25.f,
                    0.01f);
        // Puts the text's centre at margin plus half its height. With text 100 high and a margin
        // of 50, the dialog is 175 high and the centre is at (175 + 50 - 25) / 2 = 100, so the
        // text spans 50 to 150 and leaves 25 above.
        EXPECT_NEAR(text->getPositionY(), (size.height + margin - 25.f) / 2.f, 0.01f);
    };
    expectSized(single, 50.f);
    ASSERT_EQ(buttons(single).size(), 1u);
    // A y of 0 places the button on the dialog's bottom edge, not inside it.
    EXPECT_EQ(buttons(single)[0]->getPosition(), Vec2(single->getContentSize().width / 2.f, 0.f));

    GameDialog* both = textDialog("yes_btn.png", "no_btn.png");
    ASSERT_EQ(buttons(both).size(), 2u);
    GameMenuItem* yes = buttons(both)[0];
    GameMenuItem* no = buttons(both)[1];
    // Positions are centres, so half a button's width is taken off or added to reach its outer
    // edge, 10 inside the dialog's side.
    EXPECT_NEAR(yes->getPositionX() - yes->getContentSize().width / 2.f, 10.f, 0.01f);
    EXPECT_NEAR(no->getPositionX() + no->getContentSize().width / 2.f, both->getContentSize().width - 10.f,
                0.01f);
    EXPECT_EQ(yes->getPressScale(), GameDialog::kButtonPressScale);
    // A short question still leaves the two buttons side by side, 10 apart.
    EXPECT_NEAR(no->getPositionX() - yes->getPositionX(),
                (yes->getContentSize().width + no->getContentSize().width) / 2.f + 10.f, 0.01f);

    GameDialog* none = textDialog(nullptr, nullptr, true, false);
    expectSized(none, 25.f);
    EXPECT_TRUE(buttons(none).empty()) << "a loading note has no buttons";
    GameDialog* closable = textDialog(nullptr, nullptr, true, true);
    ASSERT_EQ(buttons(closable).size(), 1u);
    const Size size = closable->getContentSize();
    EXPECT_GT(buttons(closable)[0]->getPositionX(), size.width * 0.9f) << "the close button at the top right";
    EXPECT_GE(buttons(closable)[0]->getPositionY(), size.height - 15.f);
    // These two are built only so that their pictures are looked up; a missing frame would show in
    // the log checked below.
    GameDialog::createMission(mScreen, &Screen::no, "Run 100 meters", false, true, false, -1.f);
    GameDialog::createPowerUp(mScreen, &Screen::no, Sprite::createWithSpriteFrameName("ok_btn.png"), "Magnet",
                              false, true, -1.f);
    EXPECT_FALSE(logs().contains("no sprite for frame"))
        << "every picture the dialogs name is in their atlas";
}

TEST_F(GameDialogTest, APausingDialogStopsTheScreenUntilItsButtonClosesIt)
{
    // Proves that the mover runs before the dialog comes, so that the zeros further down can only
    // mean a pause.
    EXPECT_GT(progressOver(0.5f).first, 40.f);
    GameDialog* dialog = show(textDialog("yes_btn.png", "no_btn.png"));
    dialog->retain(); // read after it is gone from the screen
    EXPECT_EQ(GameDialog::sGameDialog, dialog);
    advance(1.f); // the zoom in is over
    EXPECT_FALSE(dialog->isAnimating());
    const auto paused = progressOver(1.f);
    EXPECT_EQ(paused.first, 0.f) << "actions beneath are paused";
    EXPECT_EQ(paused.second, 0) << "timers beneath are paused";

    tapOn(buttons(dialog)[0]);
    EXPECT_TRUE(mScreen->events.empty()) << "the yes selector waits for the zoom out";
    // 0.3 s outlasts the zoom out, after which the selector has run and the static pointer is
    // cleared.
    advance(0.3f);
    EXPECT_EQ(mScreen->events, (std::vector<std::string>{"yes"}));
    EXPECT_EQ(dialog->getResult(), 1);
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
    const auto resumed = progressOver(0.5f);
    EXPECT_GT(resumed.first, 40.f);
    EXPECT_GT(resumed.second, 20);
    dialog->release();
}

TEST_F(GameDialogTest, TheBackKeyClosesItAsDeclinedAndAtOnceWhileItStillZoomsIn)
{
    GameDialog* dialog = show(textDialog("yes_btn.png", "no_btn.png"));
    dialog->retain();
    advance(1.f);
    pressBack();
    EXPECT_NE(dialog->getParent(), nullptr) << "an idle dialog zooms out first";
    advance(0.3f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Result 2 stands for declined, as 1 does for accepted; the back key counts as no.
    EXPECT_EQ(dialog->getResult(), 2);
    EXPECT_EQ(mScreen->events, (std::vector<std::string>{"no"}));
    EXPECT_GT(progressOver(0.5f).first, 40.f) << "the screen goes on";
    dialog->release();

    mScreen->events.clear();
    GameDialog* zooming = show(textDialog("ok_btn.png", nullptr));
    zooming->retain();
    // A single frame starts the zoom in without finishing it, which is the state this half of the
    // test needs.
    step(1.f / 60.f);
    EXPECT_TRUE(zooming->isAnimating());
    pressBack();
    EXPECT_EQ(zooming->getParent(), nullptr) << "closed at once, without the zoom out";
    // The no selector runs although this dialog was given no picture for a no button: declining
    // does not depend on that button.
    EXPECT_EQ(mScreen->events, (std::vector<std::string>{"no"}));
    EXPECT_GT(progressOver(0.5f).first, 40.f);
    zooming->release();

    pressBack();
    EXPECT_EQ(mScreen->events.back(), "screen back") << "without a dialog the back key is the screen's";
}

TEST_F(GameDialogTest, ASecondDialogClosesTheFirstAsDeclinedAndTheScreenStaysPausedUnderIt)
{
    GameDialog* first = show(textDialog("yes_btn.png", "no_btn.png"));
    first->retain();
    advance(1.f);
    GameDialog* second = show(textDialog("ok_btn.png", nullptr));
    // Showing the second dialog is enough to dismiss the first; this wait covers the first one's
    // zoom out, which now ends beneath the second.
    advance(0.3f);
    EXPECT_EQ(mScreen->events, (std::vector<std::string>{"no"}));
    EXPECT_EQ(first->getResult(), 2);
    first->release();
    EXPECT_EQ(GameDialog::sGameDialog, second);
    EXPECT_EQ(progressOver(0.5f).first, 0.f) << "still paused under the second";
    EXPECT_FALSE(screenButtonTakesTouches()) << "the first one's leaving does not give the touches back";
    // The log must stay as it was: a tap on the screen's button has no effect while the second
    // dialog is up.
    tapOn(mScreen->button);
    EXPECT_EQ(mScreen->events, (std::vector<std::string>{"no"}));

    advance(1.f);
    tapOn(buttons(second)[0]);
    advance(0.3f);
    EXPECT_EQ(mScreen->events, (std::vector<std::string>{"no", "yes"}));
    // Only the last dialog's closing resumes the screen and returns its touches.
    EXPECT_GT(progressOver(0.5f).first, 40.f);
    EXPECT_TRUE(screenButtonTakesTouches());
}

TEST_F(GameDialogTest, AModalDialogTakesTheScreensTouchesAndKeysAndGivesThemBack)
{
    // Shows that the button works at first, so that its later silence is the dialog's doing.
    tapOn(mScreen->button);
    ASSERT_EQ(mScreen->events, (std::vector<std::string>{"screen button"}));
    mScreen->events.clear();

    GameDialog* dialog = show(textDialog("yes_btn.png", "no_btn.png"));
    advance(1.f);
    tapOn(mScreen->button);
    tap(700.f, 400.f); // anywhere else: taken by the dialog
    EXPECT_TRUE(mScreen->events.empty());
    ASSERT_NE(dialog->getBackdrop(), nullptr);
    EXPECT_EQ(dialog->getBackdrop()->getOpacity(), 150);

    // The keys reach the dialog's buttons only.
    keyPress(eKeyDown);
    // The cast gives null both for no focus and for a focus on something else, so the next check
    // covers both.
    auto* focused = dynamic_cast<GameMenuItem*>(MenuNavigator::getInstance()->getFocused());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->getParent(), dialog->getButtons());
    // Right moves the focus from yes to no and Enter presses it, hence the single "no" in the log.
    keyPress(eKeyRight);
    keyPress(eKeyEnter);
    advance(0.3f);
    EXPECT_EQ(mScreen->events, (std::vector<std::string>{"no"}));

    tapOn(mScreen->button);
    EXPECT_EQ(mScreen->events.back(), "screen button") << "the screen's touches are back";
}

TEST_F(GameDialogTest, AHandlerGoneWhileTheDialogShowedIsNotRegisteredAgain)
{
    struct Catcher : Layer {
        bool onTouchBegan(Touch*) override { return true; }
    };
    auto* catcher = createAutoreleased<Catcher>();
    catcher->init();
    catcher->setTouchMode(eTouchesOneByOne);
    catcher->setTouchEnabled(true);
    scene()->addChild(catcher);
    auto* loose = createAutoreleased<Catcher>(); // a handler no layer manages, held only by the dispatcher
    loose->init();
    director().getTouchDispatcher()->addTargetedDelegate(loose, 5, false);
    mScreen->addChild(loose);

    GameDialog* dialog = show(textDialog("ok_btn.png", nullptr));
    advance(1.f);
    // The catcher is a sibling of the screen, not below it, yet it loses its touches too: the
    // dialog takes them from the whole dispatcher.
    EXPECT_FALSE(director().getTouchDispatcher()->containsDelegate(catcher));
    // The handler leaves the tree while the dialog is up, so there is nothing to hand its touches
    // back to when the dialog closes.
    mScreen->removeChild(loose, true);
    dialog->dismissDialog();
    advance(0.3f);
    EXPECT_TRUE(director().getTouchDispatcher()->containsDelegate(catcher));
    // The logged message is the visible sign that the missing handler was noticed and passed over,
    // while the catcher was registered again.
    EXPECT_TRUE(logs().contains("Touches were deleted..."));
}

TEST_F(GameDialogTest, ANonModalMissionDialogClosesItselfAndLeavesTheScreenWorking)
{
    GameDialog* dialog =
        GameDialog::createMission(mScreen, &Screen::no, "Run 100 meters", false, true, false, 3.5f);
    ASSERT_NE(dialog, nullptr);
    dialog->retain();
    show(dialog);
    EXPECT_EQ(dialog->getBackdrop(), nullptr) << "no snapshot behind a dialog that is not modal";
    // The window's top edge, y = 480, is converted into the screen's space because the dialog's
    // position is given in that space.
    const float top = mScreen->convertToNodeSpace(Vec2(0.f, 480.f)).y;
    EXPECT_NEAR(dialog->getPositionY() + dialog->getContentSize().height / 2.f, top, 0.01f) << "at the top";
    advance(1.f);
    tapOn(mScreen->button);
    EXPECT_EQ(mScreen->events, (std::vector<std::string>{"screen button"}));
    EXPECT_GT(progressOver(1.f).first, 80.f) << "not paused";
    keyPress(eKeyDown);
    EXPECT_NE(dynamic_cast<GameMenuItem*>(MenuNavigator::getInstance()->getFocused())->getParent(),
              dialog->getButtons())
        << "the keys stay the screen's";
    // Brings the time since showing to 1 + 1 + 1.8 = 3.8 s, past the 3.5 s given above.
    advance(1.8f);
    EXPECT_EQ(dialog->getParent(), nullptr) << "closed (and zoomed out) 3.5 s after it was shown";
    EXPECT_EQ(mScreen->events.back(), "no");
    dialog->release();
}

TEST_F(GameDialogTest, APowerUpDialogShowsItsIconOnAFaintTurningShine)
{
    Sprite* icon = Sprite::createWithSpriteFrameName("ok_btn.png");
    GameDialog* dialog = GameDialog::createPowerUp(mScreen, &Screen::no, icon, "Magnet!", false, false, -1.f);
    ASSERT_NE(dialog, nullptr);
    show(dialog);
    advance(1.f);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(icon->getParent(), dialog->getContent());
    // The icon's upper edge lies 25 below the dialog's: for a dialog 200 high and an icon 40 high,
    // its centre is at 200 - 25 - 20 = 155.
    EXPECT_NEAR(icon->getPositionY(),
                dialog->getContentSize().height - 25.f - icon->getContentSize().height / 2.f, 0.01f);
    Sprite* shine = nullptr;
    // The shine is recognised by its holder, a child that has children but no colour interface.
    // Such a node does not pass on the content's opacity, which keeps the shine at its own 64 of
    // 255.
    for (Node* child : dialog->getContent()->getChildren())
        if (!child->getChildren().empty() && !dynamic_cast<RGBAProtocol*>(child))
            shine = dynamic_cast<Sprite*>(child->getChildren()[0]);
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(shine->getOpacity(), 64) << "the content's fade in does not reach the shine";
    const float angle = shine->getRotation();
    advance(0.5f);
    EXPECT_NE(shine->getRotation(), angle);
}

} // namespace
