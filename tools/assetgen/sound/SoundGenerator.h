#pragma once

#include <string>

namespace assetgen {

// Writes every sound effect as "<name>.ogg" and the two music loops; returns the file count.
int generateSounds(const std::string& outDir);

} // namespace assetgen
