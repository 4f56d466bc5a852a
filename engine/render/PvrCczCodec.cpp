/*
 * Reads PVR version 3 textures, plain or wrapped in a zlib CCZ container, into RGBA8888, and
 * writes both forms. decodePvr parses and checks the header, proves that the largest level lies
 * inside the buffer, then copies or converts it. decodeCcz applies the same header checks to bytes
 * pulled from an Inflater, compares the declared length with what such a texture can hold, and
 * only then allocates and inflates pixels. The Inflater moves forward only, so header, metadata
 * and level must be read in that order. For writing, the output of encodePvrRgba8888 can be passed
 * to encodeCcz.
 */
#include "engine/render/PvrCczCodec.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine {

namespace {

// kPvrVersion3 with its four bytes reversed, as a big-endian file shows it to readLe32.
constexpr std::uint32_t kPvrVersion3Swapped = 0x50565203;

std::uint32_t readLe32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t readLe64(const unsigned char* p)
{
    // The low word comes first, matching the order in which appendPvrHeader writes the pixel
    // format.
    return static_cast<std::uint64_t>(readLe32(p)) | static_cast<std::uint64_t>(readLe32(p + 4)) << 32;
}

std::uint32_t readBe32(const unsigned char* p)
{
    // Each byte is widened before the shift; as a plain int, a first byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

unsigned readBe16(const unsigned char* p)
{
    return static_cast<unsigned>(p[0]) << 8 | p[1];
}

void appendLe32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::string formatName(std::uint64_t format)
{
    // With the upper half zero there are no bit counts, so the value is reported as a number
    // instead of being spelled out.
    if ((format >> 32) == 0) return "compressed format " + std::to_string(format);
    std::string name;
    for (int i = 0; i < 4; ++i) {
        char c = static_cast<char>((format >> (8 * i)) & 0xff);
        // Zero bytes mark unused channels and are skipped here and in the bit counts, so
        // kPvrRgb565 comes out as "rgb565".
        if (c) name += c;
    }
    for (int i = 4; i < 8; ++i) {
        unsigned bits = static_cast<unsigned>((format >> (8 * i)) & 0xff);
        if (bits) name += std::to_string(bits);
    }
    return name;
}

inline unsigned char expand4(unsigned v)
{
    // Multiplying by 17 repeats the four bits in both halves of the byte: 8 becomes 136 (0x88) and
    // 15 becomes 255.
    return static_cast<unsigned char>(v * 17);
}
inline unsigned char expand5(unsigned v)
{
    // The top bits are repeated in the low ones so that the full range is reached: 31 gives 248 |
    // 7 = 255, where a shift alone would stop at 248.
    return static_cast<unsigned char>((v << 3) | (v >> 2));
}
inline unsigned char expand6(unsigned v)
{
    // Same idea with six bits: 32 gives 128 | 2 = 130, and 63 gives 252 | 3 = 255.
    return static_cast<unsigned char>((v << 2) | (v >> 4));
}

void putPixel(unsigned char* d, unsigned r, unsigned g, unsigned b, unsigned a)
{
    d[0] = static_cast<unsigned char>(r);
    d[1] = static_cast<unsigned char>(g);
    d[2] = static_cast<unsigned char>(b);
    d[3] = static_cast<unsigned char>(a);
}

// Converts `count` pixels of a supported format to RGBA8888.
void convertToRgba(std::uint64_t format, const unsigned char* s, std::size_t count, unsigned char* d)
{
    // s advances by the size of one source pixel and d by four. Those source sizes must agree with
    // pvrBytesPerPixel, from which the callers work out how many bytes they supply.
    for (std::size_t i = 0; i < count; ++i, d += 4) {
        if (format == kPvrRgba8888) {
            putPixel(d, s[0], s[1], s[2], s[3]);
            s += 4;
        } else if (format == kPvrBgra8888) {
            putPixel(d, s[2], s[1], s[0], s[3]);
            s += 4;
        } else if (format == kPvrRgb888) {
            putPixel(d, s[0], s[1], s[2], 255);
            s += 3;
        } else if (format == kPvrA8) {
            putPixel(d, 255, 255, 255, s[0]);
            s += 1;
        } else if (format == kPvrL8) {
            putPixel(d, s[0], s[0], s[0], 255);
            s += 1;
        } else if (format == kPvrLa88) {
            putPixel(d, s[0], s[0], s[0], s[1]);
            s += 2;
        } else {
            // The 16-bit formats are assembled byte by byte, low byte first, so the result does
            // not depend on the host's byte order or on the alignment of s.
            unsigned v = static_cast<unsigned>(s[0]) | static_cast<unsigned>(s[1]) << 8;
            s += 2;
            if (format == kPvrRgba4444) {
                // 0xF80F splits into 15, 8, 0 and 15, which gives the pixel 255, 136, 0, 255.
                putPixel(d, expand4(v >> 12), expand4((v >> 8) & 15), expand4((v >> 4) & 15),
                         expand4(v & 15));
            } else if (format == kPvrRgba5551) {
                // Alpha is the single lowest bit, so it becomes either 0 or 255: 0xF801 is opaque
                // red and 0xF800 the same red with alpha 0.
                putPixel(d, expand5(v >> 11), expand5((v >> 6) & 31), expand5((v >> 1) & 31),
                         (v & 1) ? 255 : 0);
            } else {
                // This branch takes kPvrRgb565 and also whatever the tests above did not match, so
                // callers must have rejected unsupported formats through checkPvrHeader. 0x07E0
                // has green 63 and becomes 0, 255, 0, 255.
                putPixel(d, expand5(v >> 11), expand6((v >> 5) & 63), expand5(v & 31), 255);
            }
        }
    }
}

// Everything about a header that can be checked before the pixels are touched;
// gives the size of the largest level.
bool checkPvrHeader(const PvrHeader& header, const ImageLimits& limits, std::size_t& levelBytes,
                    std::string& error)
{
    // A zero size has to stop here: inflateLevel later divides by it, and convertToRgba would read
    // an unknown format as 16-bit pixels.
    int bpp = pvrBytesPerPixel(header.pixelFormat);
    if (bpp == 0) {
        error = "PVR pixel format " + formatName(header.pixelFormat) + " is not supported";
        return false;
    }
    if (header.depth == 0 || header.surfaces == 0 || header.faces == 0 || header.mipmapCount == 0) {
        error = "PVR header has an empty depth, surface, face or mipmap count";
        return false;
    }
    // The cap bounds how much decodeCcz inflates just to skip it, and keeps the offsets built from
    // metadataSize small.
    if (header.metadataSize > kMaxPvrMetadataSize) {
        error = "PVR metadata of " + std::to_string(header.metadataSize) + " bytes is too large";
        return false;
    }
    if (!checkImageDimensions(header.width, header.height, limits, error)) return false;
    // Widened before multiplying, so the product is not formed in 32 bits. A 4x2 kPvrRgb565 level
    // takes 4 * 2 * 2 = 16 bytes.
    levelBytes = static_cast<std::size_t>(header.width) * header.height * static_cast<std::size_t>(bpp);
    return true;
}

void setPixels(const PvrHeader& header, const unsigned char* levelData, DecodedImage& out)
{
    // levelData must hold the whole level, since nothing is checked here; decodePvr compares
    // levelBytes with the remaining length first.
    out.width = static_cast<int>(header.width);
    out.height = static_cast<int>(header.height);
    out.premultipliedAlpha = (header.flags & kPvrFlagPremultiplied) != 0;
    std::size_t count = static_cast<std::size_t>(header.width) * header.height;
    if (header.pixelFormat == kPvrRgba8888) {
        out.pixels.assign(levelData, levelData + count * 4);
    } else {
        out.pixels.resize(count * 4);
        convertToRgba(header.pixelFormat, levelData, count, out.pixels.data());
    }
}

// Reads a zlib stream in pieces of known size.
class Inflater {
public:
    Inflater(const unsigned char* data, std::size_t length)
    {
        // The input is not copied, so the buffer must outlive this object. zlib's next_in may lack
        // const, hence the cast.
        mStream.next_in = const_cast<Bytef*>(data);
        // avail_in is a uInt, so a longer input would be cut off; decodeCcz rejects lengths above
        // UINT_MAX before it builds an Inflater.
        mStream.avail_in = static_cast<uInt>(length);
        // A constructor cannot return the failure, so it is remembered and reported by the first
        // read.
        mReady = inflateInit(&mStream) == Z_OK;
    }
    ~Inflater() { inflateEnd(&mStream); }
    // A copy would share zlib's internal state, and both destructors would free it.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Fills exactly `count` bytes; target may be null to skip them.
    bool read(unsigned char* target, std::size_t count, std::string& error)
    {
        unsigned char scratch[16384];
        while (count > 0) {
            // Skipped bytes still have to be inflated, so they go through scratch a piece at a
            // time: 40000 bytes take pieces of 16384, 16384 and 7232. With a target, the whole
            // count is one piece unless it exceeds what avail_out can hold.
            std::size_t piece = target ? count : std::min(count, sizeof scratch);
            piece = std::min<std::size_t>(piece, UINT_MAX);
            if (!inflateInto(target ? target : scratch, piece, error)) return false;
            if (target) target += piece;
            count -= piece;
        }
        return true;
    }

    // True when the stream ends exactly here, with a valid checksum.
    bool finish(std::string& error)
    {
        // The last read may already have met the end of the stream. If it filled its buffer first,
        // the final block's end and the checksum can still be waiting in the input, and the code
        // below consumes them.
        if (mEnded) return true;
        unsigned char extra = 0;
        // One spare byte of output tells the cases apart: if it gets filled the stream holds more
        // data than expected, and if it stays free at Z_STREAM_END only the trailer was left.
        mStream.next_out = &extra;
        mStream.avail_out = 1;
        int result = inflate(&mStream, Z_FINISH);
        if (result == Z_STREAM_END && mStream.avail_out == 1) return true;
        error = mStream.avail_out == 0 ? "the compressed data is longer than its header says"
                                       : describe(result, "the compressed data ends early");
        return false;
    }

private:
    bool inflateInto(unsigned char* target, std::size_t count, std::string& error)
    {
        if (!mReady) {
            error = "zlib could not start";
            return false;
        }
        if (mEnded) {
            error = "the compressed data is shorter than its header says";
            return false;
        }
        mStream.next_out = target;
        mStream.avail_out = static_cast<uInt>(count);
        // inflate may return Z_OK before the buffer is full, so it is called again. Once the input
        // runs out it makes no progress and returns Z_BUF_ERROR, which ends the loop.
        while (mStream.avail_out > 0) {
            int result = inflate(&mStream, Z_NO_FLUSH);
            if (result == Z_STREAM_END) {
                mEnded = true;
                // Ending on exactly the last requested byte is a success; mEnded then makes any
                // further read fail and lets finish succeed at once.
                if (mStream.avail_out == 0) return true;
                error = "the compressed data is shorter than its header says";
                return false;
            }
            if (result != Z_OK) {
                error = describe(result, "the compressed data ends early");
                return false;
            }
        }
        return true;
    }

    std::string describe(int result, const char* whenTruncated) const
    {
        // Z_BUF_ERROR means that inflate could make no progress, which with output space left
        // means the input has run out. That is reported as truncation, not as corruption.
        if (result == Z_BUF_ERROR || (result == Z_OK && mStream.avail_in == 0)) return whenTruncated;
        // zlib does not set msg for every result, Z_NEED_DICT for one, so zError supplies a
        // general text.
        return std::string("corrupt compressed data (") + (mStream.msg ? mStream.msg : zError(result)) + ")";
    }

    // Zero-initialised because inflateInit reads the allocator fields, and null there selects
    // zlib's own allocator.
    z_stream mStream{};
    bool mReady = false;
    bool mEnded = false;
};

std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b)
{
    // Dividing first detects the overflow without causing it: for 2^40 * 2^30 the limit is 2^34 -
    // 1, so the result sticks at the maximum. For an upper bound, that simply means no limit.
    return b != 0 && a > ~0ull / b ? ~0ull : a * b;
}

std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b)
{
    return a > ~0ull - b ? ~0ull : a + b;
}

