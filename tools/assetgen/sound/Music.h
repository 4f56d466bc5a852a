#pragma once

#include "tools/assetgen/sound/Synth.h"

namespace assetgen {

// "game_loop.ogg": an upbeat bluegrass tune on chiptune voices (banjo rolls, boom-chick bass,
// a fiddle-like lead), 20 bars at 144 beats per minute, about 33 s.
synth::Samples composeGameLoop();
// "store_music.ogg": a relaxed tune (soft pads, music-box arpeggios, a bell melody), 12 bars at
// 90 beats per minute, 32 s.
synth::Samples composeStoreMusic();
// Both are rendered into a buffer of exactly the loop's length, every note tail wrapped round
// to the start, so the loop has no seam.

} // namespace assetgen
