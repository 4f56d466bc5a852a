/*
 * Keeps the enabled and selected flags of a pressable item and runs its callback. The enabled flag
 * gates activation and keyboard focus, while the selected flag is only recorded here for
 * subclasses to show. A key press goes through the same virtual methods as a tap.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Menu.h"

namespace engine {

MenuItem* MenuItem::create()
{
    return create(MenuCallback());
}

MenuItem* MenuItem::create(const MenuCallback& callback)
{
    return createAutoreleasedWith<MenuItem>(&MenuItem::initWithCallback, callback);
}

bool MenuItem::initWithCallback(const MenuCallback& callback)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    mCallback = callback;
    return true;
}

void MenuItem::setCallback(const MenuCallback& callback)
{
    mCallback = callback;
    // setTarget() stores its target after this call, so only a plain callback ends up without one.
    mTarget = nullptr;
}

void MenuItem::activate()
{
    if (!mEnabled || !mCallback) return;
    // The callback may replace itself or release this item.
    MenuCallback callback = mCallback;
    retain();
    callback(this);
    release();
}

void MenuItem::selected()
{
    mSelected = true;
}

void MenuItem::unselected()
{
    mSelected = false;
}

bool MenuItem::isFocusReachable() const
{
    // The parent itself must be a Menu, so the sub-items of a toggle get no focus of their own.
    auto* menu = dynamic_cast<const Menu*>(mParent);
    if (!menu || !menu->isKeyboardNavigation() || !menu->isTakingInput()) return false;
    if (!mEnabled || !mVisible || mContentSize.width <= 0.f || mContentSize.height <= 0.f) return false;
    // An item scaled to nothing (popping in from scale 0) cannot be pressed yet.
    return nodeToWorldTransform().isInvertible();
}

void MenuItem::pressFromKey()
{
    if (!mEnabled) return;
    retain();
    selected();
    unselected();
    activate();
    release();
}

Rect MenuItem::rect() const
{
    Vec2 origin = mPosition;
    if (!mIgnoreAnchorPointForPosition) origin -= mAnchorPointInPoints;
    return Rect(origin, mContentSize);
}

} // namespace engine
