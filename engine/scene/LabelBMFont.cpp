/*
 * Turns a string into one textured quad per visible glyph and draws them all in a single call.
 * Changes to the text, width, alignment, line breaking or font rebuild the whole layout: break
 * into lines, place glyphs from the left, shift each line for its alignment, then colour the
 * quads. A change of colour alone only recolours the existing quads. World-space quads are cached
 * and rebuilt when the layout, colour or transform changes.
 */
#include "engine/scene/LabelBMFont.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/core/Director.h"
#include "engine/render/QuadTransform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BMFontConfiguration.h"
#include "engine/scene/TextLineBreaker.h"

#include <algorithm>

namespace engine {

namespace {
// Loads page 0 only, so glyphs are all drawn from that image. Null is a permitted result: the
// label then keeps its layout and size but draws nothing.
Texture2D* loadPage(const BMFontConfiguration& configuration, const std::string& fntFile)
{
    const std::string& page = configuration.getPageFile(0);
    Texture2D* texture = page.empty() ? nullptr : TextureCache::getInstance()->addImage(page);
    if (!texture)
        logWarning("LabelBMFont: %s: page image \"%s\" could not be loaded", fntFile.c_str(), page.c_str());
    return texture;
}

float alignmentShift(TextHAlignment alignment, float boxWidth, float lineWidth)
{
    switch (alignment) {
    case TextHAlignment::eLeft:
        return 0.f;
    case TextHAlignment::eCenter:
        return (boxWidth - lineWidth) * 0.5f;
    case TextHAlignment::eRight:
        return boxWidth - lineWidth;
    }
    return 0.f;
}
} // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset)
{
    return createAutoreleasedWith<LabelBMFont>(&LabelBMFont::initWithString, text, fntFile, width, alignment,
                                               imageOffset);
}

LabelBMFont::~LabelBMFont()
{
    // Gives back the references taken by assignRetained in setFntFile.
    safeRelease(mTexture);
    safeRelease(mConfiguration);
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset)
{
    mText = text;
    mWidth = std::max(width, 0.f);
    mAlignment = alignment;
    mImageOffset = imageOffset;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // mInitialised is still false on a first init, so the layout call inside setFntFile returns at
    // once and the text is laid out just once, below.
    if (!setFntFile(fntFile)) return false;
    mInitialised = true;
    updateLayout();
    return true;
}

bool LabelBMFont::setFntFile(const std::string& fntFile)
{
    if (mConfiguration && fntFile == mFntFile) return true;
    BMFontConfiguration* configuration = BMFontConfiguration::create(fntFile);
    if (!configuration) {
        logWarning("LabelBMFont: cannot use the font \"%s\"", fntFile.c_str());
        // Nothing has been replaced yet, so a label that already had a font keeps it after a
        // failure.
        return false;
    }
    // The label holds its own reference, because purging the configuration cache would otherwise
    // free the font under it.
    assignRetained(mConfiguration, configuration);
    mFntFile = fntFile;
    Texture2D* texture = loadPage(*configuration, fntFile);
    assignRetained(mTexture, texture);
    // Blend function and vertex colours must agree: premultiplied pages need colours already
    // multiplied by opacity, others need straight ones. This is settled before updateLayout(),
    // which writes the colours into the quads.
    bool premultiplied = !mTexture || mTexture->hasPremultipliedAlpha();
    mBlendFunc = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    setOpacityModifyRGB(premultiplied);
    updateLayout();
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    if (text == mText) return;
    mText = text;
    updateLayout();
}

void LabelBMFont::setWidth(float width)
{
    width = std::max(width, 0.f);
    if (width == mWidth) return;
    mWidth = width;
    updateLayout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment)
{
    if (alignment == mAlignment) return;
    mAlignment = alignment;
    updateLayout();
}

void LabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    if (breakWithoutSpace == mBreakWithoutSpace) return;
    mBreakWithoutSpace = breakWithoutSpace;
    updateLayout();
}

