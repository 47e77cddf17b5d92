#pragma once

#include "engine/Vec2.h"

namespace engine {
class Action;
}

namespace zl {

// Slides the node it is mixed into between an on-screen and an off-screen
// position.  The delays are kept for the users; the moves do not apply them.
// A move already running is not stopped: the newer one runs alongside it.
class MoveInOutProtocol {
public:
    virtual bool getMoveEnabled() const { return moveEnabled_; }
    virtual void setMoveEnabled(bool enabled) { moveEnabled_ = enabled; }
    virtual engine::Vec2 getMovedInPos() const { return movedInPos_; }
    virtual void setMovedInPos(const engine::Vec2& pos) { movedInPos_ = pos; }
    virtual engine::Vec2 getMovedOutPos() const { return movedOutPos_; }
    virtual void setMovedOutPos(const engine::Vec2& pos) { movedOutPos_ = pos; }
    virtual float getMoveInDuration() const { return moveInDuration_; }
    virtual void setMoveInDuration(float seconds) { moveInDuration_ = seconds; }
    virtual float getMoveOutDuration() const { return moveOutDuration_; }
    virtual void setMoveOutDuration(float seconds) { moveOutDuration_ = seconds; }
    virtual float getMoveInDelay() const { return moveInDelay_; }
    virtual void setMoveInDelay(float seconds) { moveInDelay_ = seconds; }
    virtual float getMoveOutDelay() const { return moveOutDelay_; }
    virtual void setMoveOutDelay(float seconds) { moveOutDelay_ = seconds; }

    // Without force nothing happens while moving is disabled.
    void moveIn(bool force = false);
    void moveOut(bool force = false);
    void moveOutNow(bool force = false);
    // Game "5" always moves plainly for 0.2 s; others ease back-in-out.
    void runMoveAction(float duration, const engine::Vec2& position);
    void setMoveDuration(float seconds);
    void setMoveDelay(float seconds);
    void stopMoveActionIfRunning() {}
    void clearAction() {}

    // The move last started (not owned; may have finished).
    [[nodiscard]] engine::Action* getMoveAction() const { return moveAction_; }

protected:
    MoveInOutProtocol() = default;
    ~MoveInOutProtocol() = default;

private:
    bool moveEnabled_ = true;
    engine::Vec2 movedInPos_;
    engine::Vec2 movedOutPos_;
    float moveInDuration_ = 0.f;
    float moveOutDuration_ = 0.f;
    float moveInDelay_ = 0.f;
    float moveOutDelay_ = 0.f;
    engine::Action* moveAction_ = nullptr;
};

} // namespace zl
