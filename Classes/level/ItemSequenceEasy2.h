#pragma once

#include "Classes/level/ItemSequence.h"

// A stepped pile of boxes and stones to climb, a trampoline just past its top that throws
// the cow onto two crates stacked on a small stone pyramid, and coins along the way.
class ItemSequenceEasy2 : public ItemSequence {
public:
    float getWidth() override { return 1650.f; }
    float getHeight() override { return 442.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
