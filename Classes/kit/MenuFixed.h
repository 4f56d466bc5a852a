#pragma once

#include "engine/scene/Menu.h"

#include <vector>

// The game's menu: the engine's menu with more forgiving touch handling. A move hands the
// press to whatever item is under the finger now (none, when it is over no item), a release
// activates the item that holds the press, whichever item the touch began on. Like every
// menu it reaches the keyboard and a gamepad once setKeyboardNavigation(true) is called (the
// dialogs and menu screens do; the runner's buttons stay off, its keys are its own).
class MenuFixed : public engine::Menu {
public:
    static MenuFixed* create();
    static MenuFixed* createWithArray(const std::vector<engine::MenuItem*>& items);
    // MenuFixed::create(a, b) or a null-terminated list MenuFixed::create(a, b, nullptr).
    template <class... Items> static MenuFixed* create(engine::MenuItem* first, Items... rest)
    {
        return createWithArray({first, static_cast<engine::MenuItem*>(rest)...});
    }

    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
};
