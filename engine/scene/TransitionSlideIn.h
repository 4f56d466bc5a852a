#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

// The incoming scene slides in over the outgoing one, which stays in place; the motion
// slows down towards its end. The four kinds differ in the edge the new scene comes from.
class TransitionSlideIn : public TransitionScene {
public:
    enum Edge { eFromLeft, eFromRight, eFromTop, eFromBottom };

    bool initWithDuration(float duration, Scene* scene, Edge edge);
    Edge getEdge() const { return mEdge; }

protected:
    void onProgress(float progress) override;

private:
    // Where the incoming scene starts, relative to its final place.
    Vec2 startOffset() const;

    Edge mEdge = eFromLeft;
};

// From the left edge.
class TransitionSlideInL : public TransitionSlideIn {
public:
    static TransitionSlideInL* create(float duration, Scene* scene);
};

// From the right edge.
class TransitionSlideInR : public TransitionSlideIn {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);
};

// From the top edge.
class TransitionSlideInT : public TransitionSlideIn {
public:
    static TransitionSlideInT* create(float duration, Scene* scene);
};

// From the bottom edge.
class TransitionSlideInB : public TransitionSlideIn {
public:
    static TransitionSlideInB* create(float duration, Scene* scene);
};

} // namespace engine
