/*
 * Builds numbered mission text, adding the line break before each line but the first so that none
 * trails; unknown missions read "Unknown mission".
 */
#include "Classes/progress/MissionList.h"

std::string MissionList::numberedLine(int number, GameMission mission)
{
    return std::to_string(number) + ". " + gameMissionDescription(mission);
}

std::string MissionList::numberedLines(const std::vector<GameMission>& missions)
{
    std::string lines;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (i > 0) lines += '\n';
        lines += numberedLine(static_cast<int>(i) + 1, missions[i]);
    }
    return lines;
}
