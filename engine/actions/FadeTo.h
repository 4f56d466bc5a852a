#pragma once

#include "engine/actions/Action.h"

#include <cstdint>

namespace engine {

class RGBAProtocol;

// Changes the opacity of a target that has one (see RGBAProtocol) from its current value to
// the given one; other targets are left alone.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool initWithDuration(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

    std::uint8_t getEndOpacity() const { return mEndOpacity; }

protected:
    std::uint8_t mEndOpacity = 255;
    std::uint8_t mStartOpacity = 255;
    RGBAProtocol* mColored = nullptr;
};

} // namespace engine
