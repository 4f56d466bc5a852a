#pragma once

#include "engine/scene/Focusable.h"
#include "engine/scene/NodeRGBA.h"

#include <functional>

namespace engine {

// What a menu item calls when it is activated; the sender is the item.
using MenuCallback = std::function<void(Ref* sender)>;

// The tag of the zoom action label items (and the game's buttons) run while pressed.
constexpr int kZoomActionTag = 0x7A00;

// Something a Menu can press: selected while a finger is on it, activated when the finger is
// lifted on it. Activation calls the callback, only while the item is enabled. The callback
// may remove the item from its menu (or drop the last reference to it): the item stays
// alive until the callback returns. A target given with a member function is not retained
// (it usually owns the menu). Colour and opacity cascade to the item's children.
// In a menu with keyboard navigation the item is a focusable: reachable while the menu takes
// touches and the item is enabled and on screen; a key press presses and releases it as a tap.
class MenuItem : public NodeRGBA, public Focusable {
public:
    static MenuItem* create();
    static MenuItem* create(const MenuCallback& callback);
    template <class T> static MenuItem* create(T* target, void (T::*selector)(Ref*))
    {
        MenuItem* item = create(bindTarget(target, selector));
        if (item) item->mTarget = target;
        return item;
    }
    bool initWithCallback(const MenuCallback& callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return mSelected; }
    virtual void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }

    // ---- Focusable
    Node* getFocusNode() override { return this; }
    bool isFocusReachable() const override;
    void pressFromKey() override;

    // The item's box in its parent's space, from position, content size and anchor point
    // (scale and rotation are not applied; menus hit-test in the item's own space).
    Rect rect() const;

    void setCallback(const MenuCallback& callback);
    template <class T> void setTarget(T* target, void (T::*selector)(Ref*))
    {
        setCallback(bindTarget(target, selector));
        mTarget = target;
    }
    // The target of the member-function form (null for a plain callback).
    Ref* getTarget() const { return mTarget; }

    template <class T> static MenuCallback bindTarget(T* target, void (T::*selector)(Ref*))
    {
        if (!target || !selector) return MenuCallback();
        return [target, selector](Ref* sender) { (target->*selector)(sender); };
    }

protected:
    MenuCallback mCallback;
    Ref* mTarget = nullptr;
    bool mSelected = false;
    bool mEnabled = true;
};

} // namespace engine
