#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Every frame name the game asks for, animations expanded to their numbered frames
// (the cow's run, jump and slide animations excepted: their length is the artist's choice,
// only their first frames are listed).
const std::vector<std::string>& requiredFrameNames();

} // namespace assetgen
