#pragma once

#include "Classes/frontend/InfoScreen.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The player's figures, as stored: games played, animals saved, the longest and the total
// distance, under the title "Game Stats".
class StatsScene : public InfoScreen {
public:
    static engine::Scene* scene();
    static StatsScene* create();
    bool init();

    // The four lines as shown, top to bottom.
    const std::vector<std::string>& getLines() const { return mLines; }

private:
    std::vector<std::string> mLines;
};
