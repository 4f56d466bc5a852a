#pragma once

#include <array>

namespace engine {
class Animation;
}

// The coins' spin animations, one for each frame a spin can start on, built on first use and
// shared by every coin of a run: a coin laid every few frames then builds none.
class CoinSpins {
public:
    static constexpr int kFrames = 12;
    static constexpr float kFrameTime = 0.04f;

    CoinSpins() = default;
    ~CoinSpins();
    CoinSpins(const CoinSpins&) = delete;
    CoinSpins& operator=(const CoinSpins&) = delete;

    // The spin starting `spinOffset` frames on (none for less than one); null without its pictures.
    engine::Animation* spin(int spinOffset);
    // Builds every spin now (once the coin pictures are loaded), so that no coin laid later builds one.
    void prepare();
    // A spin of its own, for a coin outside a run.
    static engine::Animation* build(int spinOffset);

private:
    std::array<engine::Animation*, kFrames> mSpins{}; // retained
};
