#pragma once

#include <string>

namespace engine {
class Node;
}

// One friend whose best distance the run shows as a marker: name, score and the marker node,
// retained by the run's list and released with the run.
struct FacebookUserData {
    std::string name;
    int score = 0;
    engine::Node* node = nullptr;
};

// True when a's score is lower than b's: the list runs from the lowest score.
inline bool compareFacebookPlayer(const FacebookUserData& a, const FacebookUserData& b)
{
    return a.score < b.score;
}
