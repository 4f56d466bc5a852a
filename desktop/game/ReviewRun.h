#pragma once

namespace engine {
class Scene;
}

namespace desktop {

// The runner played by the automatic player with a cow that cannot die, so that every part of
// the farm (shelters, herds, windmills, cages, lifters) passes by for screenshots and review.
engine::Scene* makeReviewRun();

} // namespace desktop
