/*
 * Moves the object it is mixed into by running an action towards one of two stored positions. The
 * public moves check the enabled flag, then hand a duration and a target to runMoveAction.
 */
#include "ui/MoveInOutProtocol.h"

#include "core/Shared.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Node.h"

namespace zl {

void MoveInOutProtocol::moveIn(bool force) {
    if (!getMoveEnabled() && !force) return;
    runMoveAction(getMoveInDuration(), getMovedInPos());
}

void MoveInOutProtocol::moveOut(bool force) {
    if (!getMoveEnabled() && !force) return;
    runMoveAction(getMoveOutDuration(), getMovedOutPos());
}

void MoveInOutProtocol::moveOutNow(bool force) {
    if (!getMoveEnabled() && !force) return;
    runMoveAction(0.f, getMovedOutPos());
}

void MoveInOutProtocol::runMoveAction(float duration, const engine::Vec2& position) {
    // A cast across to a sibling base, since this class does not derive from Node. If the object
    // is no node, nothing runs and moveAction_ keeps its former value.
    auto* node = dynamic_cast<engine::Node*>(this);
    if (!node) return;
    engine::Action* action = nullptr;
    if (Shared::getGameId() == "5") {
        action = engine::MoveTo::create(0.2f, position);
    } else {
        action = engine::EaseBackInOut::create(engine::MoveTo::create(duration, position));
    }
    moveAction_ = action;
    node->runAction(action);
}

void MoveInOutProtocol::setMoveDuration(float seconds) {
    setMoveInDuration(seconds);
    setMoveOutDuration(seconds);
}

void MoveInOutProtocol::setMoveDelay(float seconds) {
    setMoveInDelay(seconds);
    setMoveOutDelay(seconds);
}

} // namespace zl
