#pragma once

namespace desktop {

class ScreenRegistry;

// The front end's screens: about, stats, settings and the dialogs showcases.
void registerFrontendScreens(ScreenRegistry& registry);

} // namespace desktop
