/*
 * Keeps the three names in static storage; setting the same names again leaves the revision alone,
 * so labels that watch it do not rebuild their text.
 */
#include "Classes/run/ControlHints.h"

std::string ControlHints::sNames[kHintCount];
unsigned ControlHints::sRevision = 0;

void ControlHints::set(const std::string& powerUp, const std::string& toggle, const std::string& squirt)
{
    if (sNames[ePowerUp] == powerUp && sNames[eToggle] == toggle && sNames[eSquirt] == squirt) return;
    sNames[ePowerUp] = powerUp;
    sNames[eToggle] = toggle;
    sNames[eSquirt] = squirt;
    ++sRevision;
}

const std::string& ControlHints::name(Hint hint)
{
    return sNames[hint];
}
