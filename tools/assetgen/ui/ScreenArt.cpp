#include "tools/assetgen/ui/UiArt.h"

namespace assetgen {

void addScreenArt(FrameArtList&) {}

} // namespace assetgen
