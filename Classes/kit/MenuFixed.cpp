#include "Classes/kit/MenuFixed.h"

#include "engine/scene/MenuItem.h"

MenuFixed* MenuFixed::create()
{
    return createWithArray({});
}

MenuFixed* MenuFixed::createWithArray(const std::vector<engine::MenuItem*>& items)
{
    return engine::createAutoreleasedWith<MenuFixed>(&MenuFixed::initWithArray, items);
}

void MenuFixed::onTouchMoved(engine::Touch* touch)
{
    changeSelection(itemForTouch(touch));
}

void MenuFixed::onTouchEnded(engine::Touch*)
{
    engine::MenuItem* item = mSelectedItem;
    mSelectedItem = nullptr;
    mState = engine::MenuState::eWaiting;
    if (!item) return;
    // The call-back may take the item, or this menu, off the screen.
    retain();
    item->retain();
    item->unselected();
    item->activate();
    item->release();
    release();
}

void MenuFixed::onTouchCancelled(engine::Touch*)
{
    engine::MenuItem* item = mSelectedItem;
    mSelectedItem = nullptr;
    mState = engine::MenuState::eWaiting;
    if (item) item->unselected();
}
