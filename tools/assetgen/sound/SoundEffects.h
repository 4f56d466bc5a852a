#pragma once

#include "tools/assetgen/sound/Synth.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct SoundRecipe {
    std::string name; // the base name the game plays ("coin" for "coin.wav" / "coin.ogg")
    std::function<synth::Samples()> make;
    // Relative to the common loudness of the effects (the cow's own frequent steps sit lower).
    double loudnessOffsetDb = 0;
};

// Every sound effect, each a short, normalised, deterministic recipe.
std::vector<SoundRecipe> soundEffectRecipes();

} // namespace assetgen
