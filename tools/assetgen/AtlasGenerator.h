#pragma once

#include <string>

namespace assetgen {

struct AtlasReport {
    int frameCount = 0;
    int fillInCount = 0;
};

// Draws every frame (the art helpers' lists, the UI and screens, then fill-ins for anything
// still missing), places them by the placement table and writes "<Atlas>.pvr.ccz" and
// "<Atlas>.plist" into outDir; with a non-empty sheetsDir also a labelled contact sheet per atlas.
AtlasReport generateAtlases(const std::string& outDir, const std::string& sheetsDir);

} // namespace assetgen
