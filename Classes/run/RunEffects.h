#pragma once

#include <string>
#include <vector>

// The sound effects a run can play (the cow, the animals, the farmer, the obstacles, the HUD),
// as SoundPlayer names them. The run preloads them while it loads, so that no effect's first
// play decodes it in a frame.
namespace RunEffects {

const std::vector<std::string>& names();
// names() as the files the engine plays.
std::vector<std::string> files();

} // namespace RunEffects
