#pragma once

#include "Classes/level/ItemSequence.h"

// A step of boxes, a stone platform on two pillars with two crates shut in under it, a low row
// of stones to run on or slide under, and stones rising to a five-stone tower.
class ItemSequenceMedium3 : public ItemSequence {
public:
    float getWidth() override { return 1700.f; }
    float getHeight() override { return 441.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
