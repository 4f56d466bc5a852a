#pragma once

#include "engine/base/Ref.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every node's actions each frame. A node with actions is retained until they are done,
// and every action is retained while it runs. Actions may be added and removed from inside
// another action's step.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, Node* target) const;
    unsigned int numberOfRunningActionsInTarget(Node* target) const;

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

    std::unordered_map<Node*, Element*> mElementsByTarget;
    std::vector<Element*> mElements; // order of first action, for determinism
    bool mUpdating = false;
    std::vector<Ref*> mDeferredReleases;
};

} // namespace engine
