#pragma once

#include <string>

// The keys that press the run's on-screen buttons, as the host names them ("E", "Q", "F"): a
// host with a keyboard sets them at start-up and the buttons show them beside themselves. They
// are empty on a touch screen, where nothing is shown.
class ControlHints {
public:
    static void set(const std::string& powerUp, const std::string& toggle, const std::string& squirt);
    // The key of the shown power-up's button.
    static const std::string& powerUp();
    static const std::string& toggle();
    // The key of the udder power's button.
    static const std::string& squirt();

private:
    static std::string sPowerUp;
    static std::string sToggle;
    static std::string sSquirt;
};
