#include "tools/assetgen/ui/UiArt.h"

namespace assetgen {

void addHudArt(FrameArtList&) {}

} // namespace assetgen
