#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to full opacity from its current opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool initWithDuration(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

} // namespace engine