// The most a PVR file with this header holds after its header: the metadata, then every mip
// level (each halves width, height and depth, down to 1) of every surface and face.
std::uint64_t pvrContentBytes(const PvrHeader& header)
{
    // For a 4x4 kPvrRgba8888 texture with three levels the sum is 64 + 16 + 4 = 84 bytes per
    // layer, to which the metadata is added at the end.
    const std::uint64_t bpp = static_cast<std::uint64_t>(pvrBytesPerPixel(header.pixelFormat));
    std::uint64_t surface = 0;
    for (std::uint32_t level = 0; level < header.mipmapCount; ++level) {
        // Shifting a 32-bit value by 32 is undefined, so the loop must stop here. It also keeps a
        // header with a huge mipmapCount from causing billions of rounds.
        if (level == 32) { // every level from here on is a single pixel
            surface = saturatingSum(surface, (header.mipmapCount - level) * bpp);
            break;
        }
        std::uint64_t width = std::max<std::uint64_t>(1, header.width >> level);
        std::uint64_t height = std::max<std::uint64_t>(1, header.height >> level);
        std::uint64_t depth = std::max<std::uint64_t>(1, header.depth >> level);
        // width * height cannot overflow, as both come from 32-bit fields; the further factors
        // can, so they go through the saturating helpers.
        surface = saturatingSum(surface, saturatingProduct(saturatingProduct(width * height, depth), bpp));
    }
    std::uint64_t layers = static_cast<std::uint64_t>(header.surfaces) * header.faces;
    return saturatingSum(header.metadataSize, saturatingProduct(surface, layers));
}

