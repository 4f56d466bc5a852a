// The desktop's keys in the run: Up, Space, W and a gamepad's A do what the up arrow button
// does, Down, S and a gamepad's B what the down arrow button does, pressed and released.
// Escape and Backspace are the back key. E and a gamepad's X press the power-up button shown,
// Q and Y the toggle, F and the right shoulder the udder power's button while it is shown.
// P opens and closes the pause menu while the run is on; R replays from the score screen.
#include "Classes/run/GameScene.h"

#include "Classes/kit/MenuFixed.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/MenuItem.h"

namespace {

// The bit of a key in its group, or 0 for keys outside the group.
unsigned int upKeyBit(int keyCode)
{
    switch (keyCode) {
    case engine::eKeyUp:
        return 1u;
    case engine::eKeySpace:
        return 2u;
    case engine::eKeyW:
        return 4u;
    case engine::eKeyGamepadA:
        return 8u;
    default:
        return 0u;
    }
}

unsigned int downKeyBit(int keyCode)
{
    switch (keyCode) {
    case engine::eKeyDown:
        return 1u;
    case engine::eKeyS:
        return 2u;
    case engine::eKeyGamepadB:
        return 4u;
    default:
        return 0u;
    }
}

} // namespace

// The first key of a group to go down presses its button; the last to come up releases it.
void GameScene::keyPressed(int keyCode)
{
    if (keyCode == engine::eKeyEscape || keyCode == engine::eKeyBackspace) {
        keyBackClicked();
        return;
    }
    if (keyCode == engine::eKeyP) {
        if (!mGameOver && !mPausedAll) menuPauseCallback(nullptr);
        return;
    }
    if (keyCode == engine::eKeyR) {
        if (mScoreMenu) menuRetryCallBack(nullptr);
        return;
    }
    if (pressPowerUpKey(keyCode)) return;
    if (const unsigned int bit = upKeyBit(keyCode)) {
        const bool first = mUpKeysHeld == 0;
        mUpKeysHeld |= bit;
        if (first) menuUpPressed(nullptr);
    } else if (const unsigned int bit = downKeyBit(keyCode)) {
        const bool first = mDownKeysHeld == 0;
        mDownKeysHeld |= bit;
        if (first) menuDownPressed(nullptr);
    }
}

void GameScene::keyReleased(int keyCode)
{
    if (const unsigned int bit = upKeyBit(keyCode)) {
        if (!(mUpKeysHeld & bit)) return;
        mUpKeysHeld &= ~bit;
        if (mUpKeysHeld == 0) menuUpReleased(nullptr);
    } else if (const unsigned int bit = downKeyBit(keyCode)) {
        if (!(mDownKeysHeld & bit)) return;
        mDownKeysHeld &= ~bit;
        if (mDownKeysHeld == 0) menuDownReleased(nullptr);
    }
}

// A key of the power-up bar works as a tap on its button would: not while a dialog holds the
// run, and only on a button that is on screen.
bool GameScene::pressPowerUpKey(int keyCode)
{
    engine::MenuItem* button = nullptr;
    switch (keyCode) {
    case engine::eKeyE:
    case engine::eKeyGamepadX:
        button = getPowerUpItem(mCurrentPowerUp);
        break;
    case engine::eKeyQ:
    case engine::eKeyGamepadY:
        if (mToggleMenu && !mToggleMenu->getChildren().empty())
            button = dynamic_cast<engine::MenuItem*>(mToggleMenu->getChildren().front());
        break;
    case engine::eKeyF:
    case engine::eKeyGamepadRightShoulder:
        if (mCurrentPowerUp == ePowerUpNipples) button = getPowerUpItem(ePowerUpNipples);
        break;
    default:
        return false;
    }
    if (button && button->isVisible() && button->isEnabled() && !mPausedAll && !mPaused) button->activate();
    return true;
}
