#pragma once

namespace desktop {

class ScreenRegistry;

// The start-up flow (the splash into the flappy game), registered first so it is what runs
// without --start, and the flappy game alone.
void registerFlappyScreens(ScreenRegistry& registry);

} // namespace desktop
