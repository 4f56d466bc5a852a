#pragma once

#include "Classes/kit/ColorForwarding.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/LayerRGBA.h"

#include <array>

// A straight horizontal line from (x, y) to (x + length, y) in the layer's space, lineWidth
// points wide, in the layer's colour and opacity: red and opaque until told otherwise. The
// missions panel strikes a completed mission's label through with one.
class HorizontalDrawLine : public ColorForwarding<engine::LayerRGBA> {
public:
    static HorizontalDrawLine* create(float x, float y, float length, float lineWidth);
    bool initWithLine(float x, float y, float length, float lineWidth);

    float getLength() const { return mLength; }
    float getLineWidth() const { return mLineWidth; }

    void draw(engine::Renderer& renderer) override;

private:
    float mLength = 0.f;
    float mLineWidth = 1.f;
    float mX = 0.f;
    float mY = 0.f;
    std::array<engine::Vertex, 2> mVertices{};
};
