#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Draws itself and its children only inside a rectangle, through the renderer's scissor.
// The rectangle is in the node's own space: its content box unless a clipping region is set.
// Scissors are axis-aligned: under rotation the rectangle's bounding box on screen clips.
// Nested clipping nodes clip to the overlap of their rectangles.
class ClippingRectNode : public Node {
public:
    static ClippingRectNode* create();
    static ClippingRectNode* create(const Rect& clippingRegion);
    bool init();
    bool initWithClippingRegion(const Rect& clippingRegion);

    void setClippingRegion(const Rect& clippingRegion);
    // The region in force: the one set, else the content box.
    Rect getClippingRegion() const;
    void setClippingEnabled(bool enabled) { mClippingEnabled = enabled; }
    bool isClippingEnabled() const { return mClippingEnabled; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

private:
    Rect mClippingRegion;
    bool mHasClippingRegion = false;
    bool mClippingEnabled = true;
};

} // namespace engine
