#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// A rectangle of a texture that holds one picture, as atlases store it: `rectInPixels` is
// measured from the texture's top-left corner and its size is the picture's upright size.
// A rotated picture is stored turned 90 degrees clockwise, so it covers rect.height pixels
// across and rect.width pixels down.
struct TextureRegion {
    Rect rectInPixels;
    bool rotated = false;
    float textureWidth = 1.f;  // pixels
    float textureHeight = 1.f; // pixels

    // The texture coordinate (0..1, v down from the top row) of a point of the upright
    // picture given as fractions of its width (left to right) and height (bottom to top).
    Vec2 texCoordAt(float fx, float fy) const
    {
        const Rect& r = rectInPixels;
        if (rotated) {
            // The picture's left edge runs along the stored region's top row, its bottom
            // edge down the region's left column.
            return Vec2((r.origin.x + fy * r.size.height) / textureWidth,
                        (r.origin.y + fx * r.size.width) / textureHeight);
        }
        return Vec2((r.origin.x + fx * r.size.width) / textureWidth,
                    (r.origin.y + (1.f - fy) * r.size.height) / textureHeight);
    }
};

} // namespace engine
