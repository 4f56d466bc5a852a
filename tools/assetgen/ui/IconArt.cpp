#include "tools/assetgen/ui/UiArt.h"

namespace assetgen {

void addIconArt(FrameArtList&) {}

} // namespace assetgen
