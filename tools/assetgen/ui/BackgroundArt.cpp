#include "tools/assetgen/ui/UiArt.h"

namespace assetgen {

void addBackgroundArt(FrameArtList&) {}

} // namespace assetgen
