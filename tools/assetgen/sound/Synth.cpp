/*
 * Builds sounds by adding voices into a growing mono buffer and then shaping that buffer in place.
 * The generators add to what is already there, so voices may overlap and come in any order, while
 * filters and level changes rewrite the whole buffer and belong after the voices they should
 * affect. Times are given in seconds and turned into sample indices by one rounding function. No
 * state survives between calls, and randomness comes from the seed passed in, so equal arguments
 * give equal sounds.
 */
#include "tools/assetgen/sound/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

float Noise::next()
{
    // A zero state would stay zero for ever, which is why the constructor replaces seed 0 by 1.
    // Changing the shifts changes every noise and pluck sound.
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    // The top 24 bits divided by 2^23 span 0 to just under 2: 0 gives -1 and 8388608 gives 0.
    return static_cast<float>((mState >> 8) / double(1 << 23) - 1.0);
}

int toSamples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

namespace {

void ensure(Samples& out, size_t size)
{
    if (out.size() < size) out.resize(size, 0.0f);
}

double waveValue(Wave wave, double phase)
{
    // Phase counts cycles, not radians, so only its fraction matters.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::eSine: return std::sin(2 * M_PI * p);
    case Wave::eTriangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::eSquare: return p < 0.5 ? 0.7 : -0.7;
    case Wave::ePulse25: return p < 0.25 ? 0.7 : -0.7;
    case Wave::eSaw: return 2 * p - 1;
    }
    return 0;
}

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void setBandPass(double hz, double q)
    {
        // The centre is held to 0.45 of the rate, 19845 Hz, which keeps it below half the rate
        // where the formula stops working.
        const double w = 2 * M_PI * std::min(hz, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0 = alpha / a0;
        b1 = 0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double run(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // Each older value must be saved before the newer one overwrites it.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

} // namespace

void addTone(Samples& out, double at, const ToneShape& layout)
{
    const int start = toSamples(at), count = toSamples(layout.seconds);
    ensure(out, static_cast<size_t>(start + count));
    double phase = 0;
    // The glide is even in pitch: 200 to 800 Hz passes 400 Hz halfway. startHz must not be 0.
    const double ratio = layout.endHz / layout.startHz;
    const int attack = std::max(1, toSamples(layout.attack)), release = std::max(1, toSamples(layout.release));
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kRate, u = double(i) / count;
        double hz = layout.startHz * std::pow(ratio, u);
        if (layout.vibratoDepth > 0) hz *= 1 + layout.vibratoDepth * std::sin(2 * M_PI * layout.vibratoHz * t);
        // Summing the phase step by step keeps the wave unbroken while the frequency glides or
        // wobbles.
        phase += hz / kRate;
        double env = i < attack ? double(i) / attack : 1.0;
        // One decay constant after the attack the level is down to about 0.37.
        if (layout.decay > 0 && i >= attack) env *= std::exp(-(t - layout.attack) / layout.decay);
        if (i > count - release) env *= double(count - i) / release;
        out[start + i] += static_cast<float>(layout.gain * env * waveValue(layout.wave, phase));
    }
}

void addNoise(Samples& out, double at, double seconds, double attack, double decay, double cutoffHz, double gain,
              uint32_t seed)
{
    Noise noise(seed);
    const int start = toSamples(at), count = toSamples(seconds);
    ensure(out, static_cast<size_t>(start + count));
    const int a = std::max(1, toSamples(attack));
    // Coefficient of a one-pole low-pass: a 1000 Hz cutoff gives about 0.133, the share of the
    // distance to the input covered per sample.
    const double k = 1 - std::exp(-2 * M_PI * cutoffHz / kRate);
    double y = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        double env = i < a ? double(i) / a : std::exp(-(t - attack) / std::max(1e-4, decay));
        // The last 64 samples, about 1.5 ms, fade out so that a cut-off burst does not click.
        if (i > count - 64) env *= (count - i) / 64.0;
        y += k * (noise.next() - y);
        out[start + i] += static_cast<float>(gain * env * y);
    }
}

void addPluck(Samples& out, double at, double hz, double seconds, double brightness, double gain, uint32_t seed)
{
    Noise noise(seed);
    // The string's length is whole samples, so pitch is approximate: 440 Hz asks for 100.2 and
    // gets 100. High notes are rounded more coarsely.
    const int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
    std::vector<double> line(period);
    for (double& v : line) v = noise.next();
    // Soften the initial burst for darker strings.
    for (int pass = 0; pass < static_cast<int>((1 - brightness) * 4); ++pass) {
        for (int i = 1; i < period; ++i) line[i] = 0.5 * (line[i] + line[i - 1]);
    }
    const int start = toSamples(at), count = toSamples(seconds);
    ensure(out, static_cast<size_t>(start + count));
    // Runs from 0.990 to 0.9995 and must stay below 1, or the string would not die away.
    const double damping = 0.990 + 0.0095 * brightness;
    int idx = 0;
    for (int i = 0; i < count; ++i) {
        const int next = (idx + 1) % period;
        const double v = line[idx];
        // Averaging neighbours on every trip round the line wears off the high partials first, so
        // the tone mellows as it fades.
        line[idx] = damping * 0.5 * (line[idx] + line[next]);
        idx = next;
        double env = 1.0;
        if (i > count - 200) env = (count - i) / 200.0;
        out[start + i] += static_cast<float>(gain * env * v);
    }
}

