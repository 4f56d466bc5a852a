/*
 * Keeps one Element for each node with actions, in a map for lookup and in a list for stepping.
 * Removing an action only empties its slot and queues its release; collectGarbage() later closes
 * the gaps, retires elements left without actions and does the releases. While mUpdating is set
 * the removing methods leave that pass to the end of update(), so the positions its loops use stay
 * valid. The manager holds a reference on each action it runs and one on the node for as long as
 * its element is in use.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager()
{
    mElementsByTarget.reserve(256);
    mElements.reserve(256);
    mSpareElements.reserve(256);
    mSpareReleases.reserve(256);
    mDeferredReleases.reserve(256);
}

ActionManager::~ActionManager()
{
    removeAllActions();
    // Retired elements move to the spare list, so deleting that list afterwards frees them.
    collectGarbage();
    for (Element* element : mSpareElements)
        delete element;
}

// Prepares storage for this many targets ahead of time, so that starting actions later allocates
// less. Elements in use count towards the total: with 10 in use and 4 spare, reserve(64) makes 50
// more. Only the spare ones get room for four actions; those in use keep the storage they have.
void ActionManager::reserve(std::size_t targets)
{
    constexpr std::size_t kActionsPerTarget = 4;
    mElementsByTarget.reserve(targets);
    mElements.reserve(targets);
    mSpareReleases.reserve(targets);
    mDeferredReleases.reserve(targets);
    mSpareMapEntries.stock(targets);
    while (mElements.size() + mSpareElements.size() < targets)
        mSpareElements.push_back(new Element());
    for (Element* element : mSpareElements)
        element->actions.reserve(kActionsPerTarget);
}

// During update() the element found may hold nothing but emptied slots; an action added then joins
// it and keeps it from being retired.
ActionManager::Element* ActionManager::find(Node* target) const
{
    auto it = mElementsByTarget.find(target);
    return it == mElementsByTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    ENGINE_ASSERT(action && target, "ActionManager::addAction needs an action and a target");
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        if (mSpareElements.empty()) {
            element = new Element();
        } else {
            element = mSpareElements.back();
            mSpareElements.pop_back();
        }
        element->target = target;
        // The paused argument matters only for a new element; an action added to an existing one
        // follows that element's state. A pause made before the target had any action is picked up
        // from mPausedTargets.
        element->paused = paused || mPausedTargets.count(target) > 0;
        // One reference for the element, however many actions it holds; collectGarbage() gives it
        // back.
        target->retain();
        mSpareMapEntries.insert(mElementsByTarget, target, element);
        mElements.push_back(element);
    }
    ENGINE_ASSERT(std::find(element->actions.begin(), element->actions.end(), action) ==
                      element->actions.end(),
                  "action already running");
    action->retain();
    element->actions.push_back(action);
    // Comes last, so the action is already listed if starting it calls back into the manager.
    action->startWithTarget(target);
}

// The slot is emptied rather than erased because update() may be walking this list by index. The
// release waits because the action may be inside its own step() at this moment.
void ActionManager::removeActionAt(Element& element, std::size_t index)
{
    Action* action = element.actions[index];
    element.actions[index] = nullptr;
    mDeferredReleases.push_back(action);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    // The current target will not do for the lookup: setTarget() can change it and stop() clears
    // it.
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it != element->actions.end())
        removeActionAt(*element, static_cast<std::size_t>(it - element->actions.begin()));
    if (!mUpdating) collectGarbage();
}

// Removes the first action with the tag; others on the target with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target)
{
    ENGINE_ASSERT(tag != kActionTagInvalid, "invalid action tag");
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action && action->getTag() == tag) {
            removeActionAt(*element, i);
            break;
        }
    }
    if (!mUpdating) collectGarbage();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    // A remembered pause is forgotten even when the target has no actions.
    mPausedTargets.erase(target);
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]) removeActionAt(*element, i);
    }
    if (!mUpdating) collectGarbage();
}

void ActionManager::removeAllActions()
{
    mPausedTargets.clear();
    for (Element* element : mElements) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i]) removeActionAt(*element, i);
        }
    }
    if (!mUpdating) collectGarbage();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

// Slots emptied during an update are not counted.
unsigned int ActionManager::numberOfRunningActionsInTarget(Node* target) const
{
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<unsigned int>(std::count_if(element->actions.begin(), element->actions.end(),
                                                   [](Action* a) { return a != nullptr; }));
}

// The pause is noted in the set as well as on the element, because the element is retired when its
// last action ends while the pause has to hold for actions added later.
void ActionManager::pauseTarget(Node* target)
{
    if (!target) return;
    mPausedTargets.insert(target);
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    mPausedTargets.erase(target);
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const
{
    if (mPausedTargets.count(target) > 0) return true;
    Element* element = find(target);
    // An element can be paused without being in the set, when addAction() was told to start it
    // paused.
    return element && element->paused;
}

void ActionManager::update(float dt)
{
    mUpdating = true;
    // Fixed before the loop: elements added by a step go to the end and wait for the next frame.
    const std::size_t elementCount = mElements.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = mElements[e];
        if (element->paused) continue;
        // Actions added while stepping are appended and first stepped next frame.
        const std::size_t actionCount = element->actions.size();
        // Walked by index because a step that adds an action can move the list's storage.
        for (std::size_t i = 0; i < actionCount; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            // The pointer stays usable after this call even if the action removes itself, as its
            // release is only queued.
            action->step(dt);
            // The step may have removed the action (or all of them) or paused the target.
            if (element->actions[i] == action && action->isDone()) {
                action->stop();
                // stop() may have removed the action already; removing it twice would queue a null
                // pointer for release.
                if (element->actions[i] == action) removeActionAt(*element, i);
            }
            // A pause made by a step holds at once, so the target's remaining actions miss this
            // frame.
            if (element->paused) break;
        }
    }
    mUpdating = false;
    collectGarbage();
}

// Works in two stages: first the lists are brought in order while the references to drop are
// gathered, then those are released.
void ActionManager::collectGarbage()
{
    // A release below may come back here: such a nested pass finds the spare buffer taken and
    // makes its own.
    std::vector<Ref*> releases;
    releases.swap(mSpareReleases);
    releases.insert(releases.end(), mDeferredReleases.begin(), mDeferredReleases.end());
    // Emptied before any release, so a nested pass cannot release the same actions again.
    mDeferredReleases.clear();
    // The index moves on only past an element that stays; after an erase the next one has slid
    // into the same place.
    for (std::size_t e = 0; e < mElements.size();) {
        Element* element = mElements[e];
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            // Noted before the pointer is cleared below; the node has to live until it is out of
            // the map.
            releases.push_back(element->target);
            mSpareMapEntries.erase(mElementsByTarget, element->target);
            mElements.erase(mElements.begin() + static_cast<std::ptrdiff_t>(e));
            element->target = nullptr;
            mSpareElements.push_back(element); // kept with its actions' storage for the next target
        } else {
            ++e;
        }
    }
    // Last: a release may destroy a node, whose destructor may call back into this manager.
    for (Ref* ref : releases)
        ref->release();
    // Hand the buffer back for the next pass rather than allocating a new one.
    releases.clear();
    // A nested pass may have left its own buffer here, so the larger of the two is kept.
    if (releases.capacity() > mSpareReleases.capacity()) mSpareReleases.swap(releases);
}

} // namespace engine
