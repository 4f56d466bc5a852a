#pragma once

#include "desktop/game/DesignLayer.h"

#include <vector>

namespace engine {
class Ref;
class Scene;
} // namespace engine

namespace desktop {

// The game's pop-ups, one after the other, over a run: a yes/no question, a message with one
// button, a loading note without buttons, the missions (not modal, closes itself) and a new
// power-up (not modal, closes itself). Each opens half a second after the one before closed;
// the back key closes the one on screen. After the last the run simply goes on.
class DialogShowcase : public DesignLayer {
public:
    enum Kind { eYesNo, eOk, eLoading, eMission, ePowerUp, eKindCount };

    // A run with the showcase over it: every kind in turn, or only `kinds`.
    static engine::Scene* scene(std::vector<Kind> kinds);
    static DialogShowcase* create(std::vector<Kind> kinds);
    bool init(std::vector<Kind> kinds);

    void onEnterTransitionDidFinish() override;

private:
    void openNext(float dt);
    void dialogClosed(engine::Ref* sender);

    std::vector<Kind> mKinds;
    std::size_t mNext = 0;
};

} // namespace desktop
