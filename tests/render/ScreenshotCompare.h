#pragma once

#include <string>

namespace rendertest {

// How far a screenshot is from a reference picture.
struct PictureDifference {
    bool compared = false;     // false: a picture is missing or the shot is too small
    double differingShare = 1; // pixels with a channel off by more than the tolerance
    double meanDifference = 0; // per channel, 0..255
};

// Compares the reference with the part of the shot at (offsetX, offsetY) (the shot may be
// larger), colour channels only.
PictureDifference comparePictures(const std::string& shotPath, const std::string& referencePath,
                                  int tolerance, int offsetX = 0, int offsetY = 0);

// Copies the shot over the reference (to make references again after a deliberate change).
bool replaceReference(const std::string& shotPath, const std::string& referencePath);

} // namespace rendertest
