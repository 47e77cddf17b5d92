/*
 * Keeps one element per target, holding its running actions and a pause flag, and steps the
 * unpaused ones on each update. The manager holds a reference on every listed action and on every
 * target that has an element. Actions may call back in here, so an action removed from outside
 * leaves its list before stop() runs, and lookups are repeated after such calls. While ticking_ is
 * above zero, emptied elements stay in place; prune drops them later and releases their targets.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    for (const auto& e : elements_)
        if (e->target == target) return e.get();
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // removeAction may drop the last reference to the action; the guard keeps it alive until it is
    // retained again.
    RefGuard keep(action);
    removeAction(action);
    // Looked up only now, because removing the action can prune an element, even the one of this
    // same target.
    Element* element = find(target);
    if (!element) {
        target->retain();
        elements_.push_back(std::make_unique<Element>(Element{target, paused, {}}));
        element = elements_.back().get();
    }
    action->retain();
    element->actions.push_back(action);
    // Comes last, with the action already listed, so a start that removes the action again can
    // find it.
    action->startWithTarget(target);
}

// Drops the action at `index`; the element stays (pruned later) so a running
// tick never sees its storage disappear.
void ActionManager::detach(Element& element, size_t index, bool stopIt) {
    Action* action = element.actions[index];
    element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    // The action is out of the list by now, so a stop() that removes the same action finds nothing
    // and cannot detach it twice.
    if (stopIt && action->getTarget()) action->stop();
    action->release();
    if (!ticking_) prune();
}

void ActionManager::prune() {
    // Releasing a target can run its destructor and re-enter the manager, which must not happen
    // while elements_ is being walked. Targets are therefore collected first and released after
    // the loop.
    std::vector<Node*> released;
    for (auto it = elements_.begin(); it != elements_.end();) {
        if ((*it)->actions.empty()) {
            released.push_back((*it)->target);
            it = elements_.erase(it);
        } else {
            ++it;
        }
    }
    for (Node* target : released) target->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& e : elements_) {
        auto it = std::find(e->actions.begin(), e->actions.end(), action);
        if (it != e->actions.end()) {
            RefGuard keep(action);
            detach(*e, static_cast<size_t>(it - e->actions.begin()), true);
            // detach may have erased this element, so the loop must not go on.
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i]->getTag() == tag) {
            detach(*e, i, true);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    ++ticking_;  // keep the element until done
    // Counting down means an erase shifts only entries already checked; the size test covers a
    // stop() that removed further actions.
    for (size_t i = e->actions.size(); i-- > 0;)
        if (i < e->actions.size() && e->actions[i]->getTag() == tag) detach(*e, i, true);
    --ticking_;
    if (!ticking_) prune();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* e = find(target);
    if (!e) return;
    // The list is swapped out first, so calls made from stop() see an empty one. e is not used
    // afterwards, since such a call may prune it.
    std::vector<Action*> actions;
    actions.swap(e->actions);
    for (Action* a : actions)
        if (a->getTarget()) a->stop();
    for (Action* a : actions) a->release();
    if (!ticking_) prune();
}

void ActionManager::removeAllActions() {
    std::vector<Action*> actions;
    for (auto& e : elements_) {
        actions.insert(actions.end(), e->actions.begin(), e->actions.end());
        e->actions.clear();
    }
    for (Action* a : actions)
        if (a->getTarget()) a->stop();
    for (Action* a : actions) a->release();
    if (!ticking_) prune();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* e = find(target))
        for (Action* a : e->actions)
            if (a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->actions.size() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& e : elements_) n += e->actions.size();
    return n;
}

// Without an element there is nowhere to keep the flag, so pausing a target before its first
// action has no effect.
void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    RefGuard keepAlive(this);
    // A counter rather than a flag, since removeAllActionsByTag may raise and lower it inside a
    // tick.
    ++ticking_;
    // Snapshot of (target, action) pairs: actions added meanwhile wait.
    std::vector<std::pair<Node*, Action*>> work;
    for (const auto& e : elements_)
        if (!e->paused)
            for (Action* a : e->actions) work.emplace_back(e->target, a);
    // Keeps the action pointers in work valid after a removal. Targets need no extra reference, as
    // their elements are not pruned during the tick.
    for (auto& [target, action] : work) action->retain();
    for (auto& [target, action] : work) {
        Element* e = find(target);
        // Removed, moved or paused by an earlier step of this tick.
        if (!e || e->paused || std::find(e->actions.begin(), e->actions.end(), action) == e->actions.end())
            continue;
        action->step(dt);
        if (action->isDone()) {
            e = find(target);
            if (!e) continue;
            auto it = std::find(e->actions.begin(), e->actions.end(), action);
            if (it == e->actions.end()) continue;  // stopped from inside its own step
            action->stop();
            e = find(target);
            it = e ? std::find(e->actions.begin(), e->actions.end(), action) : it;
            // stop() has just run, so detach gets false to keep it from running twice.
            if (e && it != e->actions.end()) detach(*e, static_cast<size_t>(it - e->actions.begin()), false);
        }
    }
    for (auto& [target, action] : work) action->release();
    --ticking_;
    if (!ticking_) prune();
}

} // namespace engine
