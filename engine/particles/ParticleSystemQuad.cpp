/*
 * Turns simulated particles into textured quads and submits them in one call. The particlesChanged
 * hook rebuilds mQuads in node space from mParticles, and draw transforms copies of them into
 * mWorldQuads for the renderer. Choosing a picture caches four corner texture coordinates that the
 * whole system shares. Those coordinates and the colours are baked into mQuads at rebuild time,
 * while the texture and the blend function are read at draw time, so a picture change takes full
 * effect only after the next rebuild.
 */
#include "engine/particles/ParticleSystemQuad.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/QuadTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRegion.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(unsigned int totalParticles)
{
    return createAutoreleasedWith<ParticleSystemQuad>(&ParticleSystemQuad::initWithTotalParticles, totalParticles);
}

bool ParticleSystemQuad::initWithTotalParticles(unsigned int totalParticles)
{
    if (!ParticleSystem::initWithTotalParticles(totalParticles)) return false;
    // With both arrays reserved for the full count, the resizes in particlesChanged and draw need
    // no allocation until the particles outnumber it.
    mQuads.reserve(totalParticles);
    mWorldQuads.reserve(totalParticles);
    return true;
}

ParticleSystemQuad::~ParticleSystemQuad() { safeRelease(mTexture); }

void ParticleSystemQuad::setTexture(Texture2D* texture)
{
    // Null drops the held texture and leaves the cached coordinates alone; draw then submits
    // nothing.
    if (!texture) {
        assignRetained(mTexture, texture);
        return;
    }
    Size size = texture->getContentSize();
    setTextureWithRect(texture, Rect(0.f, 0.f, size.width, size.height));
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect)
{
    assignRetained(mTexture, texture);
    if (!texture) return;
    // The rectangle comes in points but texture coordinates are worked out from pixels. With a
    // scale factor of 2, a rectangle at (10, 0) of 16 x 16 points becomes (20, 0) and 32 x 32
    // pixels.
    float scale = Director::getInstance()->getContentScaleFactor();
    setTextureCoordinates(Rect(rect.origin * scale, rect.size * scale), false);
}

void ParticleSystemQuad::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) {
        logWarning("ParticleSystemQuad::setDisplayFrame: no frame");
        return;
    }
    // The texture must be assigned before the coordinates are computed, because
    // setTextureCoordinates divides the region by the size of mTexture. The frame's rectangle is
    // already in pixels, so no scale factor is applied.
    assignRetained(mTexture, frame->getTexture());
    setTextureCoordinates(frame->getRectInPixels(), frame->isRotated());
}

void ParticleSystemQuad::setTextureCoordinates(const Rect& rectInPixels, bool rotated)
{
    if (!mTexture) return;
    TextureRegion region;
    region.rectInPixels = rectInPixels;
    region.rotated = rotated;
    region.textureWidth = static_cast<float>(mTexture->getPixelsWide());
    region.textureHeight = static_cast<float>(mTexture->getPixelsHigh());
    // The arguments are fractions of the upright picture, x to the right and y upwards.
    // TextureRegion accounts for a rotated frame, so the quad corners need no special case.
    mTexCoordBottomLeft = region.texCoordAt(0.f, 0.f);
    mTexCoordBottomRight = region.texCoordAt(1.f, 0.f);
    mTexCoordTopLeft = region.texCoordAt(0.f, 1.f);
    mTexCoordTopRight = region.texCoordAt(1.f, 1.f);
}

// A custom function wins over the additive flag, which wins over the choice by texture alpha. Once
// setBlendFunc has been called, setBlendAdditive no longer changes the result.
BlendFunc ParticleSystemQuad::getBlendFunc() const
{
    if (mHasCustomBlend) return mCustomBlend;
    if (mBlendAdditive) return BlendFunc::ADDITIVE;
    return mTexture && !mTexture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_NON_PREMULTIPLIED
                                                          : BlendFunc::ALPHA_PREMULTIPLIED;
}

void ParticleSystemQuad::setBlendFunc(const BlendFunc& blend)
{
    mHasCustomBlend = true;
    mCustomBlend = blend;
}

void ParticleSystemQuad::particlesChanged()
{
    mQuads.resize(mParticles.size());
    const Vec2 reference = emitterReference();
    // This must agree with the default choice in getBlendFunc: no texture counts as premultiplied
    // in both places.
    const bool premultiply = !mTexture || mTexture->hasPremultipliedAlpha();
    for (std::size_t i = 0; i < mParticles.size(); ++i) {
        const Particle& p = mParticles[i];
        Vec2 center = p.pos;
        // Takes back the emitter's movement since the particle was born, so the particle does not
        // follow it. Born at startPos (100, 0) with the reference now at (130, 0), a particle at
        // pos (5, 0) is centred on (-25, 0). Grouped particles skip this and move with the node.
        if (positionType != PositionType::eGrouped) center -= reference - p.startPos;

        // The simulated colour can leave the 0 to 1 range, so it is clamped before alpha is
        // multiplied in and before the conversion to bytes.
        Color4F c(std::clamp(p.color.r, 0.f, 1.f), std::clamp(p.color.g, 0.f, 1.f), std::clamp(p.color.b, 0.f, 1.f),
                  std::clamp(p.color.a, 0.f, 1.f));
        if (premultiply) c = Color4F(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        Color4B color = c.toColor4B();

        float half = p.size * 0.5f;
        Quad& q = mQuads[i];
        if (p.rotation != 0.f) {
            // The sign is flipped so that positive degrees turn clockwise with y pointing up. For
            // size 4 and rotation 90, the top right corner moves from (2, 2) to (2, -2) relative
            // to the centre.
            float r = -degreesToRadians(p.rotation);
            float cr = std::cos(r), sr = std::sin(r);
            auto corner = [&](float x, float y) { return Vec2(center.x + x * cr - y * sr, center.y + x * sr + y * cr); };
            q.bottomLeft.position = corner(-half, -half);
            q.bottomRight.position = corner(half, -half);
            q.topLeft.position = corner(-half, half);
            q.topRight.position = corner(half, half);
        } else {
            q.bottomLeft.position = Vec2(center.x - half, center.y - half);
            q.bottomRight.position = Vec2(center.x + half, center.y - half);
            q.topLeft.position = Vec2(center.x - half, center.y + half);
            q.topRight.position = Vec2(center.x + half, center.y + half);
        }
        q.bottomLeft.color = q.bottomRight.color = q.topLeft.color = q.topRight.color = color;
        q.bottomLeft.texCoord = mTexCoordBottomLeft;
        q.bottomRight.texCoord = mTexCoordBottomRight;
        q.topLeft.texCoord = mTexCoordTopLeft;
        q.topRight.texCoord = mTexCoordTopRight;
    }
}

void ParticleSystemQuad::draw(Renderer& renderer)
{
    if (mQuads.empty() || !mTexture) return;
    mWorldQuads.resize(mQuads.size());
    // The transform is applied to copies, so mQuads stays in node space and can be drawn again
    // under another transform without a rebuild.
    for (std::size_t i = 0; i < mQuads.size(); ++i) mWorldQuads[i] = transformQuad(mQuads[i], mWorldTransform);
    DrawState state;
    state.texture = mTexture;
    state.blend = getBlendFunc();
    state.program = mShaderProgram;
    renderer.drawQuads(state, mWorldQuads.data(), mWorldQuads.size());
}

} // namespace engine
