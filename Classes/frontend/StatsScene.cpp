#include "Classes/frontend/StatsScene.h"

#include "Classes/progress/GameApi.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scene.h"

#include <cstdio>

namespace {
constexpr float kTitleScale = 0.75f;
constexpr float kLineScale = 0.5f;
constexpr float kLineSpacing = 60.f;

std::string formatted(const char* format, long value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}
} // namespace

engine::Scene* StatsScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (StatsScene* layer = StatsScene::create()) scene->addChild(layer);
    return scene;
}

StatsScene* StatsScene::create()
{
    return engine::createAutoreleased<StatsScene>();
}

bool StatsScene::init()
{
    if (!initScreen()) return false;
    const float middle = kDesignWidth / 2.f;
    const float height = getLogicalHeight();
    if (engine::LabelBMFont* title = engine::LabelBMFont::create("Game Stats", "font_green.fnt")) {
        title->setScale(kTitleScale);
        title->setPosition(engine::Vec2(middle, height - 35.f));
        addChild(title, 1);
    }
    GameApi* api = GameApi::sharedGameApi();
    mLines = {formatted("Games Played - %ld", api->getGamesPlayed()),
              formatted("Animals Saved - %ld", api->getAnimalsSaved()),
              formatted("Longest Distance - %ld", api->getLongestDistance()),
              formatted("Total Distance - %ld", api->getTotalDistance())};
    float y = height - 110.f;
    for (const std::string& line : mLines) {
        if (engine::LabelBMFont* label = engine::LabelBMFont::create(line, "font.fnt")) {
            label->setScale(kLineScale);
            label->setPosition(engine::Vec2(middle, y));
            addChild(label, 1);
        }
        y -= kLineSpacing;
    }
    return true;
}
