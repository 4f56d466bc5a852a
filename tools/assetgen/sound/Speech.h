#pragma once

#include "tools/assetgen/sound/Synth.h"

#include <string>

namespace assetgen {

// The farmer's voice: `text` spoken by espeak-ng (the program, writing a WAV file to a temporary
// folder), raised in pitch and given a comic wobble. Empty when espeak-ng is not available.
synth::Samples speakComic(const std::string& text, double pitchFactor, int wordsPerMinute = 165);

// Reads a 16-bit PCM mono or stereo WAV file into samples at its own rate; false on a bad file.
bool readWav(const std::string& path, synth::Samples& out, int& rate);

} // namespace assetgen
