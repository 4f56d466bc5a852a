/*
 * Draws a horned animal face whose colours and patch positions follow from a hash of the id, so
 * the same id and size give the same pixels. A pixel is the average of several sample points; each
 * point asks one function for its colour, which tests shapes from front to back and returns the
 * first hit.
 */
#include "server/AvatarPainter.h"

#include <algorithm>
#include <cmath>

namespace server {

namespace {

struct Colour {
    float r, g, b;
};

std::uint32_t fnv1a(const std::string& text)
{
    // FNV-1a; the unsigned product wraps at 32 bits, as the hash needs.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

Colour fromHue(float hue, float saturation, float value)
{
    // The hue wraps at 1 and must not be negative. With hue 0.5, saturation 0.45 and value 0.95, h
    // is 3, c and x are 0.4275 and m is 0.5225, which gives (0.5225, 0.95, 0.95).
    float h = std::fmod(hue, 1.f) * 6.f;
    float c = value * saturation;
    float x = c * (1.f - std::fabs(std::fmod(h, 2.f) - 1.f));
    float m = value - c;
    Colour colours[6] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    Colour picked = colours[std::min(5, static_cast<int>(h))];
    return {picked.r + m, picked.g + m, picked.b + m};
}

// Inside an ellipse centred on (cx, cy) with radii (rx, ry), in the unit square.
bool inEllipse(float x, float y, float cx, float cy, float rx, float ry)
{
    float dx = (x - cx) / rx;
    float dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.f;
}

// The colour of the face at a point of the unit square (y down).
Colour sample(float x, float y, const Colour& background, const Colour& patch, std::uint32_t seed)
{
    const Colour white{0.97f, 0.96f, 0.93f};
    const Colour pink{0.98f, 0.70f, 0.72f};
    const Colour dark{0.12f, 0.10f, 0.10f};
    const Colour horn{0.93f, 0.86f, 0.66f};
    const Colour outline{0.25f, 0.20f, 0.18f};

    // An x of 0.3 becomes 0.7, so a shape tested with mx appears on both sides.
    const float mx = std::fabs(x - 0.5f) + 0.5f; // mirrored: the right half
    // Nostrils and muzzle in front of everything of the head.
    if (inEllipse(mx, y, 0.59f, 0.74f, 0.035f, 0.045f)) return dark;
    if (inEllipse(x, y, 0.5f, 0.73f, 0.25f, 0.16f)) return pink;
    if (!inEllipse(x, y, 0.5f, 0.73f, 0.265f, 0.175f) && inEllipse(mx, y, 0.64f, 0.45f, 0.07f, 0.08f)) {
        if (inEllipse(mx, y, 0.655f, 0.43f, 0.022f, 0.022f)) return white;
        return dark;
    }
    if (inEllipse(x, y, 0.5f, 0.55f, 0.31f, 0.36f)) {
        // Patches where the id puts them: one over an eye, one on the brow.
        bool left = (seed >> 8) & 1;
        // The patch tests below use x, not mx, so a patch is not repeated on the other side.
        float px = left ? 0.36f : 0.64f;
        if (inEllipse(x, y, px, 0.40f, 0.13f, 0.11f)) return patch;
        if (inEllipse(x, y, 0.5f + (((seed >> 9) & 1) ? 0.08f : -0.08f), 0.26f, 0.09f, 0.06f)) return patch;
        return white;
    }
    // Slightly larger than the head, whose points have already returned, so only a thin ring is
    // left.
    if (inEllipse(x, y, 0.5f, 0.55f, 0.33f, 0.38f)) return outline;
    if (inEllipse(mx, y, 0.86f, 0.38f, 0.12f, 0.06f))
        return inEllipse(mx, y, 0.87f, 0.38f, 0.08f, 0.035f) ? pink : patch;
    // The ellipse reaches down to y = 0.27 but is cut flat at 0.25.
    if (inEllipse(mx, y, 0.74f, 0.16f, 0.05f, 0.11f) && y < 0.25f) return horn;
    return background;
}

std::uint8_t toByte(float value)
{
    // Adding 0.5 rounds to the nearest value: 0.5 gives 128.
    return static_cast<std::uint8_t>(std::clamp(value, 0.f, 1.f) * 255.f + 0.5f);
}

} // namespace

RgbImage AvatarPainter::paint(const std::string& id, int size)
{
    const std::uint32_t seed = fnv1a(id);
    // The lowest byte sets the hue, while bits 8 and 9 place the patches, so colour and layout use
    // separate parts of the hash.
    const float hue = static_cast<float>(seed & 0xFF) / 256.f;
    const Colour background = fromHue(hue, 0.45f, 0.95f);
    // Half a turn round the colour wheel from the background; a sum above 1 wraps in fromHue().
    const Colour patch = fromHue(hue + 0.5f, 0.65f, 0.45f);

    RgbImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 3)};
    constexpr int kSamples = 3; // per axis, for smooth edges
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at 1/6, 1/2 and 5/6 of the pixel on each axis, evenly spread
                    // across it.
                    float x =
                        (static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / kSamples) / size;
                    float y = (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples) / size;
                    Colour c = sample(x, y, background, patch, seed);
                    sum.r += c.r, sum.g += c.g, sum.b += c.b;
                }
            }
            std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(row) * size + column) * 3];
            const float n = kSamples * kSamples;
            pixel[0] = toByte(sum.r / n);
            pixel[1] = toByte(sum.g / n);
            pixel[2] = toByte(sum.b / n);
        }
    }
    return image;
}

} // namespace server
