#pragma once

#include "Classes/kit/GameMenuItem.h"
#include "Classes/run/ControlHints.h"

#include <cstdint>
#include <string>

// The buttons of the power-up bar: game buttons (a face that grows while pressed), optionally
// resting half transparent, with the desktop key that presses it written small beside it.
class PowerUpButton {
public:
    template <class T>
    static engine::MenuItem* create(engine::Node* face, T* target, void (T::*selector)(engine::Ref*),
                                    std::uint8_t restOpacity = 255)
    {
        GameMenuItem* item = GameMenuItem::create(face, target, selector);
        if (item && restOpacity != 255) item->setRestOpacity(restOpacity);
        return item;
    }

    // The key's name beside the face, following the host's changes: to its right, or to its
    // left for a button at the right edge. Nothing where the host names no keys.
    static void addKeyHint(engine::Node* face, ControlHints::Hint key, bool onTheLeft = false);
};