// Font metrics are in pixels of the page image; the layout is in points.
void LabelBMFont::updateLayout()
{
    if (!mInitialised || !mConfiguration) return;
    const BMFontConfiguration& font = *mConfiguration;
    const float pixelsPerPoint = Director::getInstance()->getContentScaleFactor();

    std::u32string text = utf8ToUtf32(mText);
    // Carriage returns would otherwise be looked up as glyphs and counted as missing.
    text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());
    // Measures text for the line breaker with the same advance and kerning that the placement loop
    // adds to the pen, so measured and placed widths agree. A missing glyph takes no room in
    // either. A zero previous character means there is no pair to kern.
    auto advance = [&font, pixelsPerPoint](char32_t previous, char32_t current) {
        const GlyphDef* glyph = font.glyph(current);
        if (!glyph) return 0.f;
        int kerning = previous ? font.kerning(previous, current) : 0;
        return static_cast<float>(glyph->xAdvance + kerning) / pixelsPerPoint;
    };
    std::vector<TextLine> lines = TextLineBreaker::breakLines(text, mWidth, mBreakWithoutSpace, advance);

    // The loaded image's real size takes precedence over the size given in the font file. The
    // checks below keep the texture coordinate divisions from dividing by zero.
    float pageWidth = mTexture ? static_cast<float>(mTexture->getPixelsWide()) : font.getPageSize().width;
    float pageHeight = mTexture ? static_cast<float>(mTexture->getPixelsHigh()) : font.getPageSize().height;
    if (pageWidth <= 0.f) pageWidth = 1.f;
    if (pageHeight <= 0.f) pageHeight = 1.f;
    const float lineHeight = static_cast<float>(font.getLineHeight()) / pixelsPerPoint;
    const float height = lineHeight * static_cast<float>(lines.size());

    mQuads.clear();
    std::vector<std::size_t> lineStarts;
    std::vector<float> lineWidths;
    std::size_t missing = 0;
    char32_t firstMissing = 0;
    float widest = 0.f;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        lineStarts.push_back(mQuads.size());
        // y points up, so the first line starts at the full height. Three lines of 20 have their
        // tops at 60, 40 and 20.
        const float lineTop = height - lineHeight * static_cast<float>(l);
        float pen = 0.f;
        float right = 0.f;
        for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) {
            const GlyphDef* glyph = font.glyph(text[i]);
            if (!glyph) {
                // Only the first missing character is remembered, which gives one warning per
                // layout instead of one per character.
                if (missing++ == 0) firstMissing = text[i];
                continue;
            }
            // Kerning applies only within a line, so the first character ignores the one before
            // the break.
            if (i > lines[l].begin)
                pen += static_cast<float>(font.kerning(text[i - 1], text[i])) / pixelsPerPoint;
            const Rect& r = glyph->rect;
            // Glyphs with an empty rectangle, such as a typical space, get no quad but still move
            // the pen.
            if (r.size.width > 0.f && r.size.height > 0.f) {
                float left = pen + static_cast<float>(glyph->xOffset) / pixelsPerPoint;
                float top = lineTop - static_cast<float>(glyph->yOffset) / pixelsPerPoint;
                float w = r.size.width / pixelsPerPoint;
                float h = r.size.height / pixelsPerPoint;
                float u0 = (r.origin.x + mImageOffset.x) / pageWidth;
                // v grows downwards from the top of the page while y grows upwards, so the top
                // vertices take v0 and the bottom ones v1.
                float v0 = (r.origin.y + mImageOffset.y) / pageHeight;
                float u1 = u0 + r.size.width / pageWidth;
                float v1 = v0 + r.size.height / pageHeight;
                Quad quad;
                quad.topLeft = {Vec2(left, top), Color4B(), Vec2(u0, v0)};
                quad.bottomLeft = {Vec2(left, top - h), Color4B(), Vec2(u0, v1)};
                quad.topRight = {Vec2(left + w, top), Color4B(), Vec2(u1, v0)};
                quad.bottomRight = {Vec2(left + w, top - h), Color4B(), Vec2(u1, v1)};
                mQuads.push_back(quad);
                right = std::max(right, left + w);
            }
            pen += static_cast<float>(glyph->xAdvance) / pixelsPerPoint;
        }
        // A glyph's image may reach past its advance, so the line is as wide as the further of the
        // two.
        lineWidths.push_back(std::max(pen, right));
        widest = std::max(widest, lineWidths.back());
    }
    if (missing > 0) {
        logWarning("LabelBMFont: %s has no glyph for U+%04X; %zu character(s) of \"%s\" skipped",
                   mFntFile.c_str(), static_cast<unsigned>(firstMissing), missing, mText.c_str());
    }

    for (std::size_t l = 0; l < lines.size(); ++l) {
        // Lines are aligned within the widest line, not within mWidth, so a single line never
        // shifts.
        float shift = alignmentShift(mAlignment, widest, lineWidths[l]);
        if (shift == 0.f) continue;
        // A line's quads end where the next line's begin. A line without quads gives an empty
        // range.
        std::size_t end = l + 1 < lines.size() ? lineStarts[l + 1] : mQuads.size();
        for (std::size_t q = lineStarts[l]; q < end; ++q) {
            for (Vertex* v :
                 {&mQuads[q].topLeft, &mQuads[q].bottomLeft, &mQuads[q].topRight, &mQuads[q].bottomRight}) {
                v->position.x += shift;
            }
        }
    }
    mLineCount = lines.size();
    // The content size is that of the laid-out text, not the width limit.
    setContentSize(Size(widest, height));
    // The new quads hold placeholder colours until this call, which also marks the world copies
    // stale.
    applyColor();
}

void LabelBMFont::applyColor()
{
    Color4B color = vertexColor();
    for (Quad& q : mQuads)
        q.topLeft.color = q.bottomLeft.color = q.topRight.color = q.bottomRight.color = color;
    mWorldQuadsDirty = true;
}

// Colour changes never move glyphs, so no new layout is needed.
void LabelBMFont::displayedColorChanged()
{
    applyColor();
}

void LabelBMFont::draw(Renderer& renderer)
{
    if (!mTexture || mQuads.empty()) return;
    // Without a change in quads or transform, the world quads of the previous draw are submitted
    // again.
    if (mWorldQuadsDirty || !(mWorldQuadsTransform == mWorldTransform)) {
        mWorldQuads.resize(mQuads.size());
        const AffineTransform& t = mWorldTransform;
        for (std::size_t i = 0; i < mQuads.size(); ++i) {
            mWorldQuads[i] = transformQuad(mQuads[i], t);
        }
        mWorldQuadsTransform = t;
        mWorldQuadsDirty = false;
    }
    DrawState state;
    state.texture = mTexture;
    state.blend = mBlendFunc;
    state.program = mShaderProgram;
    renderer.drawQuads(state, mWorldQuads.data(), mWorldQuads.size());
}

} // namespace engine
