/*
 * Fits an 800-wide layer to the window: a 1600 x 900 window gives 800 x 450 units at scale 2.
 */
#include "desktop/game/DesignLayer.h"

#include "engine/core/Director.h"

namespace desktop {

bool DesignLayer::initDesignLayer()
{
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setAnchorPoint(engine::Vec2(0.f, 0.f));
    setContentSize(engine::Size(kDesignWidth, win.height * kDesignWidth / win.width));
    setScale(win.width / kDesignWidth);
    return true;
}

} // namespace desktop
