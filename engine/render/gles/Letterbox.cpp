/*
 * Maps a view in points onto a pixel surface and back. The scale, picture size and margins are
 * worked out once, and both conversions then only read them, so they need a box fitted for the
 * same view.
 */
#include "engine/render/gles/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::fit(const Size& view, int surfaceWidth, int surfaceHeight)
{
    Letterbox box;
    box.surfaceWidth = surfaceWidth;
    box.surfaceHeight = surfaceHeight;
    if (view.width <= 0.f || view.height <= 0.f || surfaceWidth <= 0 || surfaceHeight <= 0) {
        box.width = std::max(surfaceWidth, 0);
        box.height = std::max(surfaceHeight, 0);
        return box;
    }
    // The smaller ratio wins, so neither side overflows: 480x320 points on 1136x640 pixels gives
    // min(2.37, 2) = 2, a 960x640 picture and x = 88.
    box.scale = std::min(surfaceWidth / view.width, surfaceHeight / view.height);
    box.width = std::min(surfaceWidth, static_cast<int>(std::lround(view.width * box.scale)));
    box.height = std::min(surfaceHeight, static_cast<int>(std::lround(view.height * box.scale)));
    box.x = (surfaceWidth - box.width) / 2;
    box.y = (surfaceHeight - box.height) / 2;
    return box;
}

Vec2 Letterbox::viewPointFromTopLeftPixel(float px, float py, const Size& view) const
{
    if (width <= 0 || height <= 0) return Vec2();
    float fromLeft = px - static_cast<float>(x);
    // y counts up from the bottom, so what remains above the picture is the top bar.
    float fromTop = py - static_cast<float>(surfaceHeight - y - height);
    Vec2 p(fromLeft / scale, view.height - fromTop / scale);
    p.x = std::clamp(p.x, 0.f, view.width);
    p.y = std::clamp(p.y, 0.f, view.height);
    return p;
}

void Letterbox::pixelRect(const Rect& points, int& outX, int& outY, int& outWidth, int& outHeight) const
{
    // Edges are rounded rather than sizes, so rectangles sharing an edge in points share it in
    // pixels.
    long left = std::lround(x + points.getMinX() * scale);
    long right = std::lround(x + points.getMaxX() * scale);
    long bottom = std::lround(y + points.getMinY() * scale);
    long top = std::lround(y + points.getMaxY() * scale);
    outX = static_cast<int>(left);
    outY = static_cast<int>(bottom);
    outWidth = static_cast<int>(std::max(0L, right - left));
    outHeight = static_cast<int>(std::max(0L, top - bottom));
}

} // namespace engine
