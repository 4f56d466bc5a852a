/*
 * Renders the sound effects and the two music loops in parallel, sets each to its loudness and
 * writes it as an Ogg Vorbis file. Effects come first in the job list and music last, so comparing
 * an index with the effect count decides both loudness and encoder quality. The loudness offset of
 * a recipe is applied to effects only.
 */
#include "tools/assetgen/sound/SoundGenerator.h"

#include "tools/assetgen/BinaryFiles.h"
#include "tools/assetgen/Parallel.h"
#include "tools/assetgen/sound/Music.h"
#include "tools/assetgen/sound/OggVorbisEncoder.h"
#include "tools/assetgen/sound/SoundEffects.h"

#include <cstdio>

namespace assetgen {

namespace {

constexpr float kEffectQuality = 0.3f;
constexpr float kMusicQuality = 0.4f;
// Every effect plays at one loudness; the music loops sit a little below them.
constexpr double kEffectLoudnessDb = -16.0;
constexpr double kMusicLoudnessDb = -19.0;

} // namespace

int generateSounds(const std::string& outDir)
{
    std::vector<SoundRecipe> jobs = soundEffectRecipes();
    const size_t effects = jobs.size();
    jobs.push_back({"game_loop", composeGameLoop});
    jobs.push_back({"store_music", composeStoreMusic});
    // Sized before the workers start, so each writes its own slot without a lock.
    std::vector<double> seconds(jobs.size());
    // The music loops take longest: start them first.
    std::vector<size_t> order;
    for (size_t i = effects; i < jobs.size(); ++i) order.push_back(i);
    for (size_t i = 0; i < effects; ++i) order.push_back(i);
    // k is the starting order and i the job's place in the list; results are stored by i.
    parallelFor(order.size(), [&](size_t k) {
        const size_t i = order[k];
        synth::Samples samples = jobs[i].make();
        synth::setLoudness(samples,
                           i < effects ? kEffectLoudnessDb + jobs[i].loudnessOffsetDb : kMusicLoudnessDb);
        seconds[i] = samples.size() / double(synth::kRate);
        writeFile(outDir + "/" + jobs[i].name + ".ogg",
                  encodeOggVorbisUnclipped(samples, i < effects ? kEffectQuality : kMusicQuality));
    });
    for (size_t i = effects; i < jobs.size(); ++i) {
        std::printf("  %s.ogg: %.2f s loop\n", jobs[i].name.c_str(), seconds[i]);
    }
    return static_cast<int>(jobs.size());
}

} // namespace assetgen
