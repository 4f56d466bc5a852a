#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/TextAlignment.h"

#include <string>
#include <vector>

namespace engine {

class BMFontConfiguration;
class Texture2D;

// Text in a bitmap font (the BMFont ".fnt" text format with one page image). Lines break at
// "\n" and, with a width limit, at spaces (a word longer than the limit is cut where it
// must); each line is aligned within the widest line. Lines are the font's lineHeight apart,
// kerning pairs are applied, and characters the font lacks are skipped with one log line.
// The content size is the laid-out text box; the anchor point is (0.5, 0.5).
// Every glyph is one quad of the page texture, all drawn in one submission. The quads are
// laid out when the text or layout changes and moved to the screen only when the label's
// transform or colour changes. Colour and opacity cascade to children.
class LabelBMFont : public NodeRGBA {
public:
    // `width` limits the lines (0: no limit), in the label's own units (before its scale).
    // `imageOffset` shifts every glyph's rectangle in the page image (pixels), for fonts
    // whose page sits inside a larger atlas. Null when the font cannot be read.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0.f,
                               TextHAlignment alignment = TextHAlignment::eLeft,
                               const Vec2& imageOffset = Vec2());
    ~LabelBMFont() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width,
                        TextHAlignment alignment, const Vec2& imageOffset);

    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    void setWidth(float width);
    float getWidth() const { return mWidth; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return mAlignment; }
    // Breaks lines between any two characters instead of at spaces (for scripts without them).
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    bool isLineBreakWithoutSpace() const { return mBreakWithoutSpace; }
    // Switches to another font; false (and nothing changes) when it cannot be read.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return mFntFile; }

    BMFontConfiguration* getConfiguration() const { return mConfiguration; }
    // Null when the page image could not be loaded (the label then lays out but draws nothing).
    Texture2D* getTexture() const { return mTexture; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }

    // The glyph quads in the label's own space, in text order (glyphs without pixels, like
    // spaces, have none).
    const std::vector<Quad>& getQuads() const { return mQuads; }
    std::size_t getLineCount() const { return mLineCount; }

    void draw(Renderer& renderer) override;

protected:
    void displayedColorChanged() override;

private:
    void updateLayout();
    void applyColor();

    std::string mText;
    std::string mFntFile;
    float mWidth = 0.f;
    TextHAlignment mAlignment = TextHAlignment::eLeft;
    bool mBreakWithoutSpace = false;
    Vec2 mImageOffset;

    BMFontConfiguration* mConfiguration = nullptr;
    Texture2D* mTexture = nullptr;
    BlendFunc mBlendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool mInitialised = false;

    std::vector<Quad> mQuads;      // the label's space
    std::vector<Quad> mWorldQuads; // as last drawn
    std::size_t mLineCount = 0;
    AffineTransform mWorldQuadsTransform;
    bool mWorldQuadsDirty = true;
};

} // namespace engine
