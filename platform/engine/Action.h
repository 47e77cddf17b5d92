#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Base of every action.  An action runs on one target at a time; starting it
// again (also after it finished) restarts it from the beginning.  Composite
// actions hold the very instances they are given (no copies), so one
// instance should not run in two places at once.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Called when the action starts on `target` (also on every restart).
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed early; clears the target.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // Progress 0..1 (interval actions) or 1 (instant actions).
    virtual void update(float t);
    [[nodiscard]] virtual bool isDone() const { return true; }
    // A fresh, autoreleased, not-running copy; null for action types that
    // cannot be copied (subclasses that do not override this).
    [[nodiscard]] virtual Action* clone() const { return nullptr; }

    [[nodiscard]] Node* getTarget() const { return target_; }
    [[nodiscard]] Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action that lasts a known time.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] FiniteTimeAction* clone() const override { return nullptr; }
    [[nodiscard]] float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0.f;
};

// Lasts `duration` seconds; update(t) sees t = elapsed / duration, clamped,
// with t = 1 exactly on the last step.  The first step already counts its dt.
// Subclasses override startWithTarget / update / stop (calling the base).
class ActionInterval : public FiniteTimeAction {
public:
    [[nodiscard]] ActionInterval* clone() const override { return nullptr; }
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    [[nodiscard]] float getElapsed() const { return elapsed_; }

protected:
    float elapsed_ = 0.f;
    bool stepped_ = false;
};

// Completes in its first step: update(1) is called exactly once per run.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

} // namespace engine
