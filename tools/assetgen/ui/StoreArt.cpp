#include "tools/assetgen/ui/UiArt.h"

namespace assetgen {

void addStoreArt(FrameArtList&) {}

} // namespace assetgen
