#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Action;
class Node;

// Runs actions on their targets; ticked by the scheduler that owns it.
// Retains every running action and every target that has one.  Actions and
// targets may be removed from inside an action's step.  An action added
// during a tick first steps in the next tick.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts (or restarts) `action` on `target`; an instance already running
    // somewhere is moved.  `paused` only applies when the target has no other
    // running action (otherwise the target's pause state is kept).
    void addAction(Action* action, Node* target, bool paused);
    // Removing an action that has not finished calls its stop().
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    [[nodiscard]] Action* getActionByTag(int tag, const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    [[nodiscard]] bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target;
        bool paused;
        std::vector<Action*> actions;
    };
    Element* find(const Node* target) const;
    void detach(Element& element, size_t index, bool stopIt);
    void prune();

    std::vector<std::unique_ptr<Element>> elements_;
    int ticking_ = 0;
};

} // namespace engine
