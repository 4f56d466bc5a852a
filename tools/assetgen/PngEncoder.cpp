/*
 * Turns RGBA rows into a complete PNG in memory: the rows are filtered into one buffer, compressed
 * as a whole, and wrapped in header, data and end chunks. The input must be tightly packed with
 * straight alpha, as PNG defines it.
 */
#include "tools/assetgen/PngEncoder.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace assetgen {
namespace {

void appendChunk(Bytes& out, const char* type, const Bytes& payload)
{
    appendBigEndian32(out, static_cast<uint32_t>(payload.size()));
    // Taken after the length field, because the CRC covers the type and payload but not the
    // length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), payload.begin(), payload.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    appendBigEndian32(out, static_cast<uint32_t>(crc));
}

// Predicts a byte from its left, upper and upper-left neighbours, taking the one nearest to a + b
// - c. Ties go to a, then b, an order the decoder must share.
uint8_t paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    if (pb <= pc) return static_cast<uint8_t>(b);
    return static_cast<uint8_t>(c);
}

} // namespace

Bytes encodePng(const uint8_t* rgba, int width, int height)
{
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    Bytes filtered;
    filtered.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + rowBytes * y;
        const uint8_t* up = y > 0 ? row - rowBytes : nullptr;
        filtered.push_back(4);
        for (size_t i = 0; i < rowBytes; ++i) {
            // Neighbours outside the picture count as 0; "left" is four bytes back, the same
            // channel of the previous pixel.
            const int a = i >= 4 ? row[i - 4] : 0;
            const int b = up ? up[i] : 0;
            const int c = (up && i >= 4) ? up[i - 4] : 0;
            // The difference wraps modulo 256, so 5 - 10 is stored as 251 and the decoder's
            // addition restores 5.
            filtered.push_back(static_cast<uint8_t>(row[i] - paeth(a, b, c)));
        }
    }

    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    appendBigEndian32(header, static_cast<uint32_t>(width));
    appendBigEndian32(header, static_cast<uint32_t>(height));
    // 8 bits per channel, colour type 6 (RGBA), then the standard compression and filter methods
    // and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", zlibCompress(filtered.data(), filtered.size(), 9));
    appendChunk(out, "IEND", {});
    return out;
}

} // namespace assetgen
