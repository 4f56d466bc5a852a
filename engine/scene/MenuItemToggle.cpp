/*
 * Shows one sub-item at a time as its only face and moves to the next on activation. Presses and
 * the enabled state are passed on to the sub-items. Menu calls unselected() before activate(), so
 * the pressed face is released before it is swapped out.
 */
#include "engine/scene/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::create(const MenuCallback& callback, const std::vector<MenuItem*>& items)
{
    return createAutoreleasedWith<MenuItemToggle>(&MenuItemToggle::initWithItems, callback, items);
}

MenuItemToggle::~MenuItemToggle()
{
    for (MenuItem* item : mSubItems)
        item->release();
}

bool MenuItemToggle::initWithItems(const MenuCallback& callback, const std::vector<MenuItem*>& items)
{
    if (!initWithCallback(callback)) return false;
    for (MenuItem* item : items)
        addSubItem(item);
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item) return;
    // Sub-items that are not shown have no parent here to keep them alive; the destructor gives
    // this reference back.
    item->retain();
    mSubItems.push_back(item);
    if (mSubItems.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    return mSelectedIndex < mSubItems.size() ? mSubItems[mSelectedIndex] : nullptr;
}

void MenuItemToggle::setSelectedIndex(std::size_t index)
{
    if (index >= mSubItems.size()) return;
    MenuItem* item = mSubItems[index];
    mSelectedIndex = index;
    // The same item may be listed twice: the index still moves, but the face stays in place.
    if (item == mShown) return;
    // Removed without cleanup because it will be shown again.
    if (mShown) removeChild(mShown, false);
    mShown = item;
    addChild(item);
    setContentSize(item->getContentSize());
    item->setPosition(Vec2(mContentSize.width / 2.f, mContentSize.height / 2.f));
}

void MenuItemToggle::activate()
{
    if (!mEnabled) return;
    // Wraps round: with three sub-items, index 2 goes to (2 + 1) % 3 = 0.
    if (!mSubItems.empty()) setSelectedIndex((mSelectedIndex + 1) % mSubItems.size());
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    if (enabled == mEnabled) return;
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : mSubItems)
        item->setEnabled(enabled);
}

} // namespace engine
