#pragma once

#include <string>

// The keys or gamepad buttons that press the run's on-screen buttons, as the host names them
// ("E", "Q", "F", or "X", "Y", "RB" while the player uses a gamepad): a host with keys sets them
// and the buttons show them beside themselves, following every change. They are empty on a
// touch screen, where nothing is shown.
class ControlHints {
public:
    enum Hint { ePowerUp, eToggle, eSquirt, kHintCount };

    static void set(const std::string& powerUp, const std::string& toggle, const std::string& squirt);
    static const std::string& name(Hint hint);
    // The key of the shown power-up's button.
    static const std::string& powerUp() { return name(ePowerUp); }
    static const std::string& toggle() { return name(eToggle); }
    // The key of the udder power's button.
    static const std::string& squirt() { return name(eSquirt); }
    // Grows with every change of the names, so that what shows them can tell it is behind.
    static unsigned revision() { return sRevision; }

private:
    static std::string sNames[kHintCount];
    static unsigned sRevision;
};
