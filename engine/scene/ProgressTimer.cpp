/*
 * Draws part of a sprite's picture according to a percentage, as a growing sector or a bar.
 * Setters mark the geometry dirty, and draw and the vertex getters go through refreshGeometry,
 * which also compares the sprite's look with the last one seen and rebuilds on a change. The shape
 * is worked out as fractions of the picture, which vertexAt turns into positions, texture
 * coordinates and colours. draw keeps a second copy of the vertices in world space.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;

// Clockwise angle from straight up, in [0, 2 pi).
float clockwiseAngle(const Vec2& from, const Vec2& to)
{
    // Swapped arguments measure from up instead of right: a point to the right gives pi/2, one to
    // the left gives -pi/2, shifted to 3 pi/2.
    float a = std::atan2(to.x - from.x, to.y - from.y);
    return a < 0.f ? a + kTwoPi : a;
}

// Where the ray from m at a clockwise angle from up leaves the unit square.
Vec2 boundaryPoint(const Vec2& m, float angle)
{
    Vec2 d(std::sin(angle), std::cos(angle));
    float t = 2.f; // longer than the square's diagonal
    // Takes the nearest edge ahead; the thresholds avoid dividing by almost zero. From (0.5, 0.5)
    // at pi/2 the right edge is 0.5 away, giving (1, 0.5).
    if (d.x > 1e-6f) t = std::min(t, (1.f - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.f - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    return Vec2(std::clamp(m.x + t * d.x, 0.f, 1.f), std::clamp(m.y + t * d.y, 0.f, 1.f));
}
} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    return createAutoreleasedWith<ProgressTimer>(&ProgressTimer::initWithSprite, sprite);
}

ProgressTimer::~ProgressTimer()
{
    safeRelease(mSprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!sprite) {
        logWarning("ProgressTimer: no sprite");
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (!sprite || sprite == mSprite) return;
    assignRetained(mSprite, sprite);
    setContentSize(sprite->getContentSize());
    mGeometryDirty = true;
}

void ProgressTimer::setType(ProgressTimerType type)
{
    if (type == mType) return;
    mType = type;
    mGeometryDirty = true;
}

void ProgressTimer::setPercentage(float percentage)
{
    // The upper limit keeps the radial sweep within one full turn.
    percentage = std::clamp(percentage, 0.f, 100.f);
    if (percentage == mPercentage) return;
    mPercentage = percentage;
    mGeometryDirty = true;
}

void ProgressTimer::setReverseProgress(bool reverse)
{
    if (reverse == mReverse) return;
    mReverse = reverse;
    mGeometryDirty = true;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    mMidpoint = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
    mGeometryDirty = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    mBarChangeRate = Vec2(std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f));
    mGeometryDirty = true;
}

// Gathers the sprite state that the vertices are built from. Anything new that vertexAt reads from
// the sprite belongs here too, or its changes go unnoticed.
ProgressTimer::SpriteLook ProgressTimer::lookOf(const Sprite& sprite)
{
    SpriteLook look;
    look.texture = sprite.getTexture();
    look.rect = sprite.getTextureRect();
    look.offset = sprite.getOffsetPosition();
    look.color = Color4B(sprite.getDisplayedColor(), sprite.getDisplayedOpacity());
    look.rotated = sprite.isTextureRectRotated();
    look.flipX = sprite.isFlipX();
    look.flipY = sprite.isFlipY();
    look.premultiplied = sprite.isOpacityModifyRGB();
    return look;
}

void ProgressTimer::displayedColorChanged()
{
    // The colour is baked into the vertices, so they must be rebuilt.
    mGeometryDirty = true;
}

Vertex ProgressTimer::vertexAt(float fx, float fy) const
{
    const Rect& rect = mSprite->getTextureRect();
    const Vec2& origin = mSprite->getOffsetPosition();
    Color3B c = mSprite->getDisplayedColor();
    Color4B color(multiply(c.r, mDisplayedColor.r), multiply(c.g, mDisplayedColor.g),
                  multiply(c.b, mDisplayedColor.b),
                  multiply(mSprite->getDisplayedOpacity(), mDisplayedOpacity));
    // For premultiplied pictures the colour is scaled by the final alpha, after both opacities are
    // combined.
    if (mSprite->isOpacityModifyRGB()) {
        color = Color4B(multiply(color.r, color.a), multiply(color.g, color.a), multiply(color.b, color.a),
                        color.a);
    }
    Vertex v;
    v.position = Vec2(origin.x + fx * rect.size.width, origin.y + fy * rect.size.height);
    v.color = color;
    v.texCoord = mSprite->texCoordAt(fx, fy);
    return v;
}

void ProgressTimer::updateGeometry()
{
    mVertexCount = 0;
    // Flags are settled before the early return, so an empty timer is not rebuilt on every call.
    mGeometryDirty = false;
    mWorldDirty = true;
    if (!mSprite || mPercentage <= 0.f) return;
    if (mType == eProgressTimerTypeRadial) {
        updateRadial();
    } else {
        updateBar();
    }
}

void ProgressTimer::updateRadial()
{
    // Worked out clockwise; a reversed sweep is the clockwise one of the mirrored picture.
    auto mirror = [this](Vec2 p) { return mReverse ? Vec2(1.f - p.x, p.y) : p; };
    // Mirroring twice restores a point, so the hub below is mMidpoint again.
    Vec2 m = mirror(mMidpoint);
    float sweep = kTwoPi * mPercentage / 100.f;

    Vec2 fan[6];
    std::size_t n = 0;
    fan[n++] = Vec2(m.x, 1.f);
    const Vec2 corners[4] = {Vec2(1.f, 1.f), Vec2(1.f, 0.f), Vec2(0.f, 0.f), Vec2(0.f, 1.f)};
    for (const Vec2& corner : corners) {
        // At 50 percent from the centre the sweep is pi: the two right corners, at pi/4 and 3
        // pi/4, pass. With start and end that makes four points and three triangles.
        if (clockwiseAngle(m, corner) < sweep) fan[n++] = corner;
    }
    // A full turn closes on the exact starting point, so rounding cannot leave a gap.
    fan[n++] = mPercentage >= 100.f ? fan[0] : boundaryPoint(m, sweep);

    Vec2 hub = mirror(m);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        Vec2 a = mirror(fan[i]);
        Vec2 b = mirror(fan[i + 1]);
        mVertices[mVertexCount++] = vertexAt(hub.x, hub.y);
        mVertices[mVertexCount++] = vertexAt(a.x, a.y);
        mVertices[mVertexCount++] = vertexAt(b.x, b.y);
    }
}

void ProgressTimer::updateBar()
{
    float f = mPercentage / 100.f;
    // Rate 1 grows the axis from nothing, rate 0 keeps it full. At 25 percent they give 0.25 and
    // 1, and rate 0.5 gives 0.625.
    float ex = mBarChangeRate.x * f + (1.f - mBarChangeRate.x);
    float ey = mBarChangeRate.y * f + (1.f - mBarChangeRate.y);
    if (ex <= 0.f || ey <= 0.f) return;
    Vec2 m = mReverse ? Vec2(1.f - mMidpoint.x, 1.f - mMidpoint.y) : mMidpoint;
    // The shown span keeps the midpoint at the same relative place inside it.
    float x0 = m.x * (1.f - ex);
    float y0 = m.y * (1.f - ey);
    // With a width of 0.25, midpoint 0.5 shows 0.375 to 0.625, and midpoint 0 shows 0 to 0.25,
    // growing from the left.
    float x1 = x0 + ex;
    float y1 = y0 + ey;
    // Top left, bottom left, top right, bottom right: draw fills its Quad in this order.
    mVertices[0] = vertexAt(x0, y1);
    mVertices[1] = vertexAt(x0, y0);
    mVertices[2] = vertexAt(x1, y1);
    mVertices[3] = vertexAt(x1, y0);
    mVertexCount = 4;
}

void ProgressTimer::refreshGeometry()
{
    if (!mSprite) return;
    // The sprite is not a child: pick up changes of its picture and colour here.
    SpriteLook look = lookOf(*mSprite);
    if (!(look == mLook)) {
        mLook = look;
        mGeometryDirty = true;
    }
    if (mGeometryDirty) updateGeometry();
}

const Vertex* ProgressTimer::getVertices()
{
    refreshGeometry();
    // Points into this object's own buffer, which the next rebuild overwrites.
    return mVertices.data();
}

std::size_t ProgressTimer::getVertexCount()
{
    refreshGeometry();
    return mVertexCount;
}

void ProgressTimer::draw(Renderer& renderer)
{
    if (!mSprite) return;
    refreshGeometry();
    if (mVertexCount == 0) return;
    // World positions are reused until the shape or the node's world transform changes.
    if (mWorldDirty || !(mWorldTransformUsed == mWorldTransform)) {
        for (std::size_t i = 0; i < mVertexCount; ++i) {
            mWorldVertices[i] = mVertices[i];
            mWorldVertices[i].position = mWorldTransform.apply(mVertices[i].position);
        }
        mWorldTransformUsed = mWorldTransform;
        mWorldDirty = false;
    }
    DrawState state;
    state.texture = mSprite->getTexture();
    state.blend = mSprite->getBlendFunc();
    // A program set on this node takes precedence over the sprite's.
    state.program = mShaderProgram ? mShaderProgram : mSprite->getShaderProgram();
    // Bars are stored as four corners, radial shapes as separate triangles. The refresh above
    // ensures the vertices match the current type.
    if (mType == eProgressTimerTypeBar) {
        Quad quad{mWorldVertices[0], mWorldVertices[1], mWorldVertices[2], mWorldVertices[3]};
        renderer.drawQuads(state, &quad, 1);
    } else {
        renderer.drawTriangles(state, mWorldVertices.data(), mVertexCount);
    }
}

} // namespace engine
