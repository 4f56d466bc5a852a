#include "tools/assetgen/ui/UiArt.h"

namespace assetgen {

void addMenuArt(FrameArtList&) {}

} // namespace assetgen