// Inflates the largest level straight into the image, converting to RGBA8888 a piece at a
// time when the texture is in another format.
bool inflateLevel(Inflater& inflater, const PvrHeader& header, DecodedImage& out, std::string& error)
{
    std::size_t count = static_cast<std::size_t>(header.width) * header.height;
    // Sized only after decodeCcz has checked the header and the declared length.
    out.pixels.resize(count * 4);
    if (header.pixelFormat == kPvrRgba8888) return inflater.read(out.pixels.data(), count * 4, error);
    unsigned char piece[12288]; // a whole number of pixels in every format
    const std::size_t bpp = static_cast<std::size_t>(pvrBytesPerPixel(header.pixelFormat));
    unsigned char* target = out.pixels.data();
    while (count > 0) {
        // A piece holds 4096 three-byte pixels, so 5000 pixels of kPvrRgb888 are converted as 4096
        // and then 904.
        std::size_t pixels = std::min(count, sizeof piece / bpp);
        if (!inflater.read(piece, pixels * bpp, error)) return false;
        convertToRgba(header.pixelFormat, piece, pixels, target);
        target += pixels * 4;
        count -= pixels;
    }
    return true;
}

} // namespace

int pvrBytesPerPixel(std::uint64_t pixelFormat)
{
    // A format added here also needs a branch in convertToRgba, and the other way round. Zero is
    // how checkPvrHeader recognises an unsupported format.
    if (pixelFormat == kPvrRgba8888 || pixelFormat == kPvrBgra8888) return 4;
    if (pixelFormat == kPvrRgb888) return 3;
    if (pixelFormat == kPvrRgba4444 || pixelFormat == kPvrRgba5551 || pixelFormat == kPvrRgb565 ||
        pixelFormat == kPvrLa88) {
        return 2;
    }
    if (pixelFormat == kPvrA8 || pixelFormat == kPvrL8) return 1;
    return 0;
}

