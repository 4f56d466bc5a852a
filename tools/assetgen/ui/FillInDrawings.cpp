#include "tools/assetgen/ui/FillInDrawings.h"

namespace assetgen {

bool fillInDrawing(const std::string&, FrameArt&) { return false; }

} // namespace assetgen
