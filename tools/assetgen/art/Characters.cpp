/*
 * Hands one FrameArtList to the eight character art functions in turn, so that cow, farmer, plane,
 * bull and the other animals add to the same list.
 */
#include "tools/assetgen/FrameArt.h"
#include "tools/assetgen/art/Animals.h"
#include "tools/assetgen/art/Bull.h"
#include "tools/assetgen/art/Cow.h"
#include "tools/assetgen/art/Farmer.h"
#include "tools/assetgen/art/Plane.h"

namespace assetgen {

void addCharacterArt(FrameArtList& out)
{
    art::addCowArt(out);
    art::addFarmerArt(out);
    art::addPlaneArt(out);
    art::addFarmerSplashArt(out);
    art::addBullArt(out);
    art::addQuadrupedAnimalArt(out);
    art::addBirdArt(out);
    art::addNibbetArt(out);
}

} // namespace assetgen
