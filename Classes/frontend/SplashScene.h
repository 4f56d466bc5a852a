#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Scene;
}

// The first screen: the studio's picture on white for a second. Then it builds one run and
// lets it go again (which leaves the run's atlases in the caches) and hands over to the
// flappy mode at once, without a transition.
class SplashScene : public engine::Layer {
public:
    static constexpr float kShowTime = 1.f;

    // The name, in the game's picture store, of the picture the loading screen shows when it
    // is there; empty until one is set.
    static std::string sSentanceImageKey;

    static engine::Scene* scene();
    static SplashScene* create();
    bool init();

private:
    void showFirstGame(float dt);
};
