#pragma once

#include "Classes/level/ItemSequence.h"

// The tutorial's first exercise: one hay bale to jump over.
class ItemSequenceTutorialJump : public ItemSequence {
public:
    float getWidth() override { return 340.f; }
    float getHeight() override { return 100.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
