#pragma once

class GameInterface;

namespace engine {
class Node;
}

// The tutorial's script: ten steps shown one after the other as the run advances, each with
// its text and its exercise, then a normal run. Step 7 also hands the player a boost.
class TutorialScript {
public:
    // Steps 0 to 9 show a text; step 10 ends the tutorial.
    static constexpr int kLastStep = 10;
    static constexpr int kBoostStep = 7;
    static constexpr const char* kFont = "font_green.fnt";
    // How long a step's text stays before it fades.
    static constexpr float kTextTime = 2.5f;
    static constexpr float kTextFadeTime = 0.25f;

    // The step's text; null for the last step and for steps outside the script.
    static const char* getText(int step);

    // Places the step's exercise (if any) in `items` for a step reached at x (the spawner's
    // special position) and returns where the next step comes.
    static float placeStep(GameInterface* run, engine::Node* items, int step, float x);
};
