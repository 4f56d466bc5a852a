#pragma once

#include "Classes/level/ItemSequenceHard1.h"

// The towers of ItemSequenceHard1, item for item, followed closer by what comes next.
class ItemTesta : public ItemSequenceHard1 {
public:
    float getWidth() override { return 1300.f; }
};
