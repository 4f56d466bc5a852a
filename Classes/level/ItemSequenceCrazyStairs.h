#pragma once

#include "Classes/level/ItemSequence.h"

// A staircase of floating stone steps climbing seven levels, a stone held up by a pillar at
// the top and a last step up onto a stone on a taller pillar, with rows of coins shut in under
// the stairs.
class ItemSequenceCrazyStairs : public ItemSequence {
public:
    float getWidth() override { return 1600.f; }
    float getHeight() override { return 984.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
