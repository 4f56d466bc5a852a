#pragma once

#include "desktop/game/DesignLayer.h"

namespace engine {
class Scene;
}

namespace desktop {

// The settings panel on the front end's background, as the main menu opens it. Closing the
// panel (its close button or the back key) goes on into the runner; its About and Stats
// buttons open those screens, which come back here. The back key closes the panel on top.
class SettingsScreen : public DesignLayer {
public:
    // With the desktop panel, the desktop's own settings show over the settings panel.
    static engine::Scene* scene(bool withDesktopPanel = false);
    static SettingsScreen* create(bool withDesktopPanel);
    bool init(bool withDesktopPanel);

    void onEnter() override;
    void keyBackClicked() override;
    void update(float dt) override;

private:
    bool mPanelShown = false;
    bool mWithDesktopPanel = false;
};

} // namespace desktop
