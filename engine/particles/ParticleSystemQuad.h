#pragma once

#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace engine {

class SpriteFrame;
class Texture2D;

// A particle system drawn as one textured quad per particle, in one submission.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(unsigned int totalParticles);
    ~ParticleSystemQuad() override;

    // The picture of each particle: a whole texture or a rectangle of it (in points).
    void setTexture(Texture2D* texture);
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    // A frame of an atlas (rotated frames are drawn upright).
    void setDisplayFrame(SpriteFrame* frame);
    Texture2D* getTexture() const { return mTexture; }

    BlendFunc getBlendFunc() const;
    void setBlendFunc(const BlendFunc& blend);

    void draw(Renderer& renderer) override;
    const std::vector<Quad>& getQuads() const { return mQuads; }

    bool initWithTotalParticles(unsigned int totalParticles);

protected:
    void particlesChanged() override;

private:
    void setTextureCoordinates(const Rect& rectInPixels, bool rotated);

    Texture2D* mTexture = nullptr;
    Vec2 mTexCoordBottomLeft, mTexCoordBottomRight, mTexCoordTopLeft, mTexCoordTopRight;
    bool mHasCustomBlend = false;
    BlendFunc mCustomBlend;
    std::vector<Quad> mQuads; // in node space until drawn
    std::vector<Quad> mWorldQuads;
};

} // namespace engine
