#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Color.h"

namespace engine {

class RGBAProtocol;

// Changes the colour of a target that has one (see RGBAProtocol) to the given colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

protected:
    Color3B mEndColor;
    Color3B mStartColor;
    RGBAProtocol* mColored = nullptr;
};

} // namespace engine
