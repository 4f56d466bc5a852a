/*
 * Checks the texts the run shows for its power-up, toggle and squirt controls. KeyHints::apply
 * works them out from the shared bindings and the last-used device and leaves them in
 * ControlHints, where hints() reads them. A device change reaches apply through the listener set
 * in SetUp, while a test that changes the bindings directly has to call it.
 */
#include "desktop/game/KeyHints.h"

#include "Classes/run/ControlHints.h"
#include "desktop/KeyBindings.h"
#include "desktop/LastInputDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The run's hints name the bound key, or the bound button in its controller's names while a
// controller is connected and was the last device used; they follow every change.

namespace desktop {
namespace {

class KeyHintsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KeyBindings::shared().resetToDefaults();
        LastInputDevice::shared().reset();
        LastInputDevice::shared().setListener(KeyHints::apply);
        // Sets the texts from the state just reset, as an earlier test in the process may have
        // left others.
        KeyHints::apply();
    }
    void TearDown() override
    {
        // The listener is taken off before the resets, and one last apply() then puts the default
        // texts back for whatever runs next.
        LastInputDevice::shared().setListener(nullptr);
        LastInputDevice::shared().reset();
        KeyBindings::shared().resetToDefaults();
        KeyHints::apply();
    }
    static std::vector<std::string> hints()
    {
        return {ControlHints::powerUp(), ControlHints::toggle(), ControlHints::squirt()};
    }
    using Names = std::vector<std::string>;
};

TEST_F(KeyHintsTest, TheHintsNameKeysOrButtonsByTheDeviceUsedLast)
{
    LastInputDevice& device = LastInputDevice::shared();
    EXPECT_EQ(hints(), (Names{"E", "Q", "F"}));
    device.usedGamepad(LastInputDevice::Family::eXbox); // no controller connected: still the keys
    EXPECT_EQ(hints(), (Names{"E", "Q", "F"}));

    // Only a difference matters, as the revision tells labels that the texts may have changed; its
    // value means nothing here.
    const unsigned before = ControlHints::revision();
    device.connectedChanged(1, LastInputDevice::Family::eXbox); // plugged in: taken as used
    EXPECT_EQ(hints(), (Names{"X", "Y", "RB"}));
    EXPECT_NE(ControlHints::revision(), before) << "the labels on screen are told to follow";
    device.usedKeyboard();
    EXPECT_EQ(hints(), (Names{"E", "Q", "F"}));
    // The family of the controller used last picks the names, even though the one connected was
    // reported as Xbox.
    device.usedGamepad(LastInputDevice::Family::ePlayStation);
    EXPECT_EQ(hints(), (Names{"Square", "Triangle", "R1"}));
    device.connectedChanged(0, LastInputDevice::Family::ePlayStation); // unplugged
    EXPECT_EQ(hints(), (Names{"E", "Q", "F"}));
}

TEST_F(KeyHintsTest, TheHintsNameTheFirstBoundKeyAndTheBoundButton)
{
    KeyBindings& bindings = KeyBindings::shared();
    ASSERT_EQ(bindings.bindKey(KeyBindings::ePowerUp, SDLK_LSHIFT), KeyBindings::kActionCount);
    ASSERT_EQ(bindings.bindButton(KeyBindings::eSquirt, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
              KeyBindings::kActionCount);
    KeyHints::apply();
    // Squirt already has its new button, but with no controller connected its key F is still
    // named.
    EXPECT_EQ(hints(), (Names{"Left Shift", "Q", "F"}));
    // No apply() is needed here, since the listener answers the connection.
    LastInputDevice::shared().connectedChanged(1, LastInputDevice::Family::ePlayStation);
    EXPECT_EQ(hints(), (Names{"Square", "Triangle", "L1"}));
}

TEST_F(KeyHintsTest, EveryBindableButtonHasANameInBothFamilies)
{
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto button = static_cast<SDL_GameControllerButton>(b);
        if (!KeyBindings::isBindableButton(button)) continue;
        for (auto family : {LastInputDevice::Family::eXbox, LastInputDevice::Family::ePlayStation})
            EXPECT_FALSE(KeyHints::buttonName(button, family).empty()) << b;
    }
    EXPECT_EQ(KeyHints::buttonName(SDL_CONTROLLER_BUTTON_A, LastInputDevice::Family::ePlayStation), "Cross");
    EXPECT_EQ(KeyHints::buttonName(SDL_CONTROLLER_BUTTON_B, LastInputDevice::Family::ePlayStation), "Circle");
    EXPECT_EQ(KeyHints::buttonName(SDL_CONTROLLER_BUTTON_START, LastInputDevice::Family::eXbox), "Start");
}

} // namespace
} // namespace desktop
