// Built only with HOPLARK_ASSETGEN_ART=OFF: no character or item drawings, so every such frame
// gets the generator's stand-in.
#include "tools/assetgen/FrameArt.h"

namespace assetgen {

void addCharacterArt(FrameArtList&) {}
void addItemArt(FrameArtList&) {}

} // namespace assetgen
