#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to transparent from its current opacity.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool initWithDuration(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

} // namespace engine