void mixInto(Samples& out, const Samples& src, double at, double gain)
{
    const int start = toSamples(at);
    ensure(out, start + src.size());
    for (size_t i = 0; i < src.size(); ++i) out[start + i] += static_cast<float>(gain * src[i]);
}

void mixLooped(Samples& loop, const Samples& src, double at, double gain)
{
    const size_t n = loop.size();
    // The loop must already have its final length: it is not grown here and must not be empty. In
    // a loop of 1000, sample 150 of a source starting at 900 lands at 50.
    const size_t start = static_cast<size_t>(toSamples(at)) % n;
    for (size_t i = 0; i < src.size(); ++i) loop[(start + i) % n] += static_cast<float>(gain * src[i]);
}

void lowPass(Samples& s, double cutoffHz)
{
    const double k = 1 - std::exp(-2 * M_PI * cutoffHz / kRate);
    double y = 0;
    for (float& v : s) {
        y += k * (v - y);
        v = static_cast<float>(y);
    }
}

void highPass(Samples& s, double cutoffHz)
{
    const double k = 1 - std::exp(-2 * M_PI * cutoffHz / kRate);
    double low = 0;
    for (float& v : s) {
        low += k * (v - low);
        v = static_cast<float>(v - low);
    }
}

void bandPass(Samples& s, double centreHz, double q)
{
    Biquad f;
    f.setBandPass(centreHz, q);
    for (float& v : s) v = static_cast<float>(f.run(v));
}

void sweptBandPass(Samples& s, double startHz, double endHz, double q)
{
    Biquad f;
    const double n = std::max<size_t>(1, s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // The centre moves every 32 samples. Only the coefficients are copied, because resetting
        // the filter's history would click.
        if (i % 32 == 0) {
            const double hz = startHz * std::pow(endHz / startHz, i / n);
            Biquad g;
            g.setBandPass(hz, q);
            f.b0 = g.b0;
            f.b1 = g.b1;
            f.b2 = g.b2;
            f.a1 = g.a1;
            f.a2 = g.a2;
        }
        s[i] = static_cast<float>(f.run(s[i]));
    }
}

void saturate(Samples& s, double drive)
{
    // Dividing by tanh(drive) keeps an input of 1 at 1; drive must not be 0.
    const double norm = std::tanh(drive);
    for (float& v : s) v = static_cast<float>(std::tanh(drive * v) / norm);
}

void scaleToPeak(Samples& s, double peak)
{
    float max = 0;
    for (float v : s) max = std::max(max, std::fabs(v));
    if (max <= 0) return;
    const float g = static_cast<float>(peak / max);
    for (float& v : s) v *= g;
}

void lowPassLooped(Samples& s, double cutoffHz)
{
    const double k = 1 - std::exp(-2 * M_PI * cutoffHz / kRate);
    double y = 0;
    const size_t warm = std::min<size_t>(s.size(), 4096);
    // Runs the filter over up to 4096 closing samples without writing, so y holds the state of a
    // previous pass. It must happen before the loop below changes those samples.
    for (size_t i = s.size() - warm; i < s.size(); ++i) y += k * (s[i] - y);
    for (float& v : s) {
        y += k * (v - y);
        v = static_cast<float>(y);
    }
}

void normalise(Samples& s, double peak)
{
    scaleToPeak(s, peak);
    fadeEdges(s, 0.003, 0.008);
}

void fadeEdges(Samples& s, double fadeInSeconds, double fadeOutSeconds)
{
    const size_t in = std::min(s.size(), static_cast<size_t>(toSamples(fadeInSeconds)));
    const size_t out = std::min(s.size(), static_cast<size_t>(toSamples(fadeOutSeconds)));
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(double(i) / in);
    // i = 0 is the very last sample, which becomes exactly 0.
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(double(i) / out);
}

double rmsLevelDb(const Samples& s)
{
    double sum = 0;
    for (float v : s)
        sum += double(v) * v;
    return s.empty() || sum <= 0 ? -120.0 : 10.0 * std::log10(sum / double(s.size()));
}

void setLoudness(Samples& s, double targetDb, double ceiling)
{
    // With a ceiling of 0.93 the knee is 0.558 and the room 0.372: a scaled peak of 0.93 comes out
    // near 0.841.
    const double knee = ceiling * 0.6;
    const double room = ceiling - knee;
    // Limiting lowers the level a little: a few rounds settle it on the target.
    for (int round = 0; round < 4; ++round) {
        // A buffer at -22 dB with a target of -16 gets a gain of about 2. Silence stays silent, as
        // its zeros are multiplied.
        const double gain = std::pow(10.0, (targetDb - rmsLevelDb(s)) / 20.0);
        for (float& v : s) {
            const double x = v * gain, a = std::fabs(x);
            // The tanh starts with slope 1, so the curve has no kink at the knee, and it cannot
            // pass the ceiling.
            const double y = a <= knee ? a : knee + room * std::tanh((a - knee) / room);
            v = static_cast<float>(x < 0 ? -y : y);
        }
    }
}

} // namespace assetgen::synth
