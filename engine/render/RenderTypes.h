#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>

namespace engine {

// One vertex as every draw path submits it: world position in points, colour, texture coordinate.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// A textured rectangle as two triangles (topLeft, bottomLeft, topRight) and
// (topRight, bottomLeft, bottomRight).
struct Quad {
    Vertex topLeft;
    Vertex bottomLeft;
    Vertex topRight;
    Vertex bottomRight;
};

// Back-end names of GPU objects; 0 is "none".
using TextureId = std::uint32_t;
using ProgramId = std::uint32_t;
using RenderTargetId = std::uint32_t;

enum class TextureFilter : std::uint8_t { Linear, Nearest };
enum class TextureWrap : std::uint8_t { Clamp, Repeat };

struct TextureParams {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
};

} // namespace engine
