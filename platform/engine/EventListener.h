#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {

class EventDispatcher;
class Node;
class Touch;

// Registered with the director's EventDispatcher either for a node (scene-graph
// priority: front-most node first) or with a fixed priority (< 0 before the
// scene graph, > 0 after it; equal priorities in registration order).
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };

    [[nodiscard]] Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // Paused with its node (node pause, or the node not running).
    [[nodiscard]] bool isPaused() const { return paused_; }
    [[nodiscard]] bool isRegistered() const { return registered_; }
    [[nodiscard]] Node* getSceneGraphPriority() const { return node_; }
    [[nodiscard]] int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long order_ = 0;
};

// began returns whether the listener claims the touch; moved, ended and
// cancelled reach only the claimer.  A swallowing claimer hides the touch
// from every later listener, all-at-once ones included.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return swallow_; }
    [[nodiscard]] const std::vector<Touch*>& getClaimedTouches() const { return claimed_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

// Gets the touches of an event that no swallowing one-by-one listener took;
// called after every one-by-one listener.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static EventListenerTouchAllAtOnce* create();
    bool init() { return true; }
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE) {}

    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
    std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
        eventName_ = eventName;
        onEvent = std::move(callback);
        return true;
    }
    EventListenerCustom() : EventListener(Type::CUSTOM) {}
    [[nodiscard]] const std::string& getEventName() const { return eventName_; }

    std::function<void(EventCustom*)> onEvent;

private:
    std::string eventName_;
};

} // namespace engine
