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
    // What shows over the settings panel: nothing, the desktop's own settings, or those and
    // the controls over them.
    enum class Over { eNothing, eDesktopPanel, eControls };
    static engine::Scene* scene(Over over = Over::eNothing);
    static SettingsScreen* create(Over over);
    bool init(Over over);

    void onEnter() override;
    void keyBackClicked() override;
    void update(float dt) override;

private:
    bool mPanelShown = false;
    Over mOver = Over::eNothing;
};

} // namespace desktop
