/*
 * Builds a layer measured in design units: a width of 1000 on a 2000 x 1000 window gives a scale
 * of 2 and a height of 500.
 */
#include "Classes/run/GameHud.h"

#include "engine/core/Director.h"

GameHud* GameHud::create(float width) { return engine::createAutoreleased<GameHud>(width); }

bool GameHud::init(float width)
{
    if (!engine::Layer::init() || width <= 0.f) return false;
    mWidth = width;
    const engine::Size& window = engine::Director::getInstance()->getWinSize();
    setScale(window.width / width);
    setAnchorPoint(engine::Vec2(0.f, 0.f));
    setPosition(engine::Vec2(0.f, 0.f));
    setContentSize(engine::Size(width, width * window.height / window.width));
    return true;
}
