/*
 * Decodes a PNG held in memory to straight-alpha RGBA8888 and encodes such pixels back. decodePng
 * tests the signature, walks the chunk lengths and only then lets readPng run libpng; encodePng
 * goes to writePng once its arguments pass. A state struct on the entry point's stack carries the
 * buffer, the row pointers and the messages into the callbacks. A libpng error records its text
 * there and jumps back to the setjmp in readPng or writePng, which frees the libpng structs and
 * returns false, so the entry point can clear the output and build the error text.
 */
#include "engine/render/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Everything the libpng callbacks touch lives here, outside the frame that calls
// setjmp, so nothing is left in an indeterminate state after a longjmp.
struct PngMessages {
    std::string error;
    std::string warning; // libpng often explains an error in the warning before it

    std::string describe() const { return warning.empty() ? error : error + " (" + warning + ")"; }
};

struct PngReadState {
    const unsigned char* data = nullptr;
    std::size_t length = 0;
    std::size_t offset = 0;
    PngMessages messages;
    std::vector<png_bytep> rows;
};

struct PngWriteState {
    std::vector<unsigned char>* out = nullptr;
    PngMessages messages;
    std::vector<png_bytep> rows;
};

void onPngError(png_structp png, png_const_charp message)
{
    // The error pointer is the PngMessages inside either state, not the state itself, which is why
    // reading and writing can share these two callbacks.
    auto* messages = static_cast<PngMessages*>(png_get_error_ptr(png));
    // The first text is kept. readPng relies on this when it passes the buffer of messages.error
    // itself back through png_error.
    if (messages->error.empty()) messages->error.assign(message ? message : "libpng error");
    // An error handler must not return to libpng, so control leaves through the jump.
    png_longjmp(png, 1);
}

void onPngWarning(png_structp png, png_const_charp message)
{
    auto* messages = static_cast<PngMessages*>(png_get_error_ptr(png));
    if (messages->warning.empty() && message) messages->warning.assign(message);
}

void readFromMemory(png_structp png, png_bytep target, png_size_t count)
{
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    // offset never passes length, so the subtraction cannot wrap. png_error does not return, so
    // the copy runs only when all count bytes are there.
    if (count > state->length - state->offset) png_error(png, "the PNG data ends early");
    std::memcpy(target, state->data + state->offset, count);
    state->offset += count;
}

void writeToMemory(png_structp png, png_bytep source, png_size_t count)
{
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), source, source + count);
}

// Given to libpng instead of null, because null would select its default flush, which treats the
// io pointer as a FILE*.
void flushNothing(png_structp) {}

std::uint32_t readBe32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

std::string chunkName(const unsigned char* type)
{
    for (int i = 0; i < 4; ++i) {
        // Only ASCII letters reach the error text; any other type is reported as "a chunk".
        bool letter = (type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z');
        if (!letter) return "a chunk";
    }
    return std::string("chunk ") + std::string(reinterpret_cast<const char*>(type), 4);
}

// libpng allocates (and clears) a chunk's declared length before it finds that the data is
// not there, and lets a length over its own limit through with a warning. The whole file is
// in memory, so every chunk up to IEND is checked first: its data and CRC must fit in what is
// left of the file.
bool checkChunkLengths(const unsigned char* data, std::size_t length, std::string& error)
{
    constexpr std::size_t kChunkHeader = 8; // length and type
    constexpr std::size_t kChunkCrc = 4;
    // Chunks start after the 8-byte signature. length must be at least 8 or the subtraction below
    // would wrap; decodePng ensures that by calling isPngData first.
    std::size_t offset = 8;
    while (length - offset >= kChunkHeader) {
        std::uint32_t declared = readBe32(data + offset);
        const unsigned char* type = data + offset + 4;
        std::size_t after = length - offset - kChunkHeader;
        // In a 30-byte file the first chunk has after = 14 and room = 10: a declared length of 10
        // moves offset to 30, while 11 is rejected.
        std::size_t room = after >= kChunkCrc ? after - kChunkCrc : 0;
        if (declared > PNG_UINT_31_MAX || after < kChunkCrc || declared > room) {
            error = chunkName(type) + " at byte " + std::to_string(offset) + " declares " +
                    std::to_string(declared) + " bytes, but only " + std::to_string(room) + " remain";
            return false;
        }
        // The checks above keep this sum within length, so the loop condition cannot wrap.
        offset += kChunkHeader + declared + kChunkCrc;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
    }
    error = "the PNG data ends before its IEND chunk";
    return false;
}

// Text and suggested-palette chunks are never used; libpng skips them without allocating.
void skipUnusedChunks(png_structp png)
{
    // Each entry is a four-letter chunk name and a zero byte; the last argument below counts
    // entries, not bytes.
    static const png_byte unused[] = {'t', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0,
                                      'i', 'T', 'X', 't', 0, 's', 'P', 'L', 'T', 0};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unused, 4);
}

