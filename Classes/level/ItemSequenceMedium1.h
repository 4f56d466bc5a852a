#pragma once

#include "Classes/level/ItemSequence.h"

// A hay mound to run over, a trampoline that throws the cow onto a leaning five-stone tower,
// a lower tower behind it and a last stone to land on, with coins along the jump paths.
class ItemSequenceMedium1 : public ItemSequence {
public:
    float getWidth() override { return 1700.f; }
    float getHeight() override { return 441.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
