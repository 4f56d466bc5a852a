#pragma once

namespace desktop {

class ScreenRegistry;

// The main menu and what hangs on it: the menu (also where every screen's "back to the main
// menu" goes), the loading screen before it, the leaderboard and the missions list.
void registerMenuScreens(ScreenRegistry& registry);

} // namespace desktop
