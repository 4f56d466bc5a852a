#include "Classes/run/ControlHints.h"

std::string ControlHints::sPowerUp;
std::string ControlHints::sToggle;
std::string ControlHints::sSquirt;

void ControlHints::set(const std::string& powerUp, const std::string& toggle, const std::string& squirt)
{
    sPowerUp = powerUp;
    sToggle = toggle;
    sSquirt = squirt;
}

const std::string& ControlHints::powerUp()
{
    return sPowerUp;
}

const std::string& ControlHints::toggle()
{
    return sToggle;
}

const std::string& ControlHints::squirt()
{
    return sSquirt;
}
