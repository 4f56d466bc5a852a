#pragma once

#include <cstdint>
#include <vector>

// A small deterministic synthesiser: mono float buffers at 44.1 kHz, oscillators, envelopes,
// filters, plucked strings and a seeded noise source.
namespace assetgen::synth {

constexpr int kRate = 44100;

using Samples = std::vector<float>;

enum class Wave { eSine, eTriangle, eSquare, ePulse25, eSaw };

// xorshift noise: the same sequence on every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : mState(seed ? seed : 1) {}
    float next(); // uniform in [-1, 1)

private:
    uint32_t mState;
};

struct ToneShape {
    double startHz = 440;
    double endHz = 440;       // exponential glide from start to end over the duration
    double seconds = 0.2;
    Wave wave = Wave::eSine;
    double attack = 0.005;
    double decay = 0.0;       // exponential decay time constant after the attack (0: none)
    double release = 0.02;    // linear fade at the end
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
    double gain = 1;
};

int toSamples(double seconds);
double midiToHz(double note);

// Adds a tone to `out` at `at` seconds; the buffer grows as needed.
void addTone(Samples& out, double at, const ToneShape& layout);
// Adds a noise burst shaped by attack and exponential decay, low-passed at `cutoffHz`.
void addNoise(Samples& out, double at, double seconds, double attack, double decay, double cutoffHz, double gain,
              uint32_t seed);
// A Karplus-Strong plucked string (banjo, guitar, bass); brightness in (0, 1].
void addPluck(Samples& out, double at, double hz, double seconds, double brightness, double gain, uint32_t seed);
// Mixes `src` into `out` at `at` seconds with a gain.
void mixInto(Samples& out, const Samples& src, double at, double gain = 1);
// Same, wrapping whatever passes the end of `loop` back to its start (for seamless loops).
void mixLooped(Samples& loop, const Samples& src, double at, double gain = 1);

// Filters applied in place.
void lowPass(Samples& s, double cutoffHz);
void highPass(Samples& s, double cutoffHz);
void bandPass(Samples& s, double centreHz, double q);
// Band-pass whose centre glides exponentially from startHz to endHz.
void sweptBandPass(Samples& s, double startHz, double endHz, double q);
// Soft saturation, for grit.
void saturate(Samples& s, double drive);

// Scales so that the peak is `peak`, nothing else (loops must keep their ends as they are).
void scaleToPeak(Samples& s, double peak);
// Low-pass for a loop: the filter starts in the state the loop's end leaves it in, so the
// join stays seamless.
void lowPassLooped(Samples& s, double cutoffHz);
// Scales so that the peak is `peak` (default about -1 dBFS) and fades both ends by a few ms.
void normalise(Samples& s, double peak = 0.89);
void fadeEdges(Samples& s, double fadeInSeconds, double fadeOutSeconds);

// Loudness as the whole buffer's RMS level in dBFS (what `sox FILE -n stats` calls RMS lev dB).
double rmsLevelDb(const Samples& s);
// Scales to the RMS level `targetDb`; peaks that would pass `ceiling` are rounded off by a soft
// limiter (the same curve for every sample, so a loop's join stays smooth).
void setLoudness(Samples& s, double targetDb, double ceiling = 0.93);

} // namespace assetgen::synth
