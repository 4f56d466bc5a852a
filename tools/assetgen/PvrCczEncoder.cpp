#include "tools/assetgen/PvrCczEncoder.h"

namespace assetgen {

Bytes encodePvrV3(const Image& image)
{
    Bytes pvr;
    pvr.reserve(52 + image.pixels().size());
    appendLittleEndian32(pvr, 0x03525650); // version "PVR\3"
    appendLittleEndian32(pvr, 0x02);       // flags: premultiplied alpha
    pvr.insert(pvr.end(), {'r', 'g', 'b', 'a', 8, 8, 8, 8});
    appendLittleEndian32(pvr, 0); // colour space: linear RGB
    appendLittleEndian32(pvr, 0); // channel type: unsigned normalised byte
    appendLittleEndian32(pvr, static_cast<uint32_t>(image.height()));
    appendLittleEndian32(pvr, static_cast<uint32_t>(image.width()));
    appendLittleEndian32(pvr, 1); // depth
    appendLittleEndian32(pvr, 1); // surfaces
    appendLittleEndian32(pvr, 1); // faces
    appendLittleEndian32(pvr, 1); // mip levels
    appendLittleEndian32(pvr, 0); // metadata size
    pvr.insert(pvr.end(), image.pixels().begin(), image.pixels().end());
    return pvr;
}

Bytes encodePvrCcz(const Image& image)
{
    const Bytes pvr = encodePvrV3(image);
    Bytes out = {'C', 'C', 'Z', '!'};
    appendBigEndian16(out, 0); // zlib
    appendBigEndian16(out, 2); // container version
    appendBigEndian32(out, 0); // reserved
    appendBigEndian32(out, static_cast<uint32_t>(pvr.size()));
    const Bytes packed = zlibCompress(pvr.data(), pvr.size(), 9);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

} // namespace assetgen
