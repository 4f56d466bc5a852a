/*
 * Compresses mono samples to an Ogg Vorbis stream held in memory, and decodes such a stream again
 * to measure its peak. Encoding writes the header pages first, then feeds the samples in chunks
 * through analysis and bit rate management into packets, and the packets into pages that are
 * appended to the result. The unclipped variant alternates encoding and measuring, and scales its
 * own copy of the samples between rounds.
 */
#include "tools/assetgen/sound/OggVorbisEncoder.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr int kSerial = 0x484C4B31; // "HLK1"

// The page points into memory owned by libogg that later calls on the stream may reuse, so both
// parts are copied at once.
void appendPage(Bytes& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

Bytes encodeOggVorbis(const synth::Samples& samples, float quality)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    // The arguments after vi are one channel, the sample rate and the quality. If this fails, vi
    // is all that has been set up, so nothing else needs clearing.
    if (vorbis_encode_init_vbr(&vi, 1, synth::kRate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis encoder set-up failed");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "hoplark_assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, kSerial);

    Bytes out;
    ogg_packet header, comments, codebooks;
    // Vorbis requires these three packets first and in this order: identification, comments,
    // codebooks. The flush below forces them out even if a page is not full, so that audio begins
    // on a fresh page.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);

    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // For 10000 samples n is 4096, 4096, 1808 and then 0.
        const size_t n = std::min(chunk, samples.size() - pos);
        if (n == 0) {
            // Writing zero samples tells libvorbis that the input has ended. It then marks the
            // final packet as end of stream, which is what lets the outer loop finish. Empty input
            // comes here at once.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(pos),
                      samples.begin() + static_cast<std::ptrdiff_t>(pos + n), buffer[0]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // A chunk may complete no block or several, so everything that is ready is drained before
        // more samples go in.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // Torn down in reverse order of set-up, because the block and the analysis state refer to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

namespace {

// Borrows the bytes, so they must outlive the decoder. The position never exceeds the data size.
struct MemoryReader {
    const Bytes* data;
    size_t pos = 0;
};

// Follows the contract of fread: it returns whole items, not bytes, and 0 at the end. The copy is
// cut to what is left, which keeps the subtraction from wrapping.
size_t readMemory(void* out, size_t size, size_t count, void* source)
{
    auto* r = static_cast<MemoryReader*>(source);
    const size_t n = std::min(size * count, r->data->size() - r->pos);
    std::memcpy(out, r->data->data() + r->pos, n);
    r->pos += n;
    return size ? n / size : 0;
}

} // namespace

double decodedPeak(const Bytes& ogg)
{
    MemoryReader reader{&ogg};
    // Without a seek callback the stream is read once from front to back. Without a close callback
    // the caller's bytes are left alone.
    ov_callbacks callbacks{readMemory, nullptr, nullptr, nullptr};
    OggVorbis_File vf;
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks) != 0) throw std::runtime_error("cannot decode");
    double peak = 0;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Zero means the end of the stream and a negative value a decoding error; both end the
        // scan with the peak found so far.
        if (n <= 0) break;
        for (long i = 0; i < n; ++i) peak = std::max(peak, static_cast<double>(std::fabs(pcm[0][i])));
    }
    ov_clear(&vf);
    return peak;
}

// Takes the samples by value because the gain is applied in place and builds up over the rounds.
// At most four corrections are made, so at most five encodings.
Bytes encodeOggVorbisUnclipped(synth::Samples samples, float quality)
{
    constexpr double kCeiling = 0.97;
    Bytes out = encodeOggVorbis(samples, quality);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const double peak = decodedPeak(out);
        if (peak <= kCeiling) break;
        // Aims at 0.93, below the accepted 0.97, since the next encoding can overshoot
        // differently. A peak of 1.2 gives a gain of 0.775.
        const float gain = static_cast<float>(0.93 / peak);
        for (float& v : samples) v *= gain;
        out = encodeOggVorbis(samples, quality);
    }
    return out;
}

} // namespace assetgen
