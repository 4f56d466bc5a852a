#pragma once

#include "engine/render/ImageLimits.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PVR version 3 textures, plain or inside the zlib ".ccz" container.
//
// ".ccz": a 16-byte header - "CCZ!", big-endian uint16 compression (0 = zlib),
// big-endian uint16 version (at most 2), 4 reserved bytes, big-endian uint32 length of
// the uncompressed data - then one zlib stream of exactly that length.
//
// PVR v3: a 52-byte little-endian header, `metadataSize` bytes of metadata, then the
// pixels of each mip level (largest first). Only the largest level of the first
// surface, face and depth slice is decoded.

// The 64-bit pixel format: four channel names, then four bit counts, as bytes.
constexpr std::uint64_t pvrPixelFormat(char c0, char c1, char c2, char c3, int b0, int b1, int b2, int b3)
{
    return static_cast<std::uint64_t>(static_cast<unsigned char>(c0)) |
           static_cast<std::uint64_t>(static_cast<unsigned char>(c1)) << 8 |
           static_cast<std::uint64_t>(static_cast<unsigned char>(c2)) << 16 |
           static_cast<std::uint64_t>(static_cast<unsigned char>(c3)) << 24 |
           static_cast<std::uint64_t>(b0 & 0xff) << 32 | static_cast<std::uint64_t>(b1 & 0xff) << 40 |
           static_cast<std::uint64_t>(b2 & 0xff) << 48 | static_cast<std::uint64_t>(b3 & 0xff) << 56;
}

// The formats the decoder reads. In the 16-bit formats the first channel sits in the
// most significant bits of a little-endian 16-bit word. "a8" becomes white with that
// alpha, "l8"/"la88" grey.
constexpr std::uint64_t kPvrRgba8888 = pvrPixelFormat('r', 'g', 'b', 'a', 8, 8, 8, 8);
constexpr std::uint64_t kPvrBgra8888 = pvrPixelFormat('b', 'g', 'r', 'a', 8, 8, 8, 8);
constexpr std::uint64_t kPvrRgb888 = pvrPixelFormat('r', 'g', 'b', 0, 8, 8, 8, 0);
constexpr std::uint64_t kPvrRgba4444 = pvrPixelFormat('r', 'g', 'b', 'a', 4, 4, 4, 4);
constexpr std::uint64_t kPvrRgba5551 = pvrPixelFormat('r', 'g', 'b', 'a', 5, 5, 5, 1);
constexpr std::uint64_t kPvrRgb565 = pvrPixelFormat('r', 'g', 'b', 0, 5, 6, 5, 0);
constexpr std::uint64_t kPvrA8 = pvrPixelFormat('a', 0, 0, 0, 8, 0, 0, 0);
constexpr std::uint64_t kPvrL8 = pvrPixelFormat('l', 0, 0, 0, 8, 0, 0, 0);
constexpr std::uint64_t kPvrLa88 = pvrPixelFormat('l', 'a', 0, 0, 8, 8, 0, 0);

constexpr std::uint32_t kPvrVersion3 = 0x03525650;
constexpr std::uint32_t kPvrFlagPremultiplied = 0x02;
constexpr std::size_t kPvrHeaderSize = 52;
constexpr std::size_t kCczHeaderSize = 16;
constexpr std::uint32_t kMaxPvrMetadataSize = 1024u * 1024u;

struct PvrHeader {
    std::uint32_t version = kPvrVersion3;
    std::uint32_t flags = 0;
    std::uint64_t pixelFormat = kPvrRgba8888;
    std::uint32_t colourSpace = 0;
    std::uint32_t channelType = 0;
    std::uint32_t height = 0;
    std::uint32_t width = 0;
    std::uint32_t depth = 1;
    std::uint32_t surfaces = 1;
    std::uint32_t faces = 1;
    std::uint32_t mipmapCount = 1;
    std::uint32_t metadataSize = 0;
};

bool isPvrData(const unsigned char* data, std::size_t length);
bool isCczData(const unsigned char* data, std::size_t length);

// Fails on a header that is not PVR v3 little-endian.
bool parsePvrHeader(const unsigned char* data, std::size_t length, PvrHeader& out, std::string& error);
// Bytes per pixel of a supported format, 0 for any other.
int pvrBytesPerPixel(std::uint64_t pixelFormat);

bool decodePvr(const unsigned char* data, std::size_t length, const ImageLimits& limits, DecodedImage& out,
               std::string& error);
bool decodeCcz(const unsigned char* data, std::size_t length, const ImageLimits& limits, DecodedImage& out,
               std::string& error);

// Writers, for tools and tests.
void appendPvrHeader(const PvrHeader& header, std::vector<unsigned char>& out);
// A whole PVR v3 file from RGBA8888 rows, top row first.
std::vector<unsigned char> encodePvrRgba8888(const unsigned char* rgba, int width, int height,
                                             bool premultiplied);
// Wraps any bytes in the ".ccz" container.
bool encodeCcz(const unsigned char* data, std::size_t length, std::vector<unsigned char>& out,
               int zlibLevel = 9);

} // namespace engine
