#pragma once

#include "Classes/level/ItemSequence.h"

// The tutorial's slide exercise: a lifter 700 long loaded with a 4 x 4 block of hay, to slide
// under.
class ItemSequenceTutorialSlide : public ItemSequence {
public:
    float getWidth() override { return 1160.f; }
    float getHeight() override { return 1000.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
