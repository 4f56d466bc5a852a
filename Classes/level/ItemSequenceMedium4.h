#pragma once

#include "Classes/level/ItemSequence.h"

// A trampoline on a hay bale that throws the cow onto a tall stone block, a staircase of stones
// down from it, and a stepped stone mound to climb, with coins on the way up, down and over.
class ItemSequenceMedium4 : public ItemSequence {
public:
    float getWidth() override { return 1800.f; }
    float getHeight() override { return 512.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
