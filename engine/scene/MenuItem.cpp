#include "engine/scene/MenuItem.h"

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

Rect MenuItem::rect() const
{
    Vec2 origin = mPosition;
    if (!mIgnoreAnchorPointForPosition) origin -= mAnchorPointInPoints;
    return Rect(origin, mContentSize);
}

} // namespace engine
