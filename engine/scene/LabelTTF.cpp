/*
 * Turns text into a picture of white glyphs once, then draws that picture as a single tinted quad.
 * Setters that change what is shown call render(), which lays the text out through renderText(),
 * uploads the coverage as a texture and sets the content size. draw() only rebuilds the quad when
 * its colour, size or transform has changed. Layout runs in whole pixels, while font size,
 * dimensions and content size are in units that the director's content scale factor converts.
 */
#include "engine/scene/LabelTTF.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/TextLineBreaker.h"
#include "engine/scene/TrueTypeFont.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Tabs read as spaces; other control characters (and "\r") draw nothing.
std::u32string printableText(const std::string& text)
{
    std::u32string decoded = utf8ToUtf32(text);
    std::u32string out;
    out.reserve(decoded.size());
    for (char32_t c : decoded) {
        // The tab has to be turned into a space before the control character test, which would
        // otherwise drop it. The newline is let through for the line breaker.
        if (c == U'\t') c = U' ';
        if (c < 0x20 && c != U'\n') continue;
        out.push_back(c);
    }
    return out;
}

// The centred shift is floored so that lines start on a whole pixel: a box of 100 and a line of 33
// give 33.5, so 33. A line wider than the box gives a negative shift when centred or
// right-aligned, and blit() cuts what falls outside.
float horizontalShift(TextHAlignment alignment, float boxWidth, float lineWidth)
{
    switch (alignment) {
    case TextHAlignment::eLeft:
        return 0.f;
    case TextHAlignment::eCenter:
        return std::floor((boxWidth - lineWidth) * 0.5f);
    case TextHAlignment::eRight:
        return boxWidth - lineWidth;
    }
    return 0.f;
}

// Negative when the text is taller than the box: box 50 and text 80 give -15 centred and -30 at
// the bottom, so the first lines are cut.
int verticalShift(TextVAlignment alignment, int boxHeight, int textHeight)
{
    switch (alignment) {
    case TextVAlignment::eTop:
        return 0;
    case TextVAlignment::eCenter:
        return (boxHeight - textHeight) / 2;
    case TextVAlignment::eBottom:
        return boxHeight - textHeight;
    }
    return 0;
}

// Copies one glyph with its top left pixel at (x, y), skipping pixels outside the picture, so
// callers may pass positions that are negative or past the edge.
void blit(const TrueTypeGlyph& glyph, int x, int y, TextBitmap& out)
{
    for (int row = 0; row < glyph.rows; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= out.height) continue;
        for (int col = 0; col < glyph.width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= out.width) continue;
            std::uint8_t value = glyph.coverage[static_cast<std::size_t>(row) * glyph.width + col];
            std::uint8_t& target = out.alpha[static_cast<std::size_t>(ty) * out.width + tx];
            // Neighbouring glyph boxes can overlap after kerning. Keeping the larger coverage
            // stops the empty margin of one glyph from erasing the edge of another.
            target = std::max(target, value);
        }
    }
}
} // namespace

// ---------------------------------------------------------------- rendering

TextBitmap LabelTTF::renderText(TrueTypeFont& font, const std::string& text, int boxWidth, int boxHeight,
                                TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    TextBitmap bitmap;
    std::u32string chars = printableText(text);
    // Measures for the line breaker with the same advance and kerning that the two loops below add
    // up, so that lines break where the drawn text would pass the limit.
    auto advance = [&font](char32_t previous, char32_t current) {
        return font.glyph(current).advance + font.kerning(previous, current);
    };
    std::vector<TextLine> lines =
        TextLineBreaker::breakLines(chars, static_cast<float>(std::max(boxWidth, 0)), false, advance);

    std::vector<float> lineWidths;
    float widest = 0.f;
    for (const TextLine& line : lines) {
        float pen = 0.f;
        // The rightmost inked pixel can lie beyond the pen. With the pen at 20, a glyph with left
        // 1, width 12 and advance 11 moves the pen to 31 but has ink up to 33, so the line counts
        // as 33 wide.
        float ink = 0.f;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const TrueTypeGlyph& glyph = font.glyph(chars[i]);
            // The first character of a line gets 0 as its predecessor, so no kerning is taken
            // across a line break. The drawing loop must do the same or the measured widths no
            // longer fit.
            pen += font.kerning(i > line.begin ? chars[i - 1] : 0, chars[i]);
            if (glyph.width > 0) ink = std::max(ink, pen + static_cast<float>(glyph.left + glyph.width));
            pen += glyph.advance;
        }
        lineWidths.push_back(std::ceil(std::max(pen, ink)));
        widest = std::max(widest, lineWidths.back());
    }

    int textHeight = static_cast<int>(lines.size()) * font.getLineHeight();
    bitmap.width = std::min(boxWidth > 0 ? boxWidth : static_cast<int>(widest), kMaxTextureSide);
    bitmap.height = std::min(boxHeight > 0 ? boxHeight : textHeight, kMaxTextureSide);
    // An empty picture has no alpha data, which is how render() recognises that there is nothing
    // to upload.
    if (bitmap.width <= 0 || bitmap.height <= 0) return TextBitmap();
    bitmap.alpha.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);

    int top = verticalShift(vAlignment, bitmap.height, textHeight);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const TextLine& line = lines[l];
        int baseline = top + static_cast<int>(l) * font.getLineHeight() + font.getAscender();
        // Lines only go further down, so once the top of one is at or below the bottom edge the
        // rest can be skipped.
        if (baseline - font.getAscender() >= bitmap.height) break;
        float pen = horizontalShift(hAlignment, static_cast<float>(bitmap.width), lineWidths[l]);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const TrueTypeGlyph& glyph = font.glyph(chars[i]);
            pen += font.kerning(i > line.begin ? chars[i - 1] : 0, chars[i]);
            // The pen keeps its fraction and only the glyph's position is rounded, so rounding
            // errors don't add up along the line. glyph.top counts upwards from the baseline while
            // rows count downwards, hence the subtraction.
            blit(glyph, static_cast<int>(std::lround(pen)) + glyph.left, baseline - glyph.top, bitmap);
            pen += glyph.advance;
        }
    }
    return bitmap;
}

