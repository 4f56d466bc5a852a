/*
 * Draws a single line segment whose ends are stored in the layer's own space and converted to
 * world space at each draw. Colour and opacity are also read at draw time, so later changes to
 * them or to the layer's position show without rebuilding anything.
 */
#include "Classes/kit/HorizontalDrawLine.h"

#include "engine/render/Renderer.h"

HorizontalDrawLine* HorizontalDrawLine::create(float x, float y, float length, float lineWidth)
{
    return engine::createAutoreleasedWith<HorizontalDrawLine>(&HorizontalDrawLine::initWithLine, x, y, length,
                                                              lineWidth);
}

bool HorizontalDrawLine::initWithLine(float x, float y, float length, float lineWidth)
{
    if (!Layer::init()) return false;
    mX = x;
    mY = y;
    mLength = length;
    mLineWidth = lineWidth;
    setColor(engine::Color3B(255, 0, 0));
    setOpacity(255);
    return true;
}

void HorizontalDrawLine::draw(engine::Renderer& renderer)
{
    const engine::Color4B color(getColor(), getOpacity());
    mVertices[0].position = mWorldTransform.apply(engine::Vec2(mX, mY));
    // With x at 10 and a length of 100 the ends are at 10 and 110 before the transform.
    mVertices[1].position = mWorldTransform.apply(engine::Vec2(mX + mLength, mY));
    mVertices[0].color = mVertices[1].color = color;
    renderer.drawLines(mVertices.data(), mVertices.size(), mLineWidth,
                       engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
}
