/*
 * Hands one caller-owned list to seven art functions in turn, so each group can put its pictures
 * there.
 */
#include "tools/assetgen/FrameArt.h"
#include "tools/assetgen/art/Obstacles.h"

namespace assetgen {

void addItemArt(FrameArtList& out)
{
    art::addObstacleArt(out);
    art::addCageAndJumperArt(out);
    art::addShelterArt(out);
    art::addLifterArt(out);
    art::addWindmillArt(out);
    art::addPickupArt(out);
    art::addEffectArt(out);
}

} // namespace assetgen
