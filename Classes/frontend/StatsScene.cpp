/*
 * Builds a page of four stored figures once, in init(), and does not refresh it afterwards. The
 * lines are formatted from GameApi, laid out downwards from the top and measured as they are
 * placed; addPanel then makes a box wide enough for the widest one. Labels sit at z 1 and the
 * panel with its rules at z 0, so the panel can be added last and still lie behind the text.
 */
#include "Classes/frontend/StatsScene.h"

#include "Classes/kit/HorizontalDrawLine.h"
#include "Classes/kit/PopUpLayer.h"
#include "Classes/progress/GameApi.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr float kTitleScale = 0.75f;
constexpr float kLineScale = 0.5f;
constexpr float kLineSpacing = 60.f;
constexpr float kFirstLineDrop = 110.f;
// The panel behind the figures: the rounded dialog box, dimmed to the night sky's blue.
constexpr float kPanelPadding = 45.f;
constexpr float kPanelMinWidth = 400.f;
constexpr std::uint8_t kPanelOpacity = 210;
const engine::Color3B kPanelTint(70, 90, 160);
const engine::Color3B kRuleColour(190, 205, 255);
constexpr std::uint8_t kRuleOpacity = 90;

std::string formatted(const char* format, long value)
{
    // The format must take exactly one long. Text past 63 characters would be cut; the longest
    // here, a 19-character caption with a 20-character number, needs 39.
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
    float y = height - kFirstLineDrop;
    float widest = 0.f;
    for (const std::string& line : mLines) {
        if (engine::LabelBMFont* label = engine::LabelBMFont::create(line, "font.fnt")) {
            label->setScale(kLineScale);
            label->setPosition(engine::Vec2(middle, y));
            addChild(label, 1);
            // The content size leaves out the label's own scale, so it is multiplied in.
            widest = std::max(widest, label->getContentSize().width * kLineScale);
        }
        // Outside the if, so a label that fails leaves its row empty and the others keep their
        // places.
        y -= kLineSpacing;
    }
    addPanel(widest);
    return true;
}

void StatsScene::addPanel(float widestLine)
{
    const float top = getLogicalHeight() - kFirstLineDrop + kPanelPadding;
    // mLines must be filled by now, as its count less one is unsigned. At a logical height of 600
    // the four lines stand at 490 down to 310, so the panel runs from 535 to 265.
    const float bottom =
        getLogicalHeight() - kFirstLineDrop - kLineSpacing * (mLines.size() - 1) - kPanelPadding;
    const engine::Size size(std::max(kPanelMinWidth, widestLine + 2.f * kPanelPadding), top - bottom);
    mPanel = PopUpLayer::createBox(size);
    // Without the panel the rules are left out too.
    if (!mPanel) return;
    mPanel->setColor(kPanelTint);
    mPanel->setOpacity(kPanelOpacity);
    mPanel->setPosition(engine::Vec2(kDesignWidth / 2.f, (top + bottom) / 2.f));
    addChild(mPanel, 0);
    // A faint rule between the lines.
    const float ruleLength = size.width - 2.f * kPanelPadding;
    for (std::size_t i = 1; i < mLines.size(); ++i) {
        // Half a spacing above line i: at a height of 600 the rules fall at 460, 400 and 340.
        const float y = getLogicalHeight() - kFirstLineDrop - kLineSpacing * (i - 0.5f);
        HorizontalDrawLine* rule =
            HorizontalDrawLine::create((kDesignWidth - ruleLength) / 2.f, y, ruleLength, 2.f);
        rule->setColor(kRuleColour);
        rule->setOpacity(kRuleOpacity);
        addChild(rule, 0);
    }
}
