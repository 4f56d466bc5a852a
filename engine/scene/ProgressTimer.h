#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/NodeRGBA.h"

#include <array>
#include <cstddef>

namespace engine {

class Sprite;
class Texture2D;

enum ProgressTimerType {
    // A clockwise sweep from twelve o'clock around the midpoint.
    eProgressTimerTypeRadial,
    // A rectangle growing from the midpoint along the bar change rate.
    eProgressTimerTypeBar,
};

// Shows part of a sprite's picture according to a percentage (0 to 100): a radial sweep drawn
// as a triangle fan from the midpoint through the sprite's texture (nothing at 0, the whole
// picture at 100), or a bar. The sprite is held, not added as a child; its texture, flips,
// blend function, colour and opacity are used, and the timer's own colour and opacity tint it
// further. The node takes the sprite's content size.
class ProgressTimer : public NodeRGBA {
public:
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setType(ProgressTimerType type);
    ProgressTimerType getType() const { return mType; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return mPercentage; }
    Sprite* getSprite() const { return mSprite; }
    void setSprite(Sprite* sprite);
    // Radial: sweep counter-clockwise. Bar: grow from the other side of the midpoint.
    void setReverseProgress(bool reverse);
    bool isReverseDirection() const { return mReverse; }
    // Radial: the centre of the sweep. Bar: the point the bar grows from. Fractions of the
    // sprite's drawn rectangle, (0.5, 0.5) by default.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return mMidpoint; }
    // Bar only: how much each axis follows the percentage; (1, 0) is a horizontal bar,
    // (0, 1) a vertical one, (1, 1) grows both ways.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return mBarChangeRate; }

    void draw(Renderer& renderer) override;
    // What draw submits, in the node's own space: triangles (radial) or 4 vertices of one
    // quad in topLeft, bottomLeft, topRight, bottomRight order (bar).
    const Vertex* getVertices();
    std::size_t getVertexCount();

protected:
    void displayedColorChanged() override;

private:
    // What the geometry depends on in the sprite.
    struct SpriteLook {
        const Texture2D* texture = nullptr;
        Rect rect;
        Vec2 offset;
        Color4B color;
        bool rotated = false;
        bool flipX = false;
        bool flipY = false;
        bool premultiplied = false;
        bool operator==(const SpriteLook& o) const
        {
            return texture == o.texture && rect == o.rect && offset == o.offset && color == o.color &&
                   rotated == o.rotated && flipX == o.flipX && flipY == o.flipY &&
                   premultiplied == o.premultiplied;
        }
    };
    static SpriteLook lookOf(const Sprite& sprite);

    // Rebuilds the geometry when the timer or its sprite changed.
    void refreshGeometry();
    void updateGeometry();
    void updateRadial();
    void updateBar();
    // A point given as fractions of the sprite's drawn rectangle, as a vertex.
    Vertex vertexAt(float fx, float fy) const;

    Sprite* mSprite = nullptr;
    ProgressTimerType mType = eProgressTimerTypeRadial;
    float mPercentage = 0.f;
    bool mReverse = false;
    Vec2 mMidpoint{0.5f, 0.5f};
    Vec2 mBarChangeRate{1.f, 1.f};

    // The fan has at most 6 triangles: up to four corners and the end of the sweep.
    static constexpr std::size_t kMaxVertices = 18;
    std::array<Vertex, kMaxVertices> mVertices{};
    std::array<Vertex, kMaxVertices> mWorldVertices{};
    std::size_t mVertexCount = 0;
    AffineTransform mWorldTransformUsed;
    bool mWorldDirty = true;
    bool mGeometryDirty = true;
    SpriteLook mLook;
};

} // namespace engine
