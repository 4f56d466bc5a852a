#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/TextAlignment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D;
class TrueTypeFont;

// Text rendered into an 8-bit coverage picture, rows top first.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// A label in a system (TrueType) font. The text is rendered once into a texture of white
// glyphs, and drawn as one quad tinted by the label's colour and opacity. With dimensions,
// lines wrap at dimensions.width and the text is aligned inside that box; without, the box
// fits the text. It re-renders only when the text, font, size, box or alignment change.
// Anchor point (0.5, 0.5).
class LabelTTF : public NodeRGBA {
public:
    static constexpr int kMaxTextureSide = 4096;

    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size(),
                            TextHAlignment hAlignment = TextHAlignment::eCenter,
                            TextVAlignment vAlignment = TextVAlignment::eTop);
    ~LabelTTF() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return mFontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return mFontSize; }
    // A zero width means no wrapping; a zero height fits the box to the lines.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return mDimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return mHAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return mVAlignment; }

    // Null while the text is empty.
    Texture2D* getTexture() const { return mTexture; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    // How many times the text was rendered (each change of what it shows renders once).
    unsigned int getRenderCount() const { return mRenderCount; }

    void draw(Renderer& renderer) override;

    // Lays out and renders text in pixels. A box side of 0 fits the text; the picture is
    // at most kMaxTextureSide on each side (what lies beyond is cut).
    static TextBitmap renderText(TrueTypeFont& font, const std::string& text, int boxWidth, int boxHeight,
                                 TextHAlignment hAlignment, TextVAlignment vAlignment);

protected:
    void displayedColorChanged() override { mQuadDirty = true; }

private:
    void render();
    void buildQuad();

    std::string mText;
    std::string mFontName;
    float mFontSize = 0.f;
    Size mDimensions;
    TextHAlignment mHAlignment = TextHAlignment::eCenter;
    TextVAlignment mVAlignment = TextVAlignment::eTop;

    Texture2D* mTexture = nullptr;
    BlendFunc mBlendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    unsigned int mRenderCount = 0;
    bool mInitialised = false;
    Quad mQuad;
    AffineTransform mQuadTransform;
    bool mQuadDirty = true;
};

} // namespace engine
