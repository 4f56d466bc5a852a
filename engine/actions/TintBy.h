#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"

#include <cstdint>

namespace engine {

class RGBAProtocol;

// Adds signed amounts to each colour channel of a target that has a colour; every channel
// stays within 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                          std::int16_t deltaBlue);
    bool initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                          std::int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

protected:
    std::int16_t mDeltaRed = 0;
    std::int16_t mDeltaGreen = 0;
    std::int16_t mDeltaBlue = 0;
    Color3B mStartColor;
    RGBAProtocol* mColored = nullptr;
};

} // namespace engine
