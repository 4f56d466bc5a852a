#include "tools/assetgen/FrameArt.h"

namespace assetgen {

void addItemArt(FrameArtList& out)
{
    (void)out;
}

} // namespace assetgen