bool isPvrData(const unsigned char* data, std::size_t length)
{
    if (length < 4) return false;
    std::uint32_t version = readLe32(data);
    // The swapped version is accepted too, so that parsePvrHeader can report a big-endian file
    // instead of the caller taking it for something else.
    return version == kPvrVersion3 || version == kPvrVersion3Swapped;
}

bool isCczData(const unsigned char* data, std::size_t length)
{
    return length >= 4 && data[0] == 'C' && data[1] == 'C' && data[2] == 'Z' &&
           (data[3] == '!' || data[3] == 'p');
}

bool parsePvrHeader(const unsigned char* data, std::size_t length, PvrHeader& out, std::string& error)
{
    if (length < kPvrHeaderSize) {
        error = "PVR header is truncated";
        return false;
    }
    // Filled in a local first, so out keeps its old value when parsing fails.
    PvrHeader header;
    header.version = readLe32(data);
    if (header.version == kPvrVersion3Swapped) {
        error = "big-endian PVR files are not supported";
        return false;
    }
    if (header.version != kPvrVersion3) {
        error = "not a PVR version 3 file";
        return false;
    }
    // Fields are read at fixed byte offsets instead of copying the struct, whose padding and byte
    // order depend on the platform. Height comes before width in the file.
    header.flags = readLe32(data + 4);
    header.pixelFormat = readLe64(data + 8);
    header.colourSpace = readLe32(data + 16);
    header.channelType = readLe32(data + 20);
    header.height = readLe32(data + 24);
    header.width = readLe32(data + 28);
    header.depth = readLe32(data + 32);
    header.surfaces = readLe32(data + 36);
    header.faces = readLe32(data + 40);
    header.mipmapCount = readLe32(data + 44);
    header.metadataSize = readLe32(data + 48);
    out = header;
    return true;
}

