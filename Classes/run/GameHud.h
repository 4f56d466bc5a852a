#pragma once

#include "Classes/contracts/HudLayer.h"

// The layer above the run that does not move with the camera: counters, buttons, banners.
// It is laid out in the run's design width and scaled to the window.
class GameHud : public HudLayer {
public:
    static GameHud* create(float width);
    bool init(float width);

    float getDesignWidth() const { return mWidth; }

private:
    float mWidth = 0.f;
};
