#pragma once

namespace desktop {

class ScreenRegistry;

// The game's screens, registered before the engine's own so the game is what runs by default.
void registerGameScreens(ScreenRegistry& registry);

} // namespace desktop
