/*
 * Lets a press follow the finger from item to item by recomputing the selection on each move.
 * Release activates the current selection, while cancellation drops it without activating.
 */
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
    activateSelection();
}

void MenuFixed::onTouchCancelled(engine::Touch*)
{
    dropSelection();
}
