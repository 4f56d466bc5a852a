/*
 * Tracks the last used device: a change notes what the hints showed before, updates the fields,
 * then has changed() compare and call the listener.
 */
#include "desktop/LastInputDevice.h"

namespace desktop {

LastInputDevice& LastInputDevice::shared()
{
    static LastInputDevice device;
    return device;
}

void LastInputDevice::changed(bool before, Family familyBefore)
{
    const bool now = showsGamepad();
    // A new family counts just while the gamepad is shown; under keyboard hints it stays silent.
    if (mListener && (before != now || (now && familyBefore != mFamily))) mListener();
}

void LastInputDevice::usedKeyboard()
{
    const bool before = showsGamepad();
    mGamepadUsedLast = false;
    changed(before, mFamily);
}

void LastInputDevice::usedGamepad(Family family)
{
    const bool before = showsGamepad();
    const Family familyBefore = mFamily;
    mGamepadUsedLast = true;
    mFamily = family;
    changed(before, familyBefore);
}

void LastInputDevice::connectedChanged(int connected, Family family)
{
    const bool before = showsGamepad();
    const Family familyBefore = mFamily;
    // A controller plugged in is taken as the player's device from then on.
    if (connected > mConnected) mGamepadUsedLast = true;
    // Going from 1 to 0 makes showsGamepad() false although mGamepadUsedLast stays true.
    mConnected = connected;
    if (connected > 0) mFamily = family;
    changed(before, familyBefore);
}

void LastInputDevice::reset()
{
    const bool before = showsGamepad();
    mGamepadUsedLast = false;
    mConnected = 0;
    mFamily = Family::eXbox;
    // The family is already reset here, but with no gamepad shown changed() does not compare it.
    changed(before, mFamily);
}

} // namespace desktop
