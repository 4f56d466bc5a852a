/*
 * Maps names to animations and holds one reference for each entry. The single instance is made on
 * first request and lasts until destroyInstance, after which the next request starts with an empty
 * cache.
 */
#include "engine/actions/AnimationCache.h"

#include "engine/actions/Animation.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

AnimationCache* gInstance = nullptr;

} // namespace

AnimationCache* AnimationCache::getInstance()
{
    if (!gInstance) gInstance = new AnimationCache();
    return gInstance;
}

void AnimationCache::destroyInstance()
{
    delete gInstance;
    gInstance = nullptr;
}

AnimationCache::~AnimationCache()
{
    removeAllAnimations();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) {
        logWarning("AnimationCache: no animation to add as \"%s\"", name.c_str());
        return;
    }
    // Retaining before the old entry is released matters when the same animation is added again
    // under its name: its last reference could otherwise go first.
    animation->retain();
    auto [it, inserted] = mAnimations.emplace(name, animation);
    // On a name already present, emplace leaves the old entry in place, so it is swapped by hand.
    if (!inserted) {
        it->second->release();
        it->second = animation;
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    auto it = mAnimations.find(name);
    if (it == mAnimations.end()) {
        logWarning("AnimationCache: no animation named \"%s\"", name.c_str());
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the animation to keep it past its
    // removal.
    return it->second;
}

void AnimationCache::removeAnimation(const std::string& name)
{
    auto it = mAnimations.find(name);
    if (it == mAnimations.end()) return;
    Animation* animation = it->second;
    // The entry goes before the release, so the map never holds a destroyed animation.
    mAnimations.erase(it);
    animation->release();
}

void AnimationCache::removeAllAnimations()
{
    // The member is emptied before the first release, so nothing run by a release can disturb this
    // loop.
    std::unordered_map<std::string, Animation*> animations;
    animations.swap(mAnimations);
    for (auto& entry : animations)
        entry.second->release();
}

} // namespace engine
