/*
 * Renders two looping pieces by adding many short synthesized notes to one silent buffer that is a
 * whole number of bars long. Each composer turns its tempo into seconds, lays the accompaniment
 * bar by bar from a chord list, and then has melody play a lead line written as one entry per bar.
 * The helpers render a note into a buffer of its own and hand it to mixLooped with a start time in
 * seconds. Low-pass filtering comes after all voices are in, and scaling comes last because
 * filtering changes the peak.
 */
#include "tools/assetgen/sound/Music.h"

#include <cmath>
#include <vector>

namespace assetgen {

using namespace synth;

namespace {

// The lengths in a bar have to add up to 8 eighths to fill it. Nothing checks this, so a new bar
// must be counted by hand.
struct Note {
    int midi;    // 0 is a rest
    int eighths; // length
};
using Bar = std::vector<Note>;

// The roll and arpeggio patterns index up to entry 3, so "up" needs at least four tones. Pads and
// muted chords take the first three.
struct Chord {
    int root;            // bass note
    std::vector<int> up; // chord tones for rolls and pads, low to high
};

// The same frequency is passed as start and end, so the pitch has no glide. The note begins at 0
// in its own buffer, and "at" matters only when it is mixed into the loop.
void voiceTone(Samples& loop, double at, double seconds, double hz, Wave wave, double attack, double decay,
               double release, double vibratoHz, double vibratoDepth, double gain)
{
    Samples note;
    ToneShape t{hz, hz, seconds, wave, attack, decay, release, vibratoHz, vibratoDepth, gain};
    addTone(note, 0, t);
    mixLooped(loop, note, at);
}

void pluck(Samples& loop, double at, double hz, double seconds, double brightness, double gain, uint32_t seed)
{
    Samples note;
    addPluck(note, 0, hz, seconds, brightness, gain, seed);
    mixLooped(loop, note, at);
}

// Each bar's start is computed from its index and not carried over from the bar before, so a
// miscounted bar cannot shift the ones after it. Within a bar, "at" moves on by the full written
// length, for rests as well.
void melody(Samples& loop, const std::vector<Bar>& bars, double eighth, double barSeconds, Wave wave, double gain,
            double vibrato, double attack, double decay)
{
    for (size_t b = 0; b < bars.size(); ++b) {
        double at = b * barSeconds;
        for (const Note& n : bars[b]) {
            const double len = n.eighths * eighth;
            if (n.midi > 0) {
                // The tone gets 95 % of the written length, which sets repeated pitches apart. At
                // 144 beats per minute a two-eighth note takes 0.417 s, so the tone is given 0.396
                // s and a release of 0.104 s.
                voiceTone(loop, at, len * 0.95, midiToHz(n.midi), wave, attack, decay, len * 0.25, 5.5, vibrato, gain);
            }
            at += len;
        }
    }
}

} // namespace

Samples composeGameLoop()
{
    // One beat is 60 / 144 = 0.417 s and one bar 1.667 s, so the 20 chords make a loop of 33.3 s.
    const double bpm = 144, beat = 60 / bpm, eighth = beat / 2, bar = 4 * beat;
    const Chord G{43, {67, 71, 74, 79}}, C{48, {67, 72, 76, 79}}, D{38, {66, 69, 74, 78}};
    // One chord per bar. The buffer length comes from this list, so it must keep as many entries
    // as the lead has bars.
    const std::vector<Chord> chords = {G, G, C, G, G, G, D, D, G, G, C, G, D, D, G, G, C, D, G, D};
    const std::vector<Bar> lead = {
        {{67, 2}, {71, 1}, {74, 1}, {79, 2}, {74, 2}},
        {{76, 1}, {74, 1}, {71, 2}, {67, 2}, {69, 2}},
        {{72, 2}, {76, 1}, {79, 1}, {76, 2}, {72, 2}},
        {{71, 2}, {69, 1}, {67, 1}, {71, 4}},
        {{67, 1}, {69, 1}, {71, 1}, {74, 1}, {79, 2}, {78, 2}},
        {{76, 2}, {74, 2}, {71, 2}, {74, 2}},
        {{74, 2}, {78, 1}, {81, 1}, {78, 2}, {74, 2}},
        {{72, 2}, {71, 2}, {69, 4}},
        {{79, 2}, {79, 1}, {81, 1}, {83, 2}, {79, 2}},
        {{81, 1}, {79, 1}, {76, 2}, {74, 4}},
        {{76, 2}, {76, 1}, {79, 1}, {84, 2}, {79, 2}},
        {{83, 2}, {81, 1}, {79, 1}, {74, 4}},
        {{78, 1}, {79, 1}, {81, 2}, {78, 2}, {74, 2}},
        {{72, 1}, {74, 1}, {76, 2}, {78, 2}, {81, 2}},
        {{79, 2}, {74, 2}, {71, 2}, {74, 2}},
        {{79, 6}, {0, 2}},
        {{72, 1}, {76, 1}, {79, 1}, {76, 1}, {72, 1}, {76, 1}, {79, 2}},
        {{74, 1}, {78, 1}, {81, 1}, {78, 1}, {74, 1}, {78, 1}, {81, 2}},
        {{79, 1}, {78, 1}, {76, 1}, {74, 1}, {71, 1}, {69, 1}, {67, 2}},
        {{62, 2}, {66, 2}, {69, 2}, {72, 2}},
    };
    Samples loop(static_cast<size_t>(toSamples(bar * chords.size())), 0.0f);

    // Banjo: a forward-reverse roll on the chord's tones, eighth notes.
    const int roll[8] = {0, 1, 3, 0, 1, 3, 0, 2};
    for (size_t b = 0; b < chords.size(); ++b) {
        for (int i = 0; i < 8; ++i) {
            const int note = chords[b].up[roll[i]] + (i == 2 || i == 5 ? 0 : 0);
            // Over the G chord the roll plays 67, 71, 79, 67, 71, 79, 67, 74. Each string rings
            // for 0.6 s, nearly three eighths, so neighbouring notes overlap. Even steps are
            // louder, and the seed differs for every note but is the same in every run.
            pluck(loop, b * bar + i * eighth, midiToHz(note), 0.6, 0.85, i % 2 == 0 ? 0.30 : 0.22,
                  static_cast<uint32_t>(1000 + b * 8 + i));
        }
    }
    // Boom-chick: bass root and fifth on the beats 1 and 3, a muted chord on 2 and 4.
    for (size_t b = 0; b < chords.size(); ++b) {
        const double t = b * bar;
        pluck(loop, t, midiToHz(chords[b].root), 0.5, 0.35, 0.55, static_cast<uint32_t>(5000 + b));
        // Seven semitones above the root is the fifth: for G, 43 becomes 50.
        pluck(loop, t + 2 * beat, midiToHz(chords[b].root + 7), 0.5, 0.35, 0.50, static_cast<uint32_t>(6000 + b));
        for (int k = 1; k <= 3; k += 2) {
            for (size_t v = 0; v < 3; ++v) {
                // The three lowest chord tones, an octave down, start 8 ms apart like a strum.
                // Their length of 0.12 s gives the muted sound.
                pluck(loop, t + k * beat + v * 0.008, midiToHz(chords[b].up[v] - 12), 0.12, 0.5, 0.12,
                      static_cast<uint32_t>(7000 + b * 10 + k * 3 + v));
            }
        }
        // A light shaker on every eighth.
        for (int i = 0; i < 8; ++i) {
            Samples hat;
            addNoise(hat, 0, 0.04, 0.001, 0.01, 9000, i % 2 == 0 ? 0.05 : 0.08, static_cast<uint32_t>(9000 + b * 8 + i));
            // The high-pass runs on the shaker's own buffer before mixing, so the bass and banjo
            // already in the loop keep their low end.
            highPass(hat, 4000);
            mixLooped(loop, hat, t + i * eighth);
        }
    }
    // The lead: a reedy pulse with a fiddle's vibrato.
    melody(loop, lead, eighth, bar, Wave::ePulse25, 0.16, 0.012, 0.015, 0.6);
    lowPassLooped(loop, 7000);
    scaleToPeak(loop, 0.85);
    return loop;
}

Samples composeStoreMusic()
{
    // A beat is 0.667 s and a bar 2.667 s, so twelve bars make exactly 32 s.
    const double bpm = 90, beat = 60 / bpm, eighth = beat / 2, bar = 4 * beat;
    const Chord C{48, {60, 64, 67, 72}}, Am{45, {57, 60, 64, 69}}, F{41, {57, 60, 65, 69}}, G{43, {59, 62, 67, 71}};
    std::vector<Chord> chords;
    // Three rounds of the four chords give twelve bars, the number the bell melody is written for.
    for (int cycle = 0; cycle < 3; ++cycle) chords.insert(chords.end(), {C, Am, F, G});
    const std::vector<Bar> bell = {
        {{76, 4}, {79, 4}}, {{77, 2}, {76, 2}, {72, 4}}, {{72, 2}, {74, 2}, {77, 4}}, {{74, 8}},
        {{79, 4}, {84, 4}}, {{83, 2}, {81, 2}, {76, 4}}, {{77, 2}, {81, 2}, {84, 4}}, {{83, 4}, {79, 4}},
        {{76, 2}, {77, 2}, {79, 4}}, {{81, 2}, {79, 2}, {76, 4}}, {{77, 2}, {76, 2}, {74, 4}}, {{71, 4}, {74, 4}},
    };
    Samples loop(static_cast<size_t>(toSamples(bar * chords.size())), 0.0f);
    for (size_t b = 0; b < chords.size(); ++b) {
        const double t = b * bar;
        // Soft pad: the chord held for the bar, slow in and out.
        for (size_t v = 0; v < 3; ++v) {
            // At 1.05 bars, or 2.8 s, each pad runs 0.13 s into the next bar and covers the chord
            // change. The last bar's pad wraps round under the first.
            voiceTone(loop, t, bar * 1.05, midiToHz(chords[b].up[v]), Wave::eTriangle, 0.6, 0, 0.8, 4, 0.004, 0.07);
        }
        // Bass on the first and third beats.
        voiceTone(loop, t, beat * 1.8, midiToHz(chords[b].root), Wave::eSine, 0.02, 0.9, 0.3, 0, 0, 0.35);
        voiceTone(loop, t + 2 * beat, beat * 1.8, midiToHz(chords[b].root + 7), Wave::eSine, 0.02, 0.9, 0.3, 0, 0,
                  0.28);
        // Music-box arpeggio going up and down the chord.
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            // Played an octave above the chord tones: for C this gives 72, 76, 79, 84, 79, 76, 79,
            // 76.
            pluck(loop, t + i * eighth, midiToHz(chords[b].up[pattern[i]] + 12), 0.9, 0.6, 0.13,
                  static_cast<uint32_t>(300 + b * 8 + i));
        }
    }
    melody(loop, bell, eighth, bar, Wave::eSine, 0.22, 0.004, 0.006, 0.5);
    lowPassLooped(loop, 6000);
    scaleToPeak(loop, 0.8);
    return loop;
}

} // namespace assetgen
