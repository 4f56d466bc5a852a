#include "engine/render/JpegDecoder.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

namespace engine {

namespace {

// Shared by every callback. It lives outside the frame that calls setjmp, so
// nothing is left indeterminate after the longjmp back.
struct JpegState {
    jpeg_error_mgr errorManager;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    std::string error;
    int maxScans = 0;
    std::vector<JSAMPROW> rows;
};

JpegState* stateOf(j_common_ptr cinfo)
{
    return static_cast<JpegState*>(cinfo->client_data);
}

void failWith(j_common_ptr cinfo, const char* message)
{
    JpegState* state = stateOf(cinfo);
    if (state->error.empty()) state->error = message;
    std::longjmp(state->jump, 1);
}

void onErrorExit(j_common_ptr cinfo)
{
    char message[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, message);
    failWith(cinfo, message);
}

// Level -1 is a warning about corrupt data. Only the end of the data arriving early
// is fatal: libjpeg would otherwise fill the missing part with grey and report success.
void onEmitMessage(j_common_ptr cinfo, int level)
{
    if (level == -1 && cinfo->err->msg_code == JWRN_JPEG_EOF) failWith(cinfo, "the JPEG data ends early");
}

// Every scan of a progressive file redoes work over the whole image, so a file of many
// tiny scans costs time out of all proportion to its size.
void onProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor) return;
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    JpegState* state = stateOf(cinfo);
    if (decompress->input_scan_number > state->maxScans) {
        state->error = "the JPEG has more than " + std::to_string(state->maxScans) + " scans";
        std::longjmp(state->jump, 1);
    }
}

bool readJpeg(JpegState* state, jpeg_decompress_struct* cinfo, const unsigned char* data, std::size_t length,
              const ImageLimits* limits, DecodedImage* out)
{
    cinfo->err = jpeg_std_error(&state->errorManager);
    cinfo->client_data = state;
    state->errorManager.error_exit = onErrorExit;
    state->errorManager.emit_message = onEmitMessage;
    state->maxScans = limits->maxProgressiveScans;
    if (setjmp(state->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    state->progress.progress_monitor = onProgress;
    cinfo->progress = &state->progress;
    cinfo->mem->max_memory_to_use = 256l * 1024l * 1024l;
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(length));
    jpeg_read_header(cinfo, TRUE);
    if (!checkImageDimensions(cinfo->image_width, cinfo->image_height, *limits, state->error)) {
        failWith(reinterpret_cast<j_common_ptr>(cinfo), state->error.c_str());
    }
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK) {
        failWith(reinterpret_cast<j_common_ptr>(cinfo), "CMYK JPEG files are not supported");
    }
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 4)
        failWith(reinterpret_cast<j_common_ptr>(cinfo), "unexpected JPEG layout");

    const std::size_t width = cinfo->output_width;
    const std::size_t height = cinfo->output_height;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->premultipliedAlpha = false;
    out->pixels.resize(width * height * 4);
    state->rows.resize(height);
    for (std::size_t y = 0; y < height; ++y)
        state->rows[y] = out->pixels.data() + y * width * 4;
    while (cinfo->output_scanline < cinfo->output_height) {
        jpeg_read_scanlines(cinfo, state->rows.data() + cinfo->output_scanline,
                            cinfo->output_height - cinfo->output_scanline);
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

} // namespace

bool isJpegData(const unsigned char* data, std::size_t length)
{
    return length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool decodeJpeg(const unsigned char* data, std::size_t length, const ImageLimits& limits, DecodedImage& out,
                std::string& error)
{
    out = DecodedImage();
    if (!isJpegData(data, length)) {
        error = "not a JPEG file";
        return false;
    }
    JpegState state;
    jpeg_decompress_struct cinfo{};
    if (readJpeg(&state, &cinfo, data, length, &limits, &out)) return true;
    out = DecodedImage();
    error = "JPEG: " + state.error;
    return false;
}

} // namespace engine
