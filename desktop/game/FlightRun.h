#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// A run whose cow takes off at once, as after a save-me, so flight mode (the clouds, the
// flying coins, the farmer's plane and the landing) can be played and looked at directly.
engine::Scene* makeFlightRun();

} // namespace desktop
