/*
 * Holds the tutorial's texts and lays out its exercises. The caller walks the steps: getText()
 * gives the words for one, and placeStep() draws its obstacles ahead of x and returns the x at
 * which the next is due.
 */
#include "Classes/run/TutorialScript.h"

#include "Classes/level/ItemSequenceLotsOfHay.h"
#include "Classes/level/ItemSequenceTutorialDoubleJump.h"
#include "Classes/level/ItemSequenceTutorialJump.h"
#include "Classes/level/ItemSequenceTutorialSlide.h"

namespace {

constexpr float kGroundY = 117.f;

const char* const kTexts[TutorialScript::kLastStep] = {
    "Welcome to Hoplark",
    "Press the UP button to Jump",
    "Good!",
    "Press and hold the DOWN button to slide",
    "Great!",
    "Press twice on the UP button\nto double jump",
    "Nice!",
    "Press the boost power up\nto break the obstacles",
    "Wow!",
    "Now let's start playing!",
};

} // namespace

const char* TutorialScript::getText(int step)
{
    // The table has kLastStep entries, so step 10 and anything out of range must stop here.
    return step >= 0 && step < kLastStep ? kTexts[step] : nullptr;
}

float TutorialScript::placeStep(GameInterface* run, engine::Node* items, int step, float x)
{
    switch (step) {
    case 1: {
        ItemSequenceTutorialJump hay;
        hay.draw(run, items, x + 500.f, kGroundY);
        // For a step at x = 1000 and hay 300 wide, drawing starts at 1500 and the next step comes
        // at 2800.
        return x + hay.getWidth() + 1500.f;
    }
    case 3: {
        ItemSequenceTutorialSlide lifter;
        lifter.draw(run, items, x + 500.f, kGroundY);
        return x + lifter.getWidth() + 1500.f;
    }
    case 5: {
        ItemSequenceTutorialDoubleJump stones;
        stones.draw(run, items, x + 500.f, kGroundY);
        return x + 1840.f;
    }
    case kBoostStep: {
        ItemSequenceLotsOfHay wall;
        // The wall stands 1500 ahead instead of 500, which leaves a longer stretch to use the
        // boost before reaching it.
        wall.draw(run, items, x + 1500.f, kGroundY);
        return x + 2700.f;
    }
    case 8:
        return x + 2000.f;
    default:
        // Steps with a text alone just take up distance.
        return x + 1500.f;
    }
}