bool decodePvr(const unsigned char* data, std::size_t length, const ImageLimits& limits, DecodedImage& out,
               std::string& error)
{
    out = DecodedImage();
    PvrHeader header;
    std::size_t levelBytes = 0;
    if (!parsePvrHeader(data, length, header, error) || !checkPvrHeader(header, limits, levelBytes, error)) {
        return false;
    }
    std::size_t offset = kPvrHeaderSize + header.metadataSize;
    // The first test keeps length - offset from wrapping. A 2x2 kPvrRgba8888 file without metadata
    // needs 52 + 16 = 68 bytes; a longer one is accepted and the rest ignored.
    if (offset > length || levelBytes > length - offset) {
        error = "PVR data is truncated: " + std::to_string(header.width) + "x" +
                std::to_string(header.height) + " needs " + std::to_string(offset + levelBytes) +
                " bytes, the file has " + std::to_string(length);
        return false;
    }
    setPixels(header, data + offset, out);
    return true;
}

bool decodeCcz(const unsigned char* data, std::size_t length, const ImageLimits& limits, DecodedImage& out,
               std::string& error)
{
    out = DecodedImage();
    if (length < kCczHeaderSize || !isCczData(data, length)) {
        error = "not a CCZ file";
        return false;
    }
    if (data[3] == 'p') {
        error = "encrypted CCZ files are not supported";
        return false;
    }
    // All container fields are big-endian, unlike the PVR header inside. The reserved bytes 8 to
    // 11 are not looked at.
    unsigned compression = readBe16(data + 4);
    unsigned version = readBe16(data + 6);
    std::uint32_t declaredLength = readBe32(data + 12);
    if (compression != 0) {
        error = "CCZ compression type " + std::to_string(compression) + " is not supported";
        return false;
    }
    if (version > 2) {
        error = "CCZ version " + std::to_string(version) + " is not supported";
        return false;
    }
    if (length - kCczHeaderSize > UINT_MAX) {
        error = "CCZ file too large";
        return false;
    }
    if (declaredLength < kPvrHeaderSize) {
        error = "CCZ content of " + std::to_string(declaredLength) + " bytes cannot hold a PVR texture";
        return false;
    }

    // The header first, so that nothing large is allocated before it has been checked.
    Inflater inflater(data + kCczHeaderSize, length - kCczHeaderSize);
    unsigned char headerBytes[kPvrHeaderSize];
    PvrHeader header;
    std::size_t levelBytes = 0;
    if (!inflater.read(headerBytes, kPvrHeaderSize, error) ||
        !parsePvrHeader(headerBytes, kPvrHeaderSize, header, error) ||
        !checkPvrHeader(header, limits, levelBytes, error)) {
        error = "CCZ: " + error;
        return false;
    }
    // The least the content can be: everything up to the end of the largest level.
    std::size_t needed = kPvrHeaderSize + header.metadataSize + levelBytes;
    if (needed > declaredLength) {
        error = "CCZ: the PVR texture needs " + std::to_string(needed) + " bytes but the header declares " +
                std::to_string(declaredLength);
        return false;
    }
    // The most it can be. A 4x4 kPvrRgba8888 texture with three levels and no metadata needs 52 +
    // 64 = 116 bytes and holds at most 52 + 84 = 136, so a declared length from 116 to 136 passes.
    std::uint64_t most = saturatingSum(kPvrHeaderSize, pvrContentBytes(header));
    if (declaredLength > most) {
        error = "CCZ: the header declares " + std::to_string(declaredLength) + " bytes but a " +
                std::to_string(header.width) + "x" + std::to_string(header.height) +
                " PVR texture holds at most " + std::to_string(most);
        return false;
    }
    // Only the largest level is used: the smaller mip levels and other surfaces after it are
    // never inflated. A stream that has nothing after that level must end right there.
    if (!inflater.read(nullptr, header.metadataSize, error) || !inflateLevel(inflater, header, out, error) ||
        (declaredLength == needed && !inflater.finish(error))) {
        // inflateLevel may already have sized and partly filled the pixels.
        out = DecodedImage();
        error = "CCZ: " + error;
        return false;
    }
    out.width = static_cast<int>(header.width);
    out.height = static_cast<int>(header.height);
    out.premultipliedAlpha = (header.flags & kPvrFlagPremultiplied) != 0;
    return true;
}

