#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/EventListener.h"
#include "engine/Ref.h"

namespace engine {

class Node;

// The director's event dispatcher.  It retains registered listeners.
// Listeners added while an event is dispatched see the next event; removed
// ones are skipped at once.
//
// Touches: one-by-one listeners first (in priority order, per touch), then
// all-at-once listeners with the touches left.  Listeners that are paused
// (their node paused or not running) or disabled get nothing, except that a
// listener still gets the end or cancel of a touch it claimed.  While touch dispatch is
// suspended (a scene transition runs) touch events other than cancels are
// dropped.  Touches are
// dispatched while the director is paused, so a paused game can still close
// its pop-up.
class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // The listener starts paused unless the node is running; it is paused and
    // resumed with the node and removed when the node dies.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `priority` must not be 0 (0 is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    void setPriority(EventListener* listener, int fixedPriority);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void setTouchDispatchSuspended(bool suspended) { touchesSuspended_ = suspended; }
    [[nodiscard]] bool isTouchDispatchSuspended() const { return touchesSuspended_; }

    // Delivers a cancel to every one-by-one listener for each touch it still
    // claims, then forgets the claims.
    void cancelClaimedTouches();

    [[nodiscard]] size_t getListenerCount() const { return listeners_.size(); }

private:
    void add(EventListener* listener);
    // Listeners of a type in dispatch order (retained by the caller's guard).
    std::vector<EventListener*> ordered(EventListener::Type type, const std::string* customName) const;
    void dispatchTouch(class EventTouch* event);
    void dispatchKeyboard(class EventKeyboard* event);
    void dispatchCustom(class EventCustom* event);

    std::vector<EventListener*> listeners_;
    unsigned long nextOrder_ = 1;
    bool enabled_ = true;
    bool touchesSuspended_ = false;
};

} // namespace engine