// ---------------------------------------------------------------- label

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return createAutoreleasedWith<LabelTTF>(&LabelTTF::initWithString, text, fontName, fontSize, dimensions,
                                            hAlignment, vAlignment);
}

LabelTTF::~LabelTTF()
{
    safeRelease(mTexture);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    mText = text;
    mFontName = fontName;
    mFontSize = fontSize;
    mDimensions = dimensions;
    mHAlignment = hAlignment;
    mVAlignment = vAlignment;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Set once all fields are filled, because render() does nothing before that. The result is
    // true even if the font can't be opened; the label then has no texture.
    mInitialised = true;
    render();
    return true;
}

// Like the other setters below, returns early on an equal value, since each render() lays out the
// text and uploads a texture again.
void LabelTTF::setString(const std::string& text)
{
    if (text == mText) return;
    mText = text;
    render();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    if (fontName == mFontName) return;
    mFontName = fontName;
    render();
}

void LabelTTF::setFontSize(float fontSize)
{
    if (fontSize == mFontSize) return;
    mFontSize = fontSize;
    render();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    if (dimensions == mDimensions) return;
    mDimensions = dimensions;
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment)
{
    if (alignment == mHAlignment) return;
    mHAlignment = alignment;
    render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment)
{
    if (alignment == mVAlignment) return;
    mVAlignment = alignment;
    render();
}

void LabelTTF::render()
{
    if (!mInitialised) return;
    ++mRenderCount;
    // Set ahead of the early return below, because the content size changes on that path too and
    // the quad is built from it.
    mQuadDirty = true;
    safeRelease(mTexture);
    float scale = Director::getInstance()->getContentScaleFactor();
    // Glyphs are rasterised at the screen's pixel size: font size 12.5 at scale 2 asks for a 25
    // pixel font.
    int pixelSize = static_cast<int>(std::lround(mFontSize * scale));
    TrueTypeFont* font = TrueTypeFont::create(mFontName, pixelSize);
    TextBitmap bitmap;
    if (font) {
        int boxWidth = static_cast<int>(std::lround(std::max(mDimensions.width, 0.f) * scale));
        int boxHeight = static_cast<int>(std::lround(std::max(mDimensions.height, 0.f) * scale));
        bitmap = renderText(*font, mText, boxWidth, boxHeight, mHAlignment, mVAlignment);
    }
    // Reached without a font or when the picture has no area. The label keeps the requested box as
    // its content size, with negative sides counted as 0.
    if (bitmap.alpha.empty()) {
        setContentSize(Size(std::max(mDimensions.width, 0.f), std::max(mDimensions.height, 0.f)));
        return;
    }
    // White glyphs: premultiplied, every channel carries the coverage.
    std::vector<std::uint8_t> rgba(bitmap.alpha.size() * 4);
    for (std::size_t i = 0; i < bitmap.alpha.size(); ++i) {
        std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, bitmap.alpha[i]);
    }
    auto* texture = new Texture2D();
    // The reference from new becomes the label's own and is given up in the destructor or at the
    // next render. If the upload fails it is released here and mTexture is not set.
    if (texture->initWithRGBA(rgba.data(), bitmap.width, bitmap.height, true, true)) {
        mTexture = texture;
    } else {
        texture->release();
    }
    // Back from pixels to the label's units: a picture 101 pixels wide at scale 2 makes the
    // content 50.5 wide.
    setContentSize(Size(static_cast<float>(bitmap.width) / scale, static_cast<float>(bitmap.height) / scale));
}

// Corners are stored already transformed to world space. Picture rows run from the top down, so
// texture v 0 belongs to y = h and v 1 to y = 0.
void LabelTTF::buildQuad()
{
    const AffineTransform& t = mWorldTransform;
    Color4B color = vertexColor();
    float w = mContentSize.width;
    float h = mContentSize.height;
    mQuad.topLeft = {t.apply(Vec2(0.f, h)), color, Vec2(0.f, 0.f)};
    mQuad.bottomLeft = {t.apply(Vec2(0.f, 0.f)), color, Vec2(0.f, 1.f)};
    mQuad.topRight = {t.apply(Vec2(w, h)), color, Vec2(1.f, 0.f)};
    mQuad.bottomRight = {t.apply(Vec2(w, 0.f)), color, Vec2(1.f, 1.f)};
    mQuadTransform = t;
    mQuadDirty = false;
}

void LabelTTF::draw(Renderer& renderer)
{
    if (!mTexture) return;
    // A move of the label or a parent sets no flag here; comparing with the transform of the last
    // build catches it.
    if (mQuadDirty || !(mQuadTransform == mWorldTransform)) buildQuad();
    DrawState state;
    state.texture = mTexture;
    state.blend = mBlendFunc;
    state.program = mShaderProgram;
    renderer.drawQuads(state, &mQuad, 1);
}

} // namespace engine
