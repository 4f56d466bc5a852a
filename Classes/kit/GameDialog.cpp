/*
 * Builds message boxes and reports how they were answered. Each factory stores the target and
 * call-backs, then runs an init that measures the contents first, hands the resulting size to
 * initPopUp and only then fills the content node. A button records a result and starts the
 * closing; popUpClosed later picks the call-back from that result. sGameDialog points at the
 * dialog on screen without owning it, and the base class reaches it through shownOfKind and
 * setShownOfKind.
 */
#include "Classes/kit/GameDialog.h"

#include "Classes/kit/GameMenuItem.h"
#include "Classes/kit/MenuFixed.h"
#include "Classes/kit/OpacityNode.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

GameDialog* GameDialog::sGameDialog = nullptr;

namespace {

constexpr float kButtonInset = 10.f;
constexpr float kCloseInset = 14.f;
constexpr float kShineFadeIn = 0.1f;

engine::LabelBMFont* textLabel(const std::string& text, const char* font, float scale)
{
    // A null label makes the calling init fail, and with it the whole dialog.
    engine::LabelBMFont* label =
        engine::LabelBMFont::create(text, font, 0.f, engine::TextHAlignment::eCenter);
    if (!label) {
        engine::logWarning("GameDialog: no font %s", font);
        return nullptr;
    }
    label->setScale(scale);
    return label;
}

engine::Size scaledSize(const engine::Node* node)
{
    // Call it after setScale: a text 370 wide at kTextScale, 20/37, measures 200 here.
    const engine::Size& size = node->getContentSize();
    return engine::Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

template <class T> T* created(T* dialog, bool initialised)
{
    // The init call is an argument, so it has already run on a dialog that is not yet
    // autoreleased. A failed one can therefore be deleted directly.
    if (!initialised) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

} // namespace

// ---------------------------------------------------------------- creating

GameDialog* GameDialog::create(const std::string& /*title*/, const std::string& text, engine::Ref* target,
                               const char* yesFrame, const engine::MenuCallback& yesSelector,
                               const char* noFrame, const engine::MenuCallback& noSelector, bool pausesScene,
                               bool showsClose, float autoDismissDelay)
{
    auto* dialog = new GameDialog();
    // Not used to make the calls: the call-backs are kept as complete callables, and the target is
    // only there for getTarget().
    dialog->mTarget = target;
    dialog->mYesSelector = yesSelector;
    dialog->mNoSelector = noSelector;
    return created(dialog,
                   dialog->initText(text, yesFrame, noFrame, pausesScene, showsClose, autoDismissDelay));
}

GameDialog* GameDialog::createMission(engine::Ref* target, const engine::MenuCallback& dismissSelector,
                                      const std::string& text, bool pausesScene, bool showsClose, bool modal,
                                      float autoDismissDelay)
{
    auto* dialog = new GameDialog();
    dialog->mTarget = target;
    dialog->mNoSelector = dismissSelector;
    return created(dialog, dialog->initMission(text, pausesScene, showsClose, modal, autoDismissDelay));
}

GameDialog* GameDialog::createPowerUp(engine::Ref* target, const engine::MenuCallback& dismissSelector,
                                      engine::Sprite* icon, const std::string& text, bool pausesScene,
                                      bool showsClose, float autoDismissDelay)
{
    auto* dialog = new GameDialog();
    dialog->mTarget = target;
    dialog->mNoSelector = dismissSelector;
    return created(dialog, dialog->initPowerUp(icon, text, pausesScene, showsClose, autoDismissDelay));
}

bool GameDialog::initText(const std::string& text, const char* yesFrame, const char* noFrame,
                          bool pausesScene, bool showsClose, float autoDismissDelay)
{
    engine::LabelBMFont* label = textLabel(text, "font.fnt", kTextScale);
    if (!label) return false;
    const engine::Size textSize = scaledSize(label);
    // The space below the text, wider when there are buttons on the bottom edge; the top keeps 25.
    const float margin = (yesFrame || noFrame) ? 50.f : 25.f;
    // The faces are made before the box because their widths feed into its size. A null face gives
    // no button.
    engine::Sprite* yesFace = yesFrame ? engine::Sprite::createWithSpriteFrameName(yesFrame) : nullptr;
    engine::Sprite* noFace = noFrame ? engine::Sprite::createWithSpriteFrameName(noFrame) : nullptr;
    // Never so narrow that the two buttons would overlap.
    const float buttonsWidth =
        yesFace && noFace ? scaledSize(yesFace).width + scaledSize(noFace).width + 3.f * kButtonInset : 0.f;
    // With faces 180 and 200 wide the minimum is 410: yes then covers 10 to 190 and no 200 to 400,
    // which leaves the inset of 10 at both ends and between them.
    const engine::Size size(std::max(textSize.width + margin + 25.f, buttonsWidth),
                            textSize.height + margin + 25.f);
    // Comes before any button is added, since addButton asks isModal() for the keyboard setting.
    if (!initPopUp(size, pausesScene, true, autoDismissDelay)) return false;

    addBox(size);
    // Equals margin plus half the text height: a text 60 high with a margin of 50 makes a box 135
    // high, and the label's centre lands at 80.
    label->setPosition(engine::Vec2(size.width / 2.f, (size.height + margin - 25.f) / 2.f));
    getContent()->addChild(label, 1);

    GameMenuItem* yes = addButton(yesFace, &GameDialog::menuYesCallBack);
    GameMenuItem* no = addButton(noFace, &GameDialog::menuNoCallBack);
    // After the answers, so that the keys start on the first answer.
    addCloseButton(showsClose);
    if (yes && no) {
        yes->setPosition(engine::Vec2(kButtonInset + scaledSize(yes).width / 2.f, 0.f));
        no->setPosition(engine::Vec2(size.width - kButtonInset - scaledSize(no).width / 2.f, 0.f));
    } else if (GameMenuItem* single = yes ? yes : no) {
        // A lone answer takes the middle, whichever of the two it is.
        single->setPosition(engine::Vec2(size.width / 2.f, 0.f));
    }
    return true;
}

bool GameDialog::initMission(const std::string& text, bool pausesScene, bool showsClose, bool modal,
                             float autoDismissDelay)
{
    engine::LabelBMFont* label = textLabel(text, "font_green.fnt", kMissionTextScale);
    if (!label) return false;
    engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("missionlogo.png");
    if (logo) logo->setScale(kMissionLogoScale);
    const engine::Size textSize = scaledSize(label);
    // Without the logo its size counts as zero and the box closes up around the text.
    const engine::Size logoSize = logo ? scaledSize(logo) : engine::Size();
    // As wide as the text, or the logo when the text is shorter than it.
    const engine::Size size(std::max(textSize.width, logoSize.width) + 50.f,
                            logoSize.height + 50.f + textSize.height);
    if (!initPopUp(size, pausesScene, modal, autoDismissDelay)) return false;

    addBox(size);
    // The stack grows from the bottom: a text 80 high covers 25 to 105, then a logo 60 high covers
    // 105 to 165, and 25 remain on top in a box 190 high.
    label->setPosition(engine::Vec2(size.width / 2.f, 25.f + textSize.height / 2.f));
    getContent()->addChild(label, 1);
    if (logo) {
        logo->setPosition(engine::Vec2(size.width / 2.f, textSize.height + 25.f + logoSize.height / 2.f));
        getContent()->addChild(logo, 1);
    }
    addCloseButton(showsClose);
    return true;
}

bool GameDialog::initPowerUp(engine::Sprite* icon, const std::string& text, bool pausesScene, bool showsClose,
                             float autoDismissDelay)
{
    engine::LabelBMFont* label = textLabel(text, "font_green.fnt", 1.f);
    if (!label) return false;
    const engine::Size textSize = scaledSize(label);
    const engine::Size iconSize = icon ? scaledSize(icon) : engine::Size();
    const engine::Size size(std::max(iconSize.width, textSize.width) + 50.f,
                            textSize.height + 50.f + iconSize.height);
    // The modal flag is fixed to false, so addButton leaves keyboard navigation off for this kind.
    if (!initPopUp(size, pausesScene, false, autoDismissDelay)) return false;

    addBox(size);
    // Measured from the top edge, this leaves 25 above the icon and puts its lower edge on the top
    // of the text. The shine shares the point.
    const engine::Vec2 iconAt(size.width / 2.f, size.height - 25.f - iconSize.height / 2.f);
    if (engine::Sprite* shine = engine::Sprite::createWithSpriteFrameName("shine_effect.png")) {
        // In a plain holder: the content's fades must not reach it, it keeps its own faint light.
        engine::Node* holder = engine::Node::create();
        holder->setPosition(iconAt);
        // A little larger than the icon, so that its rays stay within the box.
        const float side = std::max(iconSize.width, iconSize.height);
        // The floor of 1 keeps the division below from meeting zero.
        const float shineSide = std::max(shine->getContentSize().width, 1.f);
        // An icon with a longer side of 100 and a shine 256 wide give 130 / 256, about 0.51. The
        // cap of 1 means the shine is never enlarged, and without an icon its scale is left alone.
        if (side > 0.f) shine->setScale(std::min(1.f, 1.3f * side / shineSide));
        shine->setOpacity(0);
        // Two separate actions, so the turning goes on after the short fade has ended at
        // kShineOpacity. Each full turn takes kShineTurn seconds.
        shine->runAction(engine::FadeTo::create(kShineFadeIn, static_cast<std::uint8_t>(kShineOpacity)));
        shine->runAction(engine::RepeatForever::create(engine::RotateBy::create(kShineTurn, 360.f)));
        holder->addChild(shine);
        getContent()->addChild(holder, 1);
    }
    if (icon) {
        icon->setPosition(iconAt);
        getContent()->addChild(icon, 2);
    }
    label->setPosition(engine::Vec2(size.width / 2.f, 25.f + textSize.height / 2.f));
    getContent()->addChild(label, 2);
    addCloseButton(showsClose);
    return true;
}

GameMenuItem* GameDialog::addButton(engine::Sprite* face, void (GameDialog::*handler)(engine::Ref*))
{
    // The caller has to place the returned button; its position is not set here.
    if (!face) return nullptr;
    GameMenuItem* button = GameMenuItem::create(face, this, handler);
    button->setPressScale(kButtonPressScale);
    // The first button creates the menu and later ones join it, so a dialog without buttons has
    // none. At z 3 it lies above the texts and icons.
    if (!mButtons) {
        mButtons = MenuFixed::create();
        mButtons->setPosition(engine::Vec2(0.f, 0.f));
        // Keys reach the buttons of a dialog that takes the screen's touches; one that leaves
        // the screen working leaves it its keys too.
        mButtons->setKeyboardNavigation(isModal());
        getContent()->addChild(mButtons, 3);
    }
    mButtons->addChild(button);
    return button;
}

void GameDialog::addCloseButton(bool showsClose)
{
    if (!showsClose) return;
    if (GameMenuItem* close = addButton(engine::Sprite::createWithSpriteFrameName("exit_btn.png"),
                                        &GameDialog::menuDismissCallBack)) {
        // In a content size of 400 by 200 the button goes to (386, 186), just inside the top-right
        // corner.
        const engine::Size size = getContentSize();
        close->setPosition(engine::Vec2(size.width - kCloseInset, size.height - kCloseInset));
    }
}

// ---------------------------------------------------------------- closing

bool GameDialog::dismissShownDialog()
{
    if (!sGameDialog) return false;
    // No result is recorded here, so popUpClosed takes the no call-back unless the yes button had
    // already set its result.
    sGameDialog->dismissDialog();
    return true;
}

void GameDialog::menuYesCallBack(engine::Ref*)
{
    // Recorded before the closing starts, because popUpClosed reads it to choose the call-back.
    setResult(kResultYes);
    dismissDialogWithAnimation();
}

void GameDialog::menuNoCallBack(engine::Ref*)
{
    setResult(kResultOther);
    dismissDialogWithAnimation();
}

void GameDialog::menuDismissCallBack(engine::Ref*)
{
    // The same result as the no button, so the receiver cannot tell the two apart by it.
    setResult(kResultOther);
    dismissDialogWithAnimation();
}

GameDialog::~GameDialog()
{
    // Only its own entry is cleared: an old dialog may be destroyed after a newer one has taken
    // the place, and that one must stay registered.
    if (sGameDialog == this) sGameDialog = nullptr;
}

PopUpLayer* GameDialog::shownOfKind() const
{
    // One slot shared by all three kinds of box, so they count as one kind to the base class.
    return sGameDialog;
}

void GameDialog::setShownOfKind(PopUpLayer* popUp)
{
    // The cast is unchecked, so popUp must be a GameDialog or null; null empties the slot.
    sGameDialog = static_cast<GameDialog*>(popUp);
}

void GameDialog::popUpClosed()
{
    // Any result but yes goes to the no call-back. Mission and power-up dialogs set only that one,
    // and an empty call-back is skipped.
    const engine::MenuCallback& selector = getResult() == kResultYes ? mYesSelector : mNoSelector;
    if (selector) selector(this);
}