// Runs the libpng calls; any libpng error lands back here through longjmp.
bool readPng(PngReadState* state, const ImageLimits* limits, DecodedImage* out)
{
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &state->messages, onPngError, onPngWarning);
    if (!png) {
        state->messages.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        state->messages.error = "out of memory";
        return false;
    }
    // png and info get their values before setjmp and keep them afterwards, so they can still be
    // destroyed when an error jumps back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, state, readFromMemory);
    // The limits have to be set before png_read_info, which parses the image header and the chunks
    // up to the pixel data.
    png_set_user_limits(png, limits->maxWidth, limits->maxHeight);
    png_set_chunk_malloc_max(png, 4u * 1024u * 1024u);
    png_set_chunk_cache_max(png, 64);
    skipUnusedChunks(png);
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (!checkImageDimensions(width, height, *limits, state->messages.error)) {
        png_error(png, state->messages.error.c_str());
    }

    int colorType = png_get_color_type(png, info);
    int bitDepth = png_get_bit_depth(png, info);
    // These requests lead to four 8-bit channels: palette and low-bit grey expand, tRNS data
    // becomes alpha, 16-bit samples keep their high byte and grey is copied to three channels.
    // They must come before png_read_update_info, which applies them to the row size in info.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // With neither an alpha channel nor tRNS data a pixel would have three bytes; the filler adds
    // an opaque fourth.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The pixel buffer is sized for width * 4 bytes a row, so longer rows would be written past
    // their place.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4)
        png_error(png, "unexpected row layout");

    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->premultipliedAlpha = false;
    out->pixels.resize(static_cast<std::size_t>(width) * height * 4);
    // The rows point straight into out->pixels, which must not be resized until reading is done.
    // At width 3, row 2 starts at byte 24.
    state->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        state->rows[y] = out->pixels.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, state->rows.data());
    // Reads on through IEND; an error in this tail still fails the decode, although the pixels are
    // already filled in.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool writePng(PngWriteState* state, const unsigned char* rgba, int width, int height)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &state->messages, onPngError, onPngWarning);
    if (!png) {
        state->messages.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        state->messages.error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, state, writeToMemory, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    state->rows.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // libpng's row type is not const, but writing copies each row before filtering it, so the
        // caller's pixels stay unchanged.
        state->rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(rgba + static_cast<std::size_t>(y) * width * 4);
    }
    png_write_image(png, state->rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool isPngData(const unsigned char* data, std::size_t length)
{
    // The length test comes first, so png_sig_cmp does not read past a short buffer.
    return length >= 8 && png_sig_cmp(const_cast<png_bytep>(data), 0, 8) == 0;
}

bool decodePng(const unsigned char* data, std::size_t length, const ImageLimits& limits, DecodedImage& out,
               std::string& error)
{
    PngReadState state;
    state.data = data;
    state.length = length;
    out = DecodedImage();
    if (!isPngData(data, length)) {
        error = "not a PNG file";
        return false;
    }
    if (!checkChunkLengths(data, length, error)) {
        error = "PNG: " + error;
        return false;
    }
    if (readPng(&state, &limits, &out)) return true;
    // An error partway through can leave a sized image with only some rows filled, so it is reset.
    out = DecodedImage();
    error = "PNG: " + state.messages.describe();
    return false;
}

bool encodePng(const unsigned char* rgba, int width, int height, std::vector<unsigned char>& out,
               std::string& error)
{
    out.clear();
    if (!rgba || width <= 0 || height <= 0) {
        error = "PNG: nothing to encode";
        return false;
    }
    PngWriteState state;
    state.out = &out;
    if (writePng(&state, rgba, width, height)) return true;
    // writeToMemory may have appended part of a file before the error.
    out.clear();
    error = "PNG: " + state.messages.describe();
    return false;
}

} // namespace engine
