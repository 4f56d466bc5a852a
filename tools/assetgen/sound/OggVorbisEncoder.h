#pragma once

#include "tools/assetgen/BinaryFiles.h"
#include "tools/assetgen/sound/Synth.h"

namespace assetgen {

// Mono Ogg Vorbis at 44.1 kHz, variable bit rate at a fixed quality, with a fixed stream
// serial number and no comments that change between runs: the same samples give the same bytes.
Bytes encodeOggVorbis(const synth::Samples& samples, float quality);

// The peak of the decoded stream (lossy coding can overshoot the input's peak).
double decodedPeak(const Bytes& ogg);

// Encodes, decodes and, while the decoded signal would clip, lowers the gain and encodes again.
Bytes encodeOggVorbisUnclipped(synth::Samples samples, float quality);

} // namespace assetgen
