#pragma once

#include "Classes/progress/GameMission.h"

#include <string>
#include <vector>

// Missions as the screens list them: "1. Run 100 meters", numbered from 1.
class MissionList {
public:
    // "<number>. <description>".
    static std::string numberedLine(int number, GameMission mission);
    // One numbered line per mission, joined by line breaks (none after the last); empty for
    // no mission.
    static std::string numberedLines(const std::vector<GameMission>& missions);
};
