/*
 * Keeps the registered listeners in one list and delivers touch, keyboard and custom events to
 * them. Each dispatch sorts the matching listeners afresh, takes a retained snapshot, and checks
 * every listener again just before calling it, so handlers may add, remove or pause listeners
 * while an event is under way. One-by-one touch listeners run first and may claim and swallow
 * touches; what is left goes to the all-at-once listeners. The list owns one reference to each
 * listener from registration until removal.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAutoreleased<EventListenerKeyboard>();
}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

namespace {

// Holds a reference to each listener in a snapshot for as long as a dispatch runs. Without it, a
// handler that removes a listener could destroy the very object, and the callback, being executed.
class ListenerGuard {
public:
    explicit ListenerGuard(std::vector<EventListener*> listeners) : listeners_(std::move(listeners)) {
        for (auto* l : listeners_) l->retain();
    }
    ~ListenerGuard() {
        for (auto* l : listeners_) l->release();
    }
    ListenerGuard(const ListenerGuard&) = delete;
    ListenerGuard& operator=(const ListenerGuard&) = delete;
    const std::vector<EventListener*>& get() const { return listeners_; }

private:
    std::vector<EventListener*> listeners_;
};

// Tested immediately before each call because the snapshot may be out of date: an earlier handler
// can have removed, disabled or paused a listener that is still in it.
bool available(const EventListener* l) {
    return l->isRegistered() && l->isEnabled() && !l->isPaused();
}

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// Takes the reference that removeEventListener() gives back. The rising order_ number records
// registration order and settles ties when listeners are sorted.
void EventDispatcher::add(EventListener* listener) {
    listener->retain();
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        log("EventDispatcher: listener already registered; not added again");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener on a node that is not running yet starts paused and hears nothing until
    // resumeEventListenersForTarget() is called for that node.
    listener->paused_ = !node->isRunning();
    add(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (listener->registered_) {
        log("EventDispatcher: listener already registered; not added again");
        return;
    }
    if (priority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for the scene graph; listener not added");
        return;
    }
    // The null node is what marks a listener as fixed: ordered() sorts it by priority, and
    // setPriority() accepts only listeners without a node.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->paused_ = false;
    add(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places the listener after any scene-graph listeners for the same event. The
    // dispatcher's reference keeps the returned pointer valid while the listener stays registered.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Does nothing for a listener that is not in the list, so removing twice in a row is harmless
// while the object is alive. The fields are reset before release(), which may destroy the
// listener.
void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    // Matches are collected first because each removal erases from listeners_, which would
    // invalidate a loop running over it.
    std::vector<EventListener*> doomed;
    for (auto* l : listeners_)
        if (l->node_ == node) doomed.push_back(l);
    for (auto* l : doomed) removeEventListener(l);
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<EventListener*> doomed;
    for (auto* l : listeners_)
        if (l->type_ == type) doomed.push_back(l);
    for (auto* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<EventListener*> doomed;
    for (auto* l : listeners_)
        if (l->type_ == EventListener::Type::CUSTOM &&
            static_cast<EventListenerCustom*>(l)->getEventName() == eventName)
            doomed.push_back(l);
    for (auto* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    // Works from a copy, since every removal shrinks the original list.
    std::vector<EventListener*> doomed = listeners_;
    for (auto* l : doomed) removeEventListener(l);
}

// Only the flag changes: paused listeners stay registered and keep their place in the order, and
// available() filters them out.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (auto* l : listeners_)
        if (l->node_ == node) l->paused_ = true;
    if (recursive)
        for (Node* child : node->getChildren()) pauseEventListenersForTarget(child, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (auto* l : listeners_)
        if (l->node_ == node) l->paused_ = false;
    if (recursive)
        for (Node* child : node->getChildren()) resumeEventListenersForTarget(child, true);
}

// Applies to registered fixed listeners only, and 0 is refused here as it is at registration. The
// new value counts from the next dispatch, as one already running uses its finished snapshot.
void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->registered_ || listener->node_ || fixedPriority == 0) return;
    listener->fixedPriority_ = fixedPriority;
}

// Returns listeners of one type in calling order: negative priorities ascending, then the scene
// graph from front to back, then positive priorities ascending. Listeners with priorities 2, -1
// and 1 plus one on a node are called as -1, node, 1, 2.
std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type, const std::string* customName) const {
    std::vector<EventListener*> fixedLow, graph, fixedHigh;
    for (auto* l : listeners_) {
        if (l->type_ != type) continue;
        // The cast relies on callers passing a name only together with the CUSTOM type.
        if (customName && static_cast<EventListenerCustom*>(l)->getEventName() != *customName) continue;
        if (l->node_)
            graph.push_back(l);
        else if (l->fixedPriority_ < 0)
            fixedLow.push_back(l);
        else
            fixedHigh.push_back(l);
    }
    // Equal priorities fall back to registration order, which makes the result predictable even
    // though std::sort is not stable.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_ ||
               (a->fixedPriority_ == b->fixedPriority_ && a->order_ < b->order_);
    };
    std::sort(fixedLow.begin(), fixedLow.end(), byPriority);
    std::sort(fixedHigh.begin(), fixedHigh.end(), byPriority);
    if (!graph.empty()) {
        std::unordered_map<const Node*, long> drawOrder;
        long counter = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene())
            scene->forEachInDrawOrder([&](Node* node) { drawOrder[node] = counter++; });
        // Nodes outside the running scene are absent from the map and rank -1, behind every drawn
        // node with the same global z.
        auto rank = [&](const EventListener* l) {
            auto it = drawOrder.find(l->node_);
            return it == drawOrder.end() ? -1L : it->second;
        };
        // Front-most first: higher global z, then later in draw order.
        std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
            const float za = a->node_->getGlobalZOrder(), zb = b->node_->getGlobalZOrder();
            if (za != zb) return za > zb;
            const long ra = rank(a), rb = rank(b);
            if (ra != rb) return ra > rb;
            return a->order_ < b->order_;
        });
    }
    std::vector<EventListener*> all;
    all.reserve(fixedLow.size() + graph.size() + fixedHigh.size());
    all.insert(all.end(), fixedLow.begin(), fixedLow.end());
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), fixedHigh.begin(), fixedHigh.end());
    return all;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    // A handler may drop the last outside reference to the dispatcher, so it is kept alive until
    // delivery has finished.
    RefGuard keep(this);
    switch (event->getType()) {
    case Event::Type::TOUCH:
        // Cancels always get through, so no claimer is left holding a touch.
        if (!touchesSuspended_ ||
            static_cast<EventTouch*>(event)->getEventCode() == EventTouch::EventCode::CANCELLED)
            dispatchTouch(static_cast<EventTouch*>(event));
        break;
    case Event::Type::KEYBOARD:
        dispatchKeyboard(static_cast<EventKeyboard*>(event));
        break;
    case Event::Type::CUSTOM:
        dispatchCustom(static_cast<EventCustom*>(event));
        break;
    }
}

// Delivery is complete when this returns, so userData may point to a local of the caller. The
// event lives on the stack, and handlers must not hold on to it.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// Offers each touch to the one-by-one listeners in order. Returning true from onTouchBegan claims
// the touch, and only claimers receive its later moves and its end. Touches that nobody swallowed
// then go together to the all-at-once listeners.
void EventDispatcher::dispatchTouch(EventTouch* event) {
    std::vector<Touch*> remaining = event->getTouches();
    const auto code = event->getEventCode();

    ListenerGuard oneByOne(ordered(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr));
    if (!oneByOne.get().empty()) {
        for (Touch* touch : event->getTouches()) {
            for (EventListener* base : oneByOne.get()) {
                auto* l = static_cast<EventListenerTouchOneByOne*>(base);
                auto& mine = l->claimed_;
                auto it = std::find(mine.begin(), mine.end(), touch);
                // A claimer hears the end of its touch even while paused or
                // disabled, so it never keeps believing a finger is down.
                const bool ending = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
                if (!available(l) && !(ending && l->registered_ && it != mine.end())) continue;
                event->setCurrentTarget(l->node_);
                bool claimed = false;
                if (code == EventTouch::EventCode::BEGAN) {
                    if (l->onTouchBegan) {
                        claimed = l->onTouchBegan(touch, event);
                        // The callback may have removed its own listener or altered the claims, so
                        // both are checked anew instead of trusting the iterator found before the
                        // call. A touch is listed at most once.
                        if (claimed && l->registered_ &&
                            std::find(mine.begin(), mine.end(), touch) == mine.end())
                            mine.push_back(touch);
                    }
                } else if (it != mine.end()) {
                    claimed = true;
                    // The claim is dropped before the handler runs, so a nested dispatch or
                    // cancelClaimedTouches() from inside it cannot end the same touch twice. The
                    // iterator is not used after this.
                    if (code != EventTouch::EventCode::MOVED) mine.erase(it);
                    const auto& handler = code == EventTouch::EventCode::MOVED   ? l->onTouchMoved
                                          : code == EventTouch::EventCode::ENDED ? l->onTouchEnded
                                                                                 : l->onTouchCancelled;
                    if (handler) handler(touch, event);
                }
                // Stopping ends the whole delivery: the other touches of this event and the
                // all-at-once listeners are skipped as well.
                if (event->isStopped()) {
                    event->setCurrentTarget(nullptr);
                    return;
                }
                // A swallowed touch reaches no later listener of either kind. With touches A and
                // B, when a swallowing listener claims A, the all-at-once listeners receive only
                // B. The same happens on each later phase, because the claimer sets claimed again.
                if (claimed && l->registered_ && l->swallow_) {
                    remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
                    break;
                }
            }
        }
    }
    event->setCurrentTarget(nullptr);
    if (remaining.empty()) return;

    ListenerGuard allAtOnce(ordered(EventListener::Type::TOUCH_ALL_AT_ONCE, nullptr));
    for (EventListener* base : allAtOnce.get()) {
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
        if (!available(l)) continue;
        event->setCurrentTarget(l->node_);
        const auto& handler = code == EventTouch::EventCode::BEGAN   ? l->onTouchesBegan
                              : code == EventTouch::EventCode::MOVED ? l->onTouchesMoved
                              : code == EventTouch::EventCode::ENDED ? l->onTouchesEnded
                                                                     : l->onTouchesCancelled;
        // Handlers get the reduced list as their argument, while event->getTouches() still
        // contains the swallowed touches.
        if (handler) handler(remaining, event);
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchKeyboard(EventKeyboard* event) {
    ListenerGuard listeners(ordered(EventListener::Type::KEYBOARD, nullptr));
    for (EventListener* base : listeners.get()) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!available(l)) continue;
        event->setCurrentTarget(l->node_);
        const auto& handler = event->isPressed() ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(event->getKeyCode(), event);
        // Keys have no claiming; a handler keeps a key from later listeners by stopping the event.
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    const std::string name = event->getEventName();
    ListenerGuard listeners(ordered(EventListener::Type::CUSTOM, &name));
    for (EventListener* base : listeners.get()) {
        auto* l = static_cast<EventListenerCustom*>(base);
        if (!available(l)) continue;
        event->setCurrentTarget(l->node_);
        if (l->onEvent) l->onEvent(event);
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

// Ends every claimed touch by calling onTouchCancelled directly. Because it bypasses
// dispatchEvent(), it also works while dispatching is disabled, and paused or disabled listeners
// are told too.
void EventDispatcher::cancelClaimedTouches() {
    RefGuard keep(this);
    ListenerGuard oneByOne(ordered(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr));
    for (EventListener* base : oneByOne.get()) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        std::vector<Touch*> claimed;
        // The claims are emptied before any callback, so a handler that dispatches or cancels
        // again finds nothing left to end.
        claimed.swap(l->claimed_);
        for (Touch* t : claimed) {
            // Checked for each touch, since the previous callback may have removed the listener or
            // cleared its handler.
            if (!l->registered_ || !l->onTouchCancelled) continue;
            EventTouch event;
            event.setEventCode(EventTouch::EventCode::CANCELLED);
            event.setTouches({t});
            event.setCurrentTarget(l->node_);
            l->onTouchCancelled(t, &event);
        }
    }
}

} // namespace engine
