#pragma once

#include "engine/scene/LayerRGBA.h"

#include <vector>

namespace engine {

class MenuItem;

// Menus take touches before ordinary layers.
constexpr int kMenuHandlerPriority = -128;
constexpr float kMenuDefaultPadding = 5.f;

enum class MenuState { eWaiting, eTrackingTouch };

// A layer of menu items that takes touches one at a time (a swallowing targeted delegate of
// priority kMenuHandlerPriority). A touch that begins on an enabled, visible item selects it;
// while the finger moves, the item under it becomes the selected one (none when it is over no
// item); when the finger lifts, the selected item is unselected and activated. A cancelled
// touch only unselects. The topmost item (last drawn) wins where items overlap. Items are hit
// in their own space, so their scale and rotation count.
// The menu sits at the window's centre with its anchor ignored, so an item at (0, 0) shows at
// the centre. Its colour and opacity cascade to the items. Subclasses can change the
// hit-testing (itemForTouch) and the touch handlers; the state is theirs to read and set.
// With keyboard navigation on, the items are focusables the arrow keys move between.
class Menu : public LayerRGBA {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    // Menu::create(a, b, c) or a null-terminated list Menu::create(a, b, nullptr).
    template <class... Items> static Menu* create(MenuItem* first, Items... rest)
    {
        return createWithArray({first, static_cast<MenuItem*>(rest)...});
    }
    bool init();
    // Null entries are skipped.
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    void setHandlerPriority(int priority) { setTouchPriority(priority); }
    MenuState getState() const { return mState; }
    MenuItem* getSelectedItem() const { return mSelectedItem; }
    // Whether the arrow keys and a gamepad reach the items (see MenuNavigator); off by default,
    // so that a screen's own keys (the runner's arrows) stay its own.
    void setKeyboardNavigation(bool enabled);
    bool isKeyboardNavigation() const { return mKeyboardNavigation; }
    // The items can be pressed now: the menu is enabled, on screen and takes touches.
    bool isTakingInput() const;

    // Stacks the items (in drawing order, first on top) centred on the menu's origin, with
    // `padding` between the scaled boxes of neighbours.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kMenuDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    // Lines the items up from left to right, centred on the menu's origin.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kMenuDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // ---- touches
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // ---- hierarchy and life cycle
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onEnter() override;
    void onExit() override;

    // ---- colour and opacity (cascading to the items by default)
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }

protected:
    // The enabled, visible item under the touch, topmost first; null when there is none.
    virtual MenuItem* itemForTouch(Touch* touch);
    // Makes `item` (possibly null) the selected item, unselecting the previous one.
    void changeSelection(MenuItem* item);
    // The end of a touch: the selected item (if any) is released and activated, or only
    // released; either way the menu waits for the next touch.
    void activateSelection();
    void dropSelection();
    // True when the menu and all its ancestors are visible.
    bool isShownOnScreen() const;

    MenuState mState = MenuState::eWaiting;
    MenuItem* mSelectedItem = nullptr; // a child; cleared when it is removed
    bool mEnabled = true;
    bool mKeyboardNavigation = false;
};

} // namespace engine
