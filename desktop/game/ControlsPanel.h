#pragma once

#include "Classes/kit/PopUpLayer.h"
#include "desktop/KeyBindings.h"
#include "desktop/KeyCapture.h"

#include <array>
#include <string>

class GameMenuItem;

namespace engine {
class LabelBMFont;
class Node;
class Ref;
} // namespace engine

namespace desktop {

// The desktop's controls, opened from the desktop settings: every action with its keys and its
// gamepad button. Picking a key or a button waits for the next press ("Press a key for
// Jump...", Escape cancels) and binds it, unless another action of the same game holds it,
// which the panel names. "Reset to defaults" brings the first bindings back. Each change is
// stored at once and the run's hints follow it. Modal, pausing the screen beneath.
class ControlsPanel : public PopUpLayer {
public:
    static ControlsPanel* sControlsPanel;

    static ControlsPanel* create();
    // Opens the panel over a screen (the desktop settings' opener).
    static void openOver(engine::Node* screen);
    ~ControlsPanel() override;
    bool init();

    // Waits for a key (or a button) for the action.
    void menuKeyCallback(KeyBindings::Action action);
    void menuButtonCallback(KeyBindings::Action action);
    void menuResetCallback(engine::Ref* sender);
    void menuCloseCallback(engine::Ref* sender);

    // What the panel says now ("Press a key for Jump...", a refusal, ...).
    const std::string& message() const { return mMessageText; }
    // What an action's key and button cells show.
    std::string keysText(KeyBindings::Action action) const;
    std::string buttonText(KeyBindings::Action action) const;
    bool isWaitingForPress() const { return mWaiting != KeyBindings::kActionCount; }

    void onExit() override;

protected:
    PopUpLayer* shownOfKind() const override;
    void setShownOfKind(PopUpLayer* popUp) override;

private:
    void waitForPress(KeyBindings::Action action, bool key);
    void pressed(const KeyCapture::Result& result);
    void stopWaiting();
    void changed(const std::string& message);
    void showBindings();
    void say(const std::string& message);

    std::array<GameMenuItem*, KeyBindings::kActionCount> mKeyCells{};
    std::array<GameMenuItem*, KeyBindings::kActionCount> mButtonCells{};
    engine::LabelBMFont* mMessage = nullptr;
    std::string mMessageText;
    KeyBindings::Action mWaiting = KeyBindings::kActionCount;
};

} // namespace desktop
