#include "tools/assetgen/sound/SoundGenerator.h"

namespace assetgen {

int generateSounds(const std::string&) { return 0; }

} // namespace assetgen
