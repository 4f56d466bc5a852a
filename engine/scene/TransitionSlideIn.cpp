/*
 * Moves only the incoming scene: on a progress step its position is the start offset scaled by the
 * share of the way still to go. The edge is stored at init, since the offset is worked out from it
 * and the current window size each time. The small subclasses only pick an edge and share one
 * creation template.
 */
#include "engine/scene/TransitionSlideIn.h"

#include "engine/core/Director.h"

namespace engine {

namespace {
template <class T> T* createSlide(float duration, Scene* scene, TransitionSlideIn::Edge edge)
{
    auto* slide = new T();
    if (slide->initWithDuration(duration, scene, edge)) {
        slide->autorelease();
        return slide;
    }
    delete slide;
    return nullptr;
}
} // namespace

bool TransitionSlideIn::initWithDuration(float duration, Scene* scene, Edge edge)
{
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    mEdge = edge;
    setInSceneOnTop(true);
    return true;
}

Vec2 TransitionSlideIn::startOffset() const
{
    const Size size = Director::getInstance()->getWinSize();
    switch (mEdge) {
    case eFromLeft:
        return Vec2(-size.width, 0.f);
    case eFromRight:
        return Vec2(size.width, 0.f);
    case eFromTop:
        // y grows upwards, so the top edge is on the positive side.
        return Vec2(0.f, size.height);
    case eFromBottom:
        return Vec2(0.f, -size.height);
    }
    return Vec2(0.f, 0.f);
}

void TransitionSlideIn::onProgress(float progress)
{
    float remaining = 1.f - progress;
    // Quadratic ease-out: at progress 0.5 the remaining half squares to 0.25, so the scene is
    // already three quarters of the way in.
    float eased = 1.f - remaining * remaining;
    mInScene->setPosition(startOffset() * (1.f - eased));
}

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene)
{
    return createSlide<TransitionSlideInL>(duration, scene, eFromLeft);
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene)
{
    return createSlide<TransitionSlideInR>(duration, scene, eFromRight);
}

TransitionSlideInT* TransitionSlideInT::create(float duration, Scene* scene)
{
    return createSlide<TransitionSlideInT>(duration, scene, eFromTop);
}

TransitionSlideInB* TransitionSlideInB::create(float duration, Scene* scene)
{
    return createSlide<TransitionSlideInB>(duration, scene, eFromBottom);
}

} // namespace engine