void appendPvrHeader(const PvrHeader& header, std::vector<unsigned char>& out)
{
    // The order and widths must mirror the offsets in parsePvrHeader; together the fields make up
    // kPvrHeaderSize bytes.
    appendLe32(out, header.version);
    appendLe32(out, header.flags);
    appendLe32(out, static_cast<std::uint32_t>(header.pixelFormat));
    appendLe32(out, static_cast<std::uint32_t>(header.pixelFormat >> 32));
    appendLe32(out, header.colourSpace);
    appendLe32(out, header.channelType);
    appendLe32(out, header.height);
    appendLe32(out, header.width);
    appendLe32(out, header.depth);
    appendLe32(out, header.surfaces);
    appendLe32(out, header.faces);
    appendLe32(out, header.mipmapCount);
    appendLe32(out, header.metadataSize);
}

std::vector<unsigned char> encodePvrRgba8888(const unsigned char* rgba, int width, int height,
                                             bool premultiplied)
{
    PvrHeader header;
    header.flags = premultiplied ? kPvrFlagPremultiplied : 0;
    // Negative sizes are clamped to 0, which gives a file with a header and no pixels. Depth,
    // surfaces, faces and mipmapCount keep their default of 1.
    header.width = static_cast<std::uint32_t>(width > 0 ? width : 0);
    header.height = static_cast<std::uint32_t>(height > 0 ? height : 0);
    std::vector<unsigned char> out;
    std::size_t bytes = static_cast<std::size_t>(header.width) * header.height * 4;
    out.reserve(kPvrHeaderSize + bytes);
    appendPvrHeader(header, out);
    if (rgba) out.insert(out.end(), rgba, rgba + bytes);
    return out;
}

bool encodeCcz(const unsigned char* data, std::size_t length, std::vector<unsigned char>& out, int zlibLevel)
{
    out.clear();
    // The container stores the length in 32 bits, so anything larger cannot be described.
    if (length > UINT32_MAX) return false;
    // The worst-case size, so compress2 does not run out of room. The variable is the capacity on
    // the way in and the real compressed size on the way out.
    uLongf compressedLength = compressBound(static_cast<uLong>(length));
    out.resize(kCczHeaderSize + compressedLength);
    // After the magic come compression type 0, version 2, four reserved zeros and the uncompressed
    // length, highest byte first: 300 is stored as 0, 0, 1, 44.
    const unsigned char header[kCczHeaderSize] = {
        'C',
        'C',
        'Z',
        '!',
        0,
        0,
        0,
        2,
        0,
        0,
        0,
        0,
        static_cast<unsigned char>(length >> 24),
        static_cast<unsigned char>(length >> 16),
        static_cast<unsigned char>(length >> 8),
        static_cast<unsigned char>(length),
    };
    std::memcpy(out.data(), header, kCczHeaderSize);
    if (compress2(out.data() + kCczHeaderSize, &compressedLength, data, static_cast<uLong>(length),
                  zlibLevel) != Z_OK) {
        out.clear();
        return false;
    }
    // Drops the unused part of the worst-case buffer.
    out.resize(kCczHeaderSize + compressedLength);
    return true;
}

} // namespace engine
