#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/KeypadDispatcher.h"

#include <vector>

namespace engine {

class DrawNode;
class Focusable;
class Node;

enum class FocusDirection { eUp, eDown, eLeft, eRight };

// Keyboard and gamepad control of the buttons on screen. The arrow keys (a gamepad's d-pad and
// stick arrive as arrows) move a focus marker between the reachable focusables of the running
// scene, to the nearest one in that direction; Enter, Space and the gamepad's A press the
// focused one; the gamepad's B is the back key. The first key shows the focus on the screen's
// first button (the first item of its first menu) without moving or pressing anything. With no focusable on
// screen every key is left to the screen (the runner keeps its arrows, Space and gamepad buttons).
//
// One navigator serves the director as its keypad's filter; menus with keyboard navigation
// (and other focusables) install it when they come on stage. The marker is a child of the focused node, so it
// moves, scales and goes with it.
class MenuNavigator : public Ref, public KeypadFilter {
public:
    static MenuNavigator* getInstance();
    // Makes the navigator the director's keypad filter unless it already is.
    static void install();

    bool filterKeyPressed(int keyCode) override;

    // The focusables of the running scene a touch could press now, in the order of the scene's
    // tree (parents before children, children in drawing order).
    std::vector<Focusable*> reachableFocusables() const;
    // Null when nothing on screen has the focus.
    Focusable* getFocused() const;
    // False when there was nothing to move to.
    bool moveFocus(FocusDirection direction);
    // Presses the focused button; false (and the focus shown) when none had the focus.
    bool pressFocused();
    void clearFocus();

    // The focusable's box on screen.
    static Rect screenRectOf(Focusable* focusable);

private:
    MenuNavigator();
    ~MenuNavigator() override;
    void setFocus(Focusable* focusable);
    Focusable* defaultFocusable(const std::vector<Focusable*>& candidates) const;

    DrawNode* mMarker = nullptr; // retained
};

} // namespace engine
