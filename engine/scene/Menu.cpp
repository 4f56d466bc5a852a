/*
 * Turns one touch at a time into a press, using two shared fields: the state and the selected
 * item. onTouchBegan() claims a touch only while the menu is waiting, moves repeat the hit test,
 * and the end or cancel of the touch returns the menu to waiting. Leaving the scene mid-touch or
 * removing the pressed item clears the selection as well, because the selected item is held as a
 * plain pointer, not retained.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MenuNavigator.h"

namespace engine {

Menu* Menu::create()
{
    return createAutoreleased<Menu>();
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    return createAutoreleasedWith<Menu>(&Menu::initWithArray, items);
}

bool Menu::init()
{
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init()) return false;
    mOpacityModifyRGB = false;
    mCascadeColorEnabled = true;
    mCascadeOpacityEnabled = true;
    // One-by-one delivery lets onTouchBegan() claim a touch by returning true; swallowing then
    // keeps that touch from delegates behind the menu.
    setTouchMode(eTouchesOneByOne);
    setTouchPriority(kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    const Size& win = Director::getInstance()->getWinSize();
    setPosition(Vec2(win.width / 2.f, win.height / 2.f));
    int z = 0;
    for (MenuItem* item : items) {
        // z grows only for items really added, so {a, null, b} gives a z 0 and b z 1.
        if (item) addChild(item, z++);
    }
    return true;
}

void Menu::setEnabled(bool enabled)
{
    if (enabled == mEnabled) return;
    mEnabled = enabled;
    // A touch in progress keeps belonging to the menu but can no longer press anything.
    if (!enabled) changeSelection(nullptr);
}

void Menu::setKeyboardNavigation(bool enabled)
{
    mKeyboardNavigation = enabled;
    // A menu that is not running yet installs the navigator in onEnter() instead.
    if (enabled && mRunning) MenuNavigator::install();
}

bool Menu::isTakingInput() const
{
    return mEnabled && mRunning && isShownOnScreen() &&
           Director::getInstance()->getTouchDispatcher()->containsDelegate(const_cast<Menu*>(this));
}

// ---------------------------------------------------------------- layout

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    sortAllChildren();
    // Starts one padding short because the loop adds one per child. Two boxes 40 high with padding
    // 5 give -5 + 45 + 45 = 85, so y starts at 42.5 and the centres land at 22.5 and -22.5.
    float height = -padding;
    for (Node* child : mChildren)
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* child : mChildren) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    sortAllChildren();
    // Widths 30 and 50 with padding 10 give 90, so x starts at -45 and the centres land at -30 and
    // 20.
    float width = -padding;
    for (Node* child : mChildren)
        width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.f;
    for (Node* child : mChildren) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

// ---------------------------------------------------------------- touches

bool Menu::isShownOnScreen() const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch)
{
    // The reverse walk below finds the topmost item first only when the children are in drawing
    // order.
    sortAllChildren();
    const Vec2& location = touch->getLocation();
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        // A hidden or disabled item does not block the touch; the search goes on to the items
        // beneath it.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // An item scaled to nothing (popping in from scale 0) covers no point of the screen.
        const AffineTransform toWorld = item->nodeToWorldTransform();
        if (!toWorld.isInvertible()) continue;
        Vec2 local = toWorld.inverted().apply(location);
        const Size& size = item->getContentSize();
        if (local.x >= 0.f && local.y >= 0.f && local.x <= size.width && local.y <= size.height) return item;
    }
    return nullptr;
}

void Menu::changeSelection(MenuItem* item)
{
    if (item == mSelectedItem) return;
    MenuItem* previous = mSelectedItem;
    // Stored before the items are called, so if unselected() changes the selection again, the
    // check below skips an item that is no longer current.
    mSelectedItem = item;
    if (previous) previous->unselected();
    if (item && item == mSelectedItem) item->selected();
}

bool Menu::onTouchBegan(Touch* touch)
{
    // The state test turns away a second finger while one is being tracked.
    if (mState != MenuState::eWaiting || !mEnabled || !isShownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    mState = MenuState::eTrackingTouch;
    changeSelection(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (mState != MenuState::eTrackingTouch || !mEnabled) return;
    changeSelection(itemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch)
{
    if (mState != MenuState::eTrackingTouch) return;
    // The finger may have reached another item (or left all of them) since its last move.
    if (mEnabled) changeSelection(itemForTouch(touch));
    activateSelection();
}

void Menu::onTouchCancelled(Touch*)
{
    if (mState != MenuState::eTrackingTouch) return;
    dropSelection();
}

void Menu::activateSelection()
{
    MenuItem* item = mSelectedItem;
    // Both fields are reset before the callback runs, so it finds the menu ready for another
    // touch.
    mSelectedItem = nullptr;
    mState = MenuState::eWaiting;
    if (!item) return;
    // The callback may remove the item, or this menu, from the scene.
    retain();
    item->retain();
    // Must come before activate(): a callback may disable the item, and MenuItemLabel ignores
    // unselected() while disabled.
    item->unselected();
    item->activate();
    item->release();
    release();
}

void Menu::dropSelection()
{
    MenuItem* item = mSelectedItem;
    mSelectedItem = nullptr;
    mState = MenuState::eWaiting;
    if (item) item->unselected();
}

// ---------------------------------------------------------------- hierarchy

// A pressed item that leaves the menu is released first, so it does not stay pressed.
void Menu::removeChild(Node* child, bool cleanup)
{
    if (child && child == mSelectedItem) changeSelection(nullptr);
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup)
{
    changeSelection(nullptr);
    Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::onEnter()
{
    Layer::onEnter();
    if (mKeyboardNavigation) MenuNavigator::install();
}

void Menu::onExit()
{
    // Otherwise the menu could return to the scene still tracking a touch whose end it never
    // received, and refuse new ones.
    if (mState == MenuState::eTrackingTouch) dropSelection();
    Layer::onExit();
}

} // namespace engine
