/*
 * Hands out the coins' spin animations from a table with one slot per starting frame, each built
 * on first request, kept retained and released with the table.
 */
#include "Classes/actors/CoinSpins.h"

#include "Classes/kit/Utils.h"
#include "engine/actions/Animation.h"

CoinSpins::~CoinSpins()
{
    for (engine::Animation*& spin : mSpins)
        engine::safeRelease(spin);
}

engine::Animation* CoinSpins::spin(int spinOffset)
{
    // Offsets wrap, so 14 with kFrames 12 uses slot 2; zero and below use slot 0.
    const int start = spinOffset > 0 ? spinOffset % kFrames : 0;
    engine::Animation*& spin = mSpins[static_cast<std::size_t>(start)];
    if (!spin) {
        engine::Animation* built = build(start);
        if (!built) return nullptr;
        engine::assignRetained(spin, built);
    }
    return spin;
}

void CoinSpins::prepare()
{
    for (int start = 0; start < kFrames; ++start)
        spin(start);
}

engine::Animation* CoinSpins::build(int spinOffset)
{
    engine::Animation* spin = Utils::getAnimation("coin_spin_", 0, kFrames, kFrameTime, spinOffset);
    return spin && !spin->getFrames().empty() ? spin : nullptr;
}
