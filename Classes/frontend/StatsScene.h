#pragma once

#include "Classes/frontend/InfoScreen.h"

#include <string>
#include <vector>

namespace engine {
class Scale9Sprite;
class Scene;
} // namespace engine

// The player's figures, as stored: games played, animals saved, the longest and the total
// distance, on a dimmed rounded panel under the title "Game Stats".
class StatsScene : public InfoScreen {
public:
    static engine::Scene* scene();
    static StatsScene* create();
    bool init();

    // The four lines as shown, top to bottom.
    const std::vector<std::string>& getLines() const { return mLines; }
    // The panel behind the four lines; null without its picture.
    engine::Scale9Sprite* getPanel() const { return mPanel; }

private:
    void addPanel(float widestLine);

    std::vector<std::string> mLines;
    engine::Scale9Sprite* mPanel = nullptr;
};
