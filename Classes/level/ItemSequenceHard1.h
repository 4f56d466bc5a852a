#pragma once

#include "Classes/level/ItemSequence.h"

// A rising series of stone towers: a step, a trampoline on top of the four-stone tower that
// throws the cow up past a seven-stone tower onto a ten-stone one, a double jump at the top of
// the bounce, an arc of coins following it up and down, and coins on the ground after.
class ItemSequenceHard1 : public ItemSequence {
public:
    float getWidth() override { return 1400.f; }
    float getHeight() override { return 441.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
