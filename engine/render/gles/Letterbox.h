#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Where a view of a fixed size in points lands on a surface of a given pixel size: scaled
// evenly to fit, centred, with bars on the sides that do not fill. Pixel rectangles have
// their origin at the bottom left, as GL's viewport does.
struct Letterbox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float scale = 1.f; // pixels per point
    int surfaceWidth = 0;
    int surfaceHeight = 0;

    static Letterbox fit(const Size& viewInPoints, int surfaceWidth, int surfaceHeight);

    // A surface pixel counted from the top left (as windows report the pointer) as a point
    // of the view, y up; points on the bars are clamped to the picture's edge.
    Vec2 viewPointFromTopLeftPixel(float px, float py, const Size& viewInPoints) const;
    // A rectangle in view points as a pixel rectangle of the surface (rounded to whole pixels).
    void pixelRect(const Rect& points, int& outX, int& outY, int& outWidth, int& outHeight) const;
};

} // namespace engine
