/*
 * Follows a touch from press to release: onTouchBegan grows the button and notes where the finger
 * started, onTouchMoved gives the press up on a drag, and releasePress shrinks the button and runs
 * the action. Swallowing is switched on at release and off again at the next touch, with
 * mResetSwallow carrying that debt between the two. Keyboard focus reaches the same action without
 * going through the press state. Touches arrive only between onEnter and onExit.
 */
#include "Classes/kit/ScrollLayerButton.h"

#include "Classes/kit/MenuScrollView.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/ScaleTo.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/TouchHandler.h"
#include "engine/scene/MenuNavigator.h"

namespace {
engine::TouchDispatcher& touchDispatcher()
{
    return *engine::Director::getInstance()->getTouchDispatcher();
}
} // namespace

ScrollLayerButton* ScrollLayerButton::createWithFrameName(const std::string& frameName,
                                                          const engine::MenuCallback& action)
{
    return engine::createAutoreleasedWith<ScrollLayerButton>(&ScrollLayerButton::initWithFrameNameAndAction,
                                                             frameName, action);
}

bool ScrollLayerButton::initWithFrameNameAndAction(const std::string& frameName,
                                                   const engine::MenuCallback& action)
{
    if (!initWithSpriteFrameName(frameName)) return false;
    mAction = action;
    return true;
}

void ScrollLayerButton::onEnter()
{
    Sprite::onEnter();
    touchDispatcher().addTargetedDelegate(this, 0, false);
    engine::MenuNavigator::install();
}

void ScrollLayerButton::onExit()
{
    touchDispatcher().removeDelegate(this);
    // Drops a press cut short by leaving the scene, so that a later release finds nothing to
    // activate.
    mPressed = false;
    Sprite::onExit();
}

void ScrollLayerButton::setHandlerSwallows(bool swallows)
{
    if (engine::TouchHandler* handler = touchDispatcher().findHandler(this))
        handler->setSwallowsTouches(swallows);
}

bool ScrollLayerButton::contains(engine::Touch* touch) const
{
    return mParent && boundingBox().containsPoint(mParent->convertTouchToNodeSpace(touch));
}

void ScrollLayerButton::zoomTo(float scale)
{
    // Stops the previous zoom, so that a quick press and release do not leave two actions setting
    // the scale. Other actions running on the button itself end here too.
    stopAllActions();
    runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kZoomDuration, scale)));
}

bool ScrollLayerButton::onTouchBegan(engine::Touch* touch)
{
    // Done before the hit test, so even a touch that misses the button ends the swallowing left by
    // the last release.
    if (mResetSwallow) {
        setHandlerSwallows(false);
        mResetSwallow = false;
    }
    if (!contains(touch)) return false;
    mPressed = true;
    mTouchStart = touch->getLocation();
    zoomTo(mBaseScale * kPressedZoom);
    return true;
}

void ScrollLayerButton::onTouchMoved(engine::Touch* touch)
{
    if (!mPressed) return;
    const engine::Vec2 travel = touch->getLocation() - mTouchStart;
    // Compares squares to avoid a root: a travel of (8, 8) gives 128 against 144 and keeps the
    // press, while (9, 9) gives 162 and counts as a drag.
    const bool dragged = travel.x * travel.x + travel.y * travel.y > kDragSlop * kDragSlop;
    if (!dragged && contains(touch)) return;
    zoomTo(mBaseScale);
    // Later moves and the release return early once this is false, so sliding back onto the button
    // does not press it again.
    mPressed = false;
}

void ScrollLayerButton::releasePress(bool activate)
{
    if (!mPressed) return;
    zoomTo(mBaseScale);
    mPressed = false;
    // A button that was pressed keeps the rest of this touch to itself.
    setHandlerSwallows(true);
    mResetSwallow = true;
    if (!activate || !mAction) return;
    engine::MenuCallback action = mAction; // the action may replace or free this button
    // Holds the button until the action returns, even if the action drops the other references to
    // it.
    retain();
    action(this);
    Sprite::release();
}

void ScrollLayerButton::onTouchEnded(engine::Touch*)
{
    releasePress(true);
}

void ScrollLayerButton::onTouchCancelled(engine::Touch*)
{
    releasePress(true);
}

// Wants every ancestor visible, not just the button, and a live touch registration. A scale of
// zero on the way up makes the transform non-invertible, which also rules the button out.
bool ScrollLayerButton::isFocusReachable() const
{
    for (const engine::Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return mRunning && touchDispatcher().containsDelegate(const_cast<ScrollLayerButton*>(this)) &&
           nodeToWorldTransform().isInvertible();
}

void ScrollLayerButton::pressFromKey()
{
    if (!mAction) return;
    engine::MenuCallback action = mAction;
    retain();
    action(this);
    Sprite::release();
}

void ScrollLayerButton::focusGained()
{
    // Stops at the nearest enclosing list; a list further out is not scrolled.
    for (engine::Node* node = mParent; node; node = node->getParent()) {
        if (auto* list = dynamic_cast<MenuScrollView*>(node)) {
            list->scrollToShow(this);
            return;
        }
    }
}
