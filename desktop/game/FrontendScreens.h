#pragma once

namespace desktop {

class ScreenRegistry;

// The front end's screens: about, stats, settings and the dialogs showcases. Also makes the
// settings screen what About and Stats go back to while the program has no main menu.
void registerFrontendScreens(ScreenRegistry& registry);

} // namespace desktop
