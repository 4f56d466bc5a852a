#include "tools/assetgen/FrameArt.h"
#include "tools/assetgen/art/Obstacles.h"

namespace assetgen {

void addItemArt(FrameArtList& out)
{
    art::addObstacleArt(out);
    art::addCageAndJumperArt(out);
}

} // namespace assetgen
