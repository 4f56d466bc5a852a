#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

// Fades through a colour (black unless given): the outgoing scene shows until half time under
// the colour fading in, then the incoming one under the colour fading out.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    const Color3B& getColor() const { return mColor; }
    // Opacity of the colour over the scenes, 0 to 255.
    std::uint8_t getColorOpacity() const { return mOpacity; }

protected:
    void onProgress(float progress) override;
    void drawScenes(Renderer& renderer) override;

private:
    Color3B mColor{0, 0, 0};
    std::uint8_t mOpacity = 0;
};

} // namespace engine
