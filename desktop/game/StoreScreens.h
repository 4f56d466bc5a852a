#pragma once

namespace desktop {

class ScreenRegistry;

// The coin store ("store") and the coin-pack shop ("shop").
void registerStoreScreens(ScreenRegistry& registry);

} // namespace desktop
