/*
 * Builds the list of named sound effects, each paired with a function that synthesizes it when
 * called; making the list renders nothing. A recipe starts from fresh buffers, layers tones, noise
 * and calls at given times in seconds, filters or saturates them, and passes the result through
 * done as its last step. The helpers above the list supply shared shapes such as animal calls,
 * chimes, whooshes and crashes. Noise seeds are constants or derived from constants, and no recipe
 * depends on another having run. The order of steps inside a recipe matters, because a filter
 * affects just what has been mixed in so far.
 */
#include "tools/assetgen/sound/SoundEffects.h"

#include "tools/assetgen/sound/Speech.h"

#include <cmath>
#include <utility>

namespace assetgen {

using namespace synth;

namespace {

// Takes its argument by value, so it accepts temporaries as well as local buffers, and normalise
// works on that copy.
Samples done(Samples s)
{
    normalise(s);
    return s;
}

// A voiced animal call: a buzzy source through two vowel formants, with a pitch contour.
Samples animalCall(double startHz, double endHz, double seconds, double f1, double f2, double vibratoHz,
                   double vibratoDepth, Wave wave = Wave::eSaw)
{
    Samples src;
    ToneShape t;
    t.startHz = startHz;
    t.endHz = endHz;
    t.seconds = seconds;
    t.wave = wave;
    t.attack = 0.04;
    t.release = seconds * 0.35;
    t.vibratoHz = vibratoHz;
    t.vibratoDepth = vibratoDepth;
    addTone(src, 0, t);
    // The filters work in place, so each formant needs its own copy of the source.
    Samples a = src, b = src;
    bandPass(a, f1, 4);
    bandPass(b, f2, 6);
    Samples out(src.size());
    // The first formant dominates, the second adds colour at 0.6, and a trace of the raw source
    // keeps some buzz.
    for (size_t i = 0; i < src.size(); ++i) out[i] = a[i] + 0.6f * b[i] + 0.08f * src[i];
    return out;
}

// The tail enters at 0.75 s, before the main call ends at 0.9 s, so the two join without a gap.
// With a pitch of 230 the call falls from 287.5 to 195.5 Hz and the tail from 207 to 184 Hz,
// before vibrato.
Samples moo(double pitch)
{
    Samples s = animalCall(pitch * 1.25, pitch * 0.85, 0.9, 420, 850, 5, 0.02);
    Samples tail = animalCall(pitch * 0.9, pitch * 0.8, 0.35, 320, 700, 4, 0.015);
    mixInto(s, tail, 0.75, 0.6);
    return done(s);
}

// Two falling calls of 0.16 s start 0.22 s apart, which leaves 0.06 s of silence between them.
// Saturation is applied to each call before mixing.
Samples quack()
{
    Samples s;
    for (int i = 0; i < 2; ++i) {
        Samples q = animalCall(520, 380, 0.16, 1100, 2400, 30, 0.05, Wave::eSquare);
        saturate(q, 3);
        mixInto(s, q, i * 0.22);
    }
    return done(s);
}

Samples bleat()
{
    Samples s = animalCall(380, 330, 0.75, 750, 1250, 9, 0.06);
    return done(s);
}

Samples oink()
{
    Samples s;
    for (int i = 0; i < 2; ++i) {
        Samples g = animalCall(170, 230, 0.17, 550, 1500, 20, 0.08, Wave::eSquare);
        // The breath noise goes in before saturation, so voice and noise are distorted together.
        // The seed changes with i, so the two grunts do not share the same noise.
        addNoise(g, 0, 0.17, 0.01, 0.08, 1500, 0.25, 71 + i);
        saturate(g, 4);
        mixInto(s, g, i * 0.21, i == 0 ? 1.0 : 0.8);
    }
    return done(s);
}

Samples crow()
{
    // Cock-a-doodle-doo: four syllables, the last one long and wavering.
    const double starts[] = {0.0, 0.16, 0.30, 0.50};
    // The four arrays run in parallel, one entry per syllable. A syllable ends shortly before the
    // next starts: the first at 0.13 s against 0.16 s, the second at 0.28 s against 0.30 s, the
    // third at 0.48 s against 0.50 s.
    const double lengths[] = {0.13, 0.12, 0.18, 0.85};
    const double hzFrom[] = {700, 820, 900, 1000};
    const double hzTo[] = {760, 760, 1050, 780};
    Samples s;
    for (int i = 0; i < 4; ++i) {
        Samples syl = animalCall(hzFrom[i], hzTo[i], lengths[i], 1200, 2600, 7, i == 3 ? 0.03 : 0.01);
        mixInto(s, syl, starts[i]);
    }
    return done(s);
}

Samples chirp()
{
    // A squirrel's chatter: quick rising chirps.
    Samples s;
    for (int i = 0; i < 4; ++i) {
        ToneShape t;
        // The start alternates between 2600 and 2750 Hz, so the chirps do not sound identical.
        // Each lasts 45 ms out of a step of 85 ms.
        t.startHz = 2600 + 150 * (i % 2);
        t.endHz = 4300;
        t.seconds = 0.045;
        t.attack = 0.003;
        t.release = 0.015;
        addTone(s, i * 0.085, t);
    }
    return done(s);
}

// Plays MIDI notes one after another, "step" seconds apart, each with a quieter sine an octave
// higher. The result is not passed through done, so that callers can still layer it at a chosen
// gain.
Samples chime(const std::vector<double>& notes, double step, double ring, Wave wave, double gain = 1)
{
    Samples s;
    for (size_t i = 0; i < notes.size(); ++i) {
        ToneShape t;
        t.startHz = t.endHz = midiToHz(notes[i]);
        // The last note rings twice as long, to close the phrase. With four notes, a step of 0.07
        // and a ring of 0.25, it starts at 0.21 s and ends at 0.71 s.
        t.seconds = ring + (i + 1 == notes.size() ? ring : 0);
        t.wave = wave;
        t.attack = 0.004;
        t.decay = t.seconds * 0.35;
        t.release = 0.05;
        t.gain = gain;
        addTone(s, i * step, t);
        ToneShape shimmer = t;
        shimmer.startHz = shimmer.endHz = t.startHz * 2;
        shimmer.wave = Wave::eSine;
        shimmer.gain = gain * 0.3;
        addTone(s, i * step, shimmer);
    }
    return s;
}

// One sweep covers a single pair of frequencies, so the noise is cut in half: the first half moves
// to peakHz and the second carries on from there. The result is not normalised, which lets recipes
// turn it down before adding tones.
Samples whoosh(double seconds, double fromHz, double peakHz, double toHz, uint32_t seed)
{
    Samples s;
    addNoise(s, 0, seconds, seconds * 0.4, seconds * 0.35, 9000, 1, seed);
    Samples first(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2));
    Samples second(s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2), s.end());
    sweptBandPass(first, fromHz, peakHz, 1.2);
    sweptBandPass(second, peakHz, toHz, 1.2);
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Layers a filtered noise burst, a scatter of small debris hits and, if rumble is above 0, a low
// tone falling from 90 to 40 Hz. A higher q makes the burst ring more at the body frequency.
Samples crash(double body, double q, double seconds, int debris, uint32_t seed, double rumble)
{
    Samples s;
    addNoise(s, 0, seconds, 0.002, seconds * 0.22, 8000, 1, seed);
    bandPass(s, body, q);
    Noise rnd(seed * 7 + 3);
    for (int i = 0; i < debris; ++i) {
        Samples bit;
        // The mapping turns a draw from -1 to 1 into 0 to 1, so for 0.8 s of sound the hits start
        // between 0.05 and 0.61 s. Every hit takes two draws, first time and then pitch; another
        // draw in between would change all that follow.
        const double at = 0.05 + (rnd.next() * 0.5 + 0.5) * seconds * 0.7;
        addNoise(bit, 0, 0.05, 0.001, 0.015, 6000, 0.6, seed + 100 + i);
        // For draws from -1 to 1 the factor runs from 0.8 to 2.0, so a body of 700 Hz gives debris
        // between 560 and 1400 Hz.
        bandPass(bit, body * (1.4 + rnd.next() * 0.6), 3);
        mixInto(s, bit, at);
    }
    if (rumble > 0) {
        ToneShape low;
        low.startHz = 90;
        low.endHz = 40;
        low.seconds = seconds;
        low.decay = seconds * 0.25;
        low.gain = rumble;
        addTone(s, 0, low);
    }
    return done(s);
}

Samples farmer(const std::string& line, double pitch, int wordsPerMinute = 165)
{
    Samples voice = speakComic(line, pitch, wordsPerMinute);
    // The fallback uses the length of the line but not its pitch or speaking rate. "Oh no!" has 6
    // characters, which gives 0.25 + 0.05 * 6 / 4 = 0.325 s.
    if (voice.empty()) {
        // Without speech, a grumbling formant "wah" with the line's rhythm.
        voice = animalCall(190, 140, 0.25 + 0.05 * line.size() / 4.0, 650, 1100, 6, 0.05);
    }
    return done(voice);
}

} // namespace

