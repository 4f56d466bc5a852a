#pragma once

#include <string>

namespace engine {
class Animate;
class Animation;
} // namespace engine

// Small services shared across the game: frame animations built from numbered atlas frames,
// a weighted random choice and the texts shown for social-network users. No state.
class Utils {
public:
    // The sprite-frame name of picture `number` of an animation: prefix + two digits + ".png"
    // (duck_run_01.png ... duck_run_12.png). Numbers above 99 simply get more digits.
    static std::string getFrameName(const std::string& prefix, int number);

    // The frames prefix(first + 1) ... prefix(first + count), each shown `delay` seconds,
    // turned `rotate` places to the right (rotate 1 of 12 frames: 12, 1, 2, ... 11), so that
    // sprites created together can start on different frames. A frame missing from the
    // sprite-frame cache is an asset error: it is asserted and left out. Autoreleased.
    static engine::Animation* getAnimation(const std::string& prefix, int first, int count, float delay,
                                           int rotate);
    // An action playing getAnimation's result once; null when no frame was found.
    static engine::Animate* getAnimateAction(const std::string& prefix, int first, int count, float delay,
                                             int rotate);

    // Index i drawn with probability p[i] from one lrand48() draw r in [0, 1): the first entry
    // whose interval [p[0] + ... + p[i-1], that + p[i]] holds r, ends included (a draw on a
    // boundary goes to the lower index). When the probabilities add up to less than r, logs
    // "randomIntWithProbability ERROR" and returns 0.
    static int randomIntWithProbability(const float* p, int n);

    // "Cow User" for a name that starts with a space or holds a '?' (names the platform could
    // not render); otherwise the name itself.
    static std::string fixUserName(const std::string& name);

    // The public profile-picture address of a social-network user. Characters of the id that
    // have a meaning in a URL are percent-encoded, so an id can only ever name a user.
    static std::string getFacebookProfilePictureUrl(const std::string& userId);
};
