/*
 * Shows one scene at a time and lays a window-sized quad of the colour over what the base class
 * draws. The progress hook only stores the opacity and switches visibility; the drawing pass reads
 * them afterwards.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    return create(duration, scene, Color3B(0, 0, 0));
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    auto* fade = new TransitionFade();
    if (fade->initWithDuration(duration, scene, color)) {
        fade->autorelease();
        return fade;
    }
    delete fade;
    return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color)
{
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    mColor = color;
    return true;
}

void TransitionFade::onProgress(float progress)
{
    bool firstHalf = progress < 0.5f;
    // Rises to 1 at half time and falls back to 0, so the scenes swap under the full colour. At
    // progress 0.25 the strength is 0.5, and 127.5 rounds to 128.
    float strength = firstHalf ? progress * 2.f : (1.f - progress) * 2.f;
    mOpacity = static_cast<std::uint8_t>(std::lround(std::clamp(strength, 0.f, 1.f) * 255.f));
    mOutScene->setVisible(firstHalf);
    mInScene->setVisible(!firstHalf);
}

void TransitionFade::drawScenes(Renderer& renderer)
{
    TransitionScene::drawScenes(renderer);
    if (mOpacity == 0) return;
    const Size size = Director::getInstance()->getWinSize();
    const Color4B color(mColor, mOpacity);
    const AffineTransform& t = getWorldTransform();
    Quad quad;
    // The corners go through the same world transform that the scenes are drawn with, so the quad
    // stays aligned with them.
    quad.topLeft = {t.apply(Vec2(0.f, size.height)), color, Vec2()};
    quad.bottomLeft = {t.apply(Vec2(0.f, 0.f)), color, Vec2()};
    quad.topRight = {t.apply(Vec2(size.width, size.height)), color, Vec2()};
    quad.bottomRight = {t.apply(Vec2(size.width, 0.f)), color, Vec2()};
    DrawState state;
    // The vertex colour is not multiplied by its alpha.
    state.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    renderer.drawQuads(state, &quad, 1);
}

} // namespace engine