// The lambdas capture nothing, so the recipes stay valid after this function returns.
std::vector<SoundRecipe> soundEffectRecipes()
{
    std::vector<SoundRecipe> r;
    r.push_back({"boom", [] {
        Samples s;
        addNoise(s, 0, 1.0, 0.003, 0.25, 1800, 1, 1);
        ToneShape low{110, 30, 1.0, Wave::eSine, 0.002, 0.3, 0.1, 0, 0, 1.2};
        addTone(s, 0, low);
        // Saturating the sum makes noise and low tone distort as one blast. The low-pass has to
        // follow, as it tames the high harmonics that saturation adds.
        saturate(s, 2.5);
        lowPass(s, 2500);
        return done(s);
    }});
    r.push_back({"boost", [] {
        // The peak lies below the end frequency here, so the sweep keeps rising instead of falling
        // back. The tone runs from 0.05 to 0.65 s, inside the 0.7 s of air.
        Samples s = whoosh(0.7, 300, 2500, 4000, 2);
        ToneShape rise{180, 900, 0.6, Wave::eSaw, 0.02, 0, 0.15, 0, 0, 0.35};
        addTone(s, 0.05, rise);
        lowPass(s, 5000);
        return done(s);
    }});
    r.push_back({"bull_powerup", [] {
        Samples s;
        addNoise(s, 0, 0.25, 0.01, 0.08, 2500, 0.8, 3); // the snort
        // Filters the snort alone, because the growl and the chime are mixed in afterwards.
        bandPass(s, 600, 2);
        Samples growl = animalCall(70, 120, 0.8, 300, 700, 7, 0.04);
        saturate(growl, 3);
        mixInto(s, growl, 0.2, 1.2);
        mixInto(s, chime({67, 71, 74, 79}, 0.08, 0.25, Wave::eSquare, 0.35), 0.45);
        return done(s);
    }});
    r.push_back({"buy", [] {
        Samples s;
        addNoise(s, 0, 0.05, 0.001, 0.01, 7000, 0.6, 4);
        // The click comes first and the two notes, a fifth apart, follow 30 ms later.
        mixInto(s, chime({88, 95}, 0.07, 0.3, Wave::eSine), 0.03);
        return done(s);
    }});
    r.push_back({"calf", [] { return moo(230); }});
    r.push_back({"coin", [] {
                     // A bright, short ding: two bell-like notes a fourth apart that ring out at once.
                     Samples s;
                     const double notes[] = {88, 93};
                     for (int i = 0; i < 2; ++i) {
                         const double hz = midiToHz(notes[i]);
                         // Adds the fundamental and its second and third harmonics. Higher ones
                         // are quieter and die sooner: the third has a gain of 0.12 and a decay of
                         // 0.07 / 3 = 0.023 s.
                         for (auto [ratio, gain] : {std::pair{1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}}) {
                             ToneShape t{hz * ratio,  hz * ratio, 0.26 - i * 0.02,
                                         Wave::eSine, 0.002,      0.07 / ratio,
                                         0.04,        0,          0,
                                         gain};
                             addTone(s, i * 0.055, t);
                         }
                     }
                     return done(s);
                 }});
    r.push_back({"cow_hit", [] {
        Samples s;
        ToneShape thump{140, 45, 0.3, Wave::eSine, 0.002, 0.08, 0.05, 0, 0, 1.2};
        addTone(s, 0, thump);
        addNoise(s, 0, 0.12, 0.001, 0.03, 3000, 0.6, 5);
        Samples ouch = animalCall(260, 180, 0.3, 500, 900, 8, 0.05);
        // The cry enters 80 ms late and at half gain, so the impact is heard first.
        mixInto(s, ouch, 0.08, 0.5);
        return done(s);
    }});
    r.push_back({"crash_hay", [] {
        Samples s;
        Noise rnd(6);
        for (int i = 0; i < 30; ++i) {
            // Thirty short rustles start at random points within the first 0.35 s. Their sum, over
            // a longer noise bed, is high-passed once at the end.
            const double at = (rnd.next() * 0.5 + 0.5) * 0.35;
            addNoise(s, at, 0.06, 0.002, 0.02, 5000, 0.5, 600 + i);
        }
        addNoise(s, 0, 0.5, 0.005, 0.12, 2500, 0.6, 7);
        highPass(s, 300);
        return done(s);
    }});
    r.push_back({"crash_wall", [] { return crash(700, 0.9, 0.8, 10, 8, 0.9); }});
    r.push_back({"crash_wood", [] {
        Samples s = crash(450, 2.5, 0.6, 7, 9, 0);
        Samples ring;
        ToneShape knock{220, 200, 0.3, Wave::eTriangle, 0.001, 0.06, 0.05, 0, 0, 0.5};
        addTone(ring, 0, knock);
        // The crash has already been through done, but adding the knock changes the peak, so the
        // sum goes through it again.
        mixInto(s, ring, 0);
        return done(s);
    }});
    r.push_back({"daily_word", [] { return done(chime({84, 88, 91, 96}, 0.07, 0.25, Wave::eTriangle)); }});
    r.push_back({"dead", [] {
                     // A soft, short "wah-wah-waah": three falling notes, the last one wobbling away.
                     Samples s;
                     const double notes[] = {67, 65, 62};
                     for (int i = 0; i < 3; ++i) {
                         const bool last = i == 2;
                         // The first two notes hold their pitch for 0.16 s, with starts 0.17 s
                         // apart. The last one lasts 0.5 s and sinks by 4 %, from about 294 to 282
                         // Hz, with vibrato.
                         ToneShape t{midiToHz(notes[i]),
                                     midiToHz(notes[i]) * (last ? 0.96 : 1),
                                     last ? 0.5 : 0.16,
                                     Wave::eTriangle,
                                     0.02,
                                     last ? 0.25 : 0,
                                     0.06,
                                     last ? 5.0 : 0.0,
                                     last ? 0.015 : 0.0,
                                     1};
                         addTone(s, i * 0.17, t);
                     }
                     lowPass(s, 1100);
                     return done(s);
                 }});
    r.push_back(
        {"double_jump",
         [] {
             // Two quick rising chirps and a puff of air.
             Samples s = whoosh(0.16, 500, 2200, 900, 41);
             // The air is turned down before the tones are added, so the chirps stay in front.
             for (float& v : s)
                 v *= 0.4f;
             for (int i = 0; i < 2; ++i) {
                 // The first chirp rises from 420 to 760 Hz and the second from 560 to 1020 Hz.
                 // The second starts at 0.06 s, just before the first ends at 0.07 s.
                 ToneShape t{
                     420.0 + i * 140, 760.0 + i * 260, 0.07, Wave::eTriangle, 0.004, 0.03, 0.02, 0, 0, 0.8};
                 addTone(s, i * 0.06, t);
             }
             return done(s);
         },
         -1.5});
    r.push_back({"duck", quack});
    r.push_back({"farmer_dont_dare_cow", [] { return farmer("Don't you dare, cow!", 1.12); }});
    r.push_back({"farmer_get_you", [] { return farmer("I'll get you!", 1.12); }});
    r.push_back({"farmer_not_again", [] { return farmer("Not again!", 1.12); }});
    r.push_back({"farmer_oh_no", [] { return farmer("Oh no!", 1.12); }});
    r.push_back({"farmer_run_as_fast", [] { return farmer("Run as fast as you can!", 1.12); }});
    r.push_back({"farmer_waah", [] { return farmer("Waaaah!", 1.2, 120); }});
    r.push_back({"farmer_weeh", [] { return farmer("Wheee!", 1.25, 120); }});
    r.push_back({"farmer_yeah_ha", [] { return farmer("Yee-haa!", 1.15, 130); }});
    r.push_back({"fly", [] {
        Samples s;
        ToneShape rise{400, 1600, 0.7, Wave::eSine, 0.02, 0, 0.2, 9, 0.02, 0.8};
        addTone(s, 0, rise);
        // The chime starts at 0.25 s, while the tone below it is still climbing.
        mixInto(s, chime({84, 88, 91}, 0.12, 0.2, Wave::eTriangle, 0.4), 0.25);
        return done(s);
    }});
    r.push_back({"free_animal", [] { return done(chime({72, 76, 79, 84}, 0.08, 0.18, Wave::eSquare, 0.5)); }});
    r.push_back({"high_score", [] {
        Samples s = chime({67, 72, 76}, 0.12, 0.2, Wave::eSaw, 0.5);
        // The three held notes form a chord that enters at 0.38 s, under the last arpeggio note,
        // which started at 0.24 s and rings until 0.64 s.
        for (double n : {79.0, 84.0, 88.0}) {
            ToneShape hold{midiToHz(n), midiToHz(n), 0.9, Wave::eSaw, 0.02, 0.5, 0.2, 5, 0.006, 0.4};
            addTone(s, 0.38, hold);
        }
        lowPass(s, 4000);
        return done(s);
    }});
    r.push_back({"jump",
                 [] {
                     // A soft rising "hup".
                     Samples s = whoosh(0.12, 400, 1600, 700, 43);
                     for (float& v : s)
                         v *= 0.35f;
                     ToneShape t{300, 540, 0.11, Wave::eSine, 0.004, 0.05, 0.03, 0, 0, 1};
                     addTone(s, 0, t);
                     return done(s);
                 },
                 -1.5});
    r.push_back({"jumper", [] {
        // The spring: a pitch that bounces up and settles.
        Samples s;
        // Both layers wobble at the same 14 Hz and the second starts and ends an octave lower, so
        // they are heard as one spring.
        ToneShape boing{160, 420, 0.45, Wave::eSine, 0.003, 0.18, 0.08, 14, 0.12, 1};
        addTone(s, 0, boing);
        ToneShape body{80, 210, 0.3, Wave::eTriangle, 0.003, 0.1, 0.05, 14, 0.1, 0.5};
        addTone(s, 0, body);
        return done(s);
    }});
    r.push_back({"lamb", bleat});
    r.push_back({"land",
                 [] {
                     // A soft thud of hooves on the track.
                     Samples s;
                     ToneShape thump{150, 70, 0.12, Wave::eSine, 0.002, 0.035, 0.03, 0, 0, 1};
                     addTone(s, 0, thump);
                     addNoise(s, 0, 0.08, 0.002, 0.025, 900, 0.5, 47);
                     return done(s);
                 },
                 -1.5});
    r.push_back({"level_up", [] {
        Samples s = chime({72, 76, 79, 84, 88}, 0.09, 0.18, Wave::eSquare, 0.45);
        // Five arpeggio notes at steps of 0.09 s put the next step at 0.45 s, and that is where
        // this chord comes in.
        for (double n : {84.0, 88.0, 91.0}) {
            ToneShape hold{midiToHz(n), midiToHz(n), 0.8, Wave::eTriangle, 0.01, 0.4, 0.2, 6, 0.008, 0.5};
            addTone(s, 0.45, hold);
        }
        return done(s);
    }});
    r.push_back({"magnetic_field", [] {
        Samples s;
        ToneShape hum{110, 110, 1.4, Wave::eSaw, 0.2, 0, 0.4, 3, 0.01, 0.6};
        addTone(s, 0, hum);
        ToneShape over{220, 230, 1.4, Wave::eSine, 0.2, 0, 0.4, 5, 0.02, 0.5};
        addTone(s, 0, over);
        // The sweep runs over the sum of both tones, so hum and overtone brighten together.
        sweptBandPass(s, 300, 1200, 1.5);
        return done(s);
    }});
    r.push_back({"menu_select", [] {
        Samples s;
        ToneShape blip{1300, 900, 0.05, Wave::eSine, 0.001, 0.015, 0.01, 0, 0, 1};
        addTone(s, 0, blip);
        addNoise(s, 0, 0.012, 0.0005, 0.003, 8000, 0.5, 10);
        return done(s);
    }});
    r.push_back({"milk_squirt", [] {
        Samples s;
        addNoise(s, 0, 0.6, 0.01, 0.25, 9000, 1, 11);
        // Sweeps the spray before the bubbles are added, so those keep their own pitch.
        sweptBandPass(s, 3500, 900, 2.5);
        Noise rnd(12);
        for (int i = 0; i < 6; ++i) {
            // Each bubble starts at a random pitch, 500 to 1100 Hz for draws from -1 to 1, and
            // rises to 1200 Hz. One draw is taken per bubble.
            ToneShape bubble{500 + 300 * (rnd.next() + 1), 1200, 0.04, Wave::eSine, 0.002, 0.015, 0.01, 0, 0, 0.3};
            addTone(s, 0.1 + i * 0.07, bubble);
        }
        return done(s);
    }});
    r.push_back({"mission_completed", [] { return done(chime({79, 84, 88, 91}, 0.1, 0.25, Wave::eTriangle)); }});
    r.push_back({"nibbet", chirp});
    r.push_back({"pig", oink});
    r.push_back({"plane", [] {
        // The biplane's engine: a buzzing drone chopped by the propeller.
        Samples s;
        ToneShape engine{85, 92, 1.8, Wave::eSaw, 0.25, 0, 0.5, 0, 0, 1};
        addTone(s, 0, engine);
        addNoise(s, 0, 1.8, 0.25, 10, 1200, 0.35, 13);
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / kRate;
            // The factor swings between 0.30 and 1.00, 24 times a second, so the engine pulses
            // without falling silent.
            s[i] *= static_cast<float>(0.65 + 0.35 * std::sin(2 * M_PI * 24 * t));
        }
        lowPass(s, 1800);
        return done(s);
    }});
    r.push_back({"rooster", crow});
    r.push_back({"shield", [] {
        Samples s;
        // The three tones are stacked in ratios of 1.5, and each also rises by a factor of 1.5, so
        // the chord keeps its shape as it climbs.
        for (double hz : {600.0, 900.0, 1350.0}) {
            ToneShape t{hz, hz * 1.5, 0.8, Wave::eSine, 0.05, 0, 0.3, 12, 0.03, 0.5};
            addTone(s, 0, t);
        }
        return done(s);
    }});
    r.push_back({"slide",
                 [] {
                     // The cow's belly scraping along the dirt.
                     Samples s;
                     addNoise(s, 0, 0.34, 0.02, 0.14, 2400, 1, 53);
                     sweptBandPass(s, 1100, 500, 1.4);
                     return done(s);
                 },
                 -1.5});
    r.push_back({"stab", [] {
        Samples s = whoosh(0.18, 600, 3000, 1500, 14);
        // These frequencies are not whole multiples of one another, which makes the ring sound
        // metallic. It starts at 0.12 s, before the whoosh ends at 0.18 s.
        for (double hz : {1250.0, 2760.0, 4100.0}) {
            ToneShape clang{hz, hz, 0.35, Wave::eSine, 0.001, 0.07, 0.05, 0, 0, 0.35};
            addTone(s, 0.12, clang);
        }
        return done(s);
    }});
    r.push_back({"swoosh", [] { return done(whoosh(0.32, 400, 2800, 600, 15)); }});
    r.push_back({"wings", [] {
        Samples s;
        // Two puffs of 0.08 s start 0.09 s apart, each with its own seed so that the beats differ.
        for (int i = 0; i < 2; ++i) addNoise(s, i * 0.09, 0.08, 0.01, 0.025, 900, 1, 16 + i);
        return done(s);
    }});
    r.push_back({"word_completed", [] {
        Samples s = chime({84, 88, 91, 96}, 0.08, 0.2, Wave::eSquare, 0.45);
        // The higher sparkle enters at 0.35 s, while the last note of the first chime, begun at
        // 0.24 s, still rings.
        mixInto(s, chime({96, 100, 103}, 0.05, 0.3, Wave::eSine, 0.4), 0.35);
        return done(s);
    }});
    return r;
}

} // namespace assetgen
