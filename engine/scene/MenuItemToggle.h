#pragma once

#include "engine/scene/MenuItem.h"

#include <vector>

namespace engine {

// A menu item that cycles through sub-items (e.g. "on" and "off" faces): each activation
// shows the next one and then calls the callback, which reads getSelectedIndex().
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(const MenuCallback& callback, const std::vector<MenuItem*>& items);
    template <class T>
    static MenuItemToggle* create(T* target, void (T::*selector)(Ref*), const std::vector<MenuItem*>& items)
    {
        MenuItemToggle* item = create(bindTarget(target, selector), items);
        if (item) item->mTarget = target;
        return item;
    }
    ~MenuItemToggle() override;
    bool initWithItems(const MenuCallback& callback, const std::vector<MenuItem*>& items);

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return mSubItems; }
    // Out-of-range indices are ignored.
    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return mSelectedIndex; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<MenuItem*> mSubItems; // retained
    std::size_t mSelectedIndex = 0;
    MenuItem* mShown = nullptr;
};

} // namespace engine
