#pragma once

#include "tools/assetgen/AtlasBuilder.h"

#include <string>
#include <vector>

namespace assetgen {

// Review pictures that lay frames out as the game's screens do (design units, y up): the run
// with its strips, runners, items and HUD, the end-of-run score screen, the main menu and the
// coin store. Missing frames are skipped. Written as preview_<screen>.png into dir.
void writeScenePreviews(const std::vector<RenderedFrame>& frames, const std::string& dir);

} // namespace assetgen
