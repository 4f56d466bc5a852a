#pragma once

namespace engine {
class Scene;
}

namespace desktop {

class ScreenRegistry;

// Shows a screen opened from a run (the coin store, the coin-pack shop) over it through a 1 s
// fade; the screen goes back to the run when it is closed.
void pushOverRun(engine::Scene* screen);

// The run's pause menu and end screens over a run: "paused", "saveme" (the first death's offer)
// and "score" (the score screen of a sample run, nothing stored).
void registerRunEndScreens(ScreenRegistry& registry);

} // namespace desktop
