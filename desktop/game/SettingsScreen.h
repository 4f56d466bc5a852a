#pragma once

#include "desktop/game/DesignLayer.h"

namespace engine {
class Scene;
}

namespace desktop {

// The settings panel on the front end's background, as the main menu opens it. Closing the
// panel (its close button or the back key) goes on into the runner; its About and Stats
// buttons open those screens, which come back here.
class SettingsScreen : public DesignLayer {
public:
    static engine::Scene* scene();
    static SettingsScreen* create();
    bool init();

    void onEnter() override;
    void keyBackClicked() override;
    void update(float dt) override;

private:
    bool mPanelShown = false;
};

} // namespace desktop
