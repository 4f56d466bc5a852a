#pragma once

#include "engine/base/PointerSet.h"
#include "engine/base/Ref.h"
#include "engine/base/SpareMapEntries.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every node's actions each frame. A node with actions is retained until they are done,
// and every action is retained while it runs. Actions may be added and removed from inside
// another action's step. A paused target stays paused even while it has no actions, so an
// action run on it later waits too; stopping all of a target's actions forgets the pause,
// as the scheduler does when all of its timers are removed.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // Makes room for actions on `targets` nodes before they run, so that a scene's busiest
    // moment finds the room ready instead of reaching the heap.
    void reserve(std::size_t targets);

    Action* getActionByTag(int tag, Node* target) const;
    unsigned int numberOfRunningActionsInTarget(Node* target) const;
    // How many nodes have actions (or had them this frame).
    std::size_t getTargetCount() const { return mElements.size(); }

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        bool paused = false;
        std::vector<Action*> actions; // null where removed during the frame
    };

    Element* find(Node* target) const;
    void removeActionAt(Element& element, std::size_t index);
    void collectGarbage();

    using ElementMap = std::unordered_map<Node*, Element*>;
    ElementMap mElementsByTarget;
    // Entries of targets whose actions are done, taken again by the next targets.
    SpareMapEntries<ElementMap> mSpareMapEntries;
    std::vector<Ref*> mSpareReleases;
    std::vector<Element*> mElements; // order of first action, for determinism
    std::vector<Element*> mSpareElements; // of targets whose actions are done, to be reused
    PointerSet<Node> mPausedTargets;
    bool mUpdating = false;
    std::vector<Ref*> mDeferredReleases;
};

} // namespace engine
