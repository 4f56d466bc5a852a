/*
 * Builds frame animations by name and prepares a few small values for the rest of the game. A
 * frame number becomes a file-like name, the name is looked up in the shared SpriteFrameCache, and
 * the frames found become an Animation that getAnimateAction wraps in an action. The weighted draw
 * takes its number from the process-wide lrand48 sequence, so each call advances it for other
 * users too.
 */
#include "Classes/kit/Utils.h"

#include "Classes/kit/OnlineEndpoints.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const kPictureQuery = "/picture?type=normal";
const char* const kUnknownUserName = "Cow User";

bool isUnreservedUrlCharacter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

std::string percentEncoded(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // The bytes are read as unsigned because a negative char would index kHex out of range. Text
    // is encoded byte by byte, so a two-byte UTF-8 letter C3 A9 becomes %C3%A9.
    for (unsigned char c : text) {
        if (isUnreservedUrlCharacter(c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

} // namespace

std::string Utils::getFrameName(const std::string& prefix, int number)
{
    char digits[16];
    // 7 gives "07" and 12 gives "12"; a negative number gets no padding.
    std::snprintf(digits, sizeof digits, number >= 0 && number < 10 ? "0%d" : "%d", number);
    return prefix + digits + ".png";
}

engine::Animation* Utils::getAnimation(const std::string& prefix, int first, int count, float delay,
                                       int rotate)
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    // A negative count would turn into a huge size, so it is raised to 0 first.
    frames.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // `first` counts the frames to skip: first 4 and count 3 use pictures 05, 06 and 07.
    for (int number = first + 1; number <= first + count; ++number) {
        const std::string name = getFrameName(prefix, number);
        engine::SpriteFrame* frame = cache->spriteFrameByName(name);
        if (!frame) {
            const std::string message = "Utils: no sprite frame " + name;
            ENGINE_ASSERT(frame, message.c_str());
            // Keeps a null out of the list when the assertion does not stop the program.
            continue;
        }
        frames.push_back(frame);
    }
    if (rotate > 0 && !frames.empty()) {
        // The remainder lets rotate exceed the frame count: 14 turns of 12 frames are 2, so frames
        // 11 and 12 come first. The check for an empty list above prevents a division by zero.
        const auto turns = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(rotate) % frames.size());
        std::rotate(frames.begin(), frames.end() - turns, frames.end());
    }
    return engine::Animation::createWithSpriteFrames(frames, delay);
}

engine::Animate* Utils::getAnimateAction(const std::string& prefix, int first, int count, float delay,
                                         int rotate)
{
    return engine::Animate::create(getAnimation(prefix, first, count, delay, rotate));
}

int Utils::randomIntWithProbability(const float* p, int n)
{
    const float r = static_cast<float>(lrand48()) * (1.f / 2147483648.f);
    float low = 0.f;
    for (int i = 0; p && i < n; ++i) {
        const float high = low + p[i];
        // With p = {0.2, 0.5, 0.3} and r = 0.6, the first interval ends at 0.2 and the second
        // spans 0.2 to 0.7, so 1 is returned. A null p skips the loop and ends in the logged 0.
        if (low <= r && r <= high) return i;
        low = high;
    }
    engine::logError("randomIntWithProbability ERROR");
    return 0;
}

std::string Utils::fixUserName(const std::string& name)
{
    // An empty name is returned unchanged.
    if (!name.empty() && (name[0] == ' ' || name.find('?') != std::string::npos)) return kUnknownUserName;
    return name;
}

std::string Utils::getFacebookProfilePictureUrl(const std::string& userId)
{
    // Encoding keeps the id within one path segment: "a/b" becomes "a%2Fb".
    return OnlineEndpoints::getPictureEndpointRoot() + percentEncoded(userId) + kPictureQuery;
}
