#pragma once

namespace engine {

class Node;

// A button the keyboard or a gamepad can reach: the MenuNavigator moves a visible focus between
// the focusables on screen with the arrow keys and presses the focused one. A focusable counts
// only while a touch could press it too: on screen, enabled, and registered for touches (a
// modal dialog takes the touches of the screen beneath away, and with them its focusables).
class Focusable {
public:
    virtual ~Focusable() = default;

    // The node that shows the focus: the marker is drawn around its content box.
    virtual Node* getFocusNode() = 0;
    virtual bool isFocusReachable() const = 0;
    // What a tap does.
    virtual void pressFromKey() = 0;
    // The focus arrived (a button in a scrolling list scrolls into view).
    virtual void focusGained() {}
};

} // namespace engine
