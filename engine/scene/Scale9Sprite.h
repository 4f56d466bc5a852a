#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/NodeRGBA.h"

#include <array>
#include <cstddef>
#include <string>

namespace engine {

class SpriteFrame;

// A nine-slice picture: the cap insets cut it into a 3 x 3 grid; sizing the node keeps the
// corners as they are, stretches the edges along their length and the centre both ways.
// A size smaller than two borders shrinks the borders in proportion and drops the centre.
// Trimmed atlas frames are sliced in their untrimmed box, so the insets mean the same as on
// the picture the artist drew. The slices are drawn as up to nine quads in one submission.
class Scale9Sprite : public NodeRGBA {
public:
    // `capInsets` is the centre rectangle of the untrimmed picture in points, measured from
    // its top-left corner; an empty rectangle takes the middle third each way.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    // Null (and a log line) when the frame is not in the sprite-frame cache.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect());
    ~Scale9Sprite() override;

    bool initWithFile(const std::string& file, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    // Another picture with the same insets and size.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return mFrame; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return mCapInsets; }
    // The untrimmed picture's size.
    const Size& getOriginalSize() const;

    // The size the picture is stretched to: the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return mContentSize; }
    void setContentSize(const Size& size) override;

    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    void draw(Renderer& renderer) override;
    // The slices in the node's own space (empty slices are left out).
    const Quad* getQuads() const { return mQuads.data(); }
    std::size_t getQuadCount() const { return mQuadCount; }

protected:
    void displayedColorChanged() override;

private:
    void updateSlices();
    void updateColor();

    SpriteFrame* mFrame = nullptr;
    Rect mCapInsets;
    BlendFunc mBlendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::array<Quad, 9> mQuads{};
    std::array<Quad, 9> mWorldQuads{};
    std::size_t mQuadCount = 0;
    AffineTransform mWorldQuadsTransform;
    bool mWorldQuadsDirty = true;
};

} // namespace engine
