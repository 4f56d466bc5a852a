#pragma once

#include "Classes/level/ItemSequence.h"

// A hollow stone frame to double-jump onto, stepping stones down to a trampoline that throws
// the cow over a three-stone tower, a last stone and a hay bale, with an arc of coins over the
// frame and another over the tower.
class ItemSequenceMedium2 : public ItemSequence {
public:
    float getWidth() override { return 1650.f; }
    float getHeight() override { return 442.f; }
    void draw(GameInterface* gameInterface, engine::Node* node, float x, float y) override;
};
