/*
 * Defines the event objects that carry touches, key presses and named notifications to listeners.
 * The base class holds a type tag, which tells the dispatcher which subclass to cast to, along
 * with the stop flag and current target that change during delivery.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Node;
class Touch;

class Event : public Ref {
public:
    // The tag must match the concrete class, because dispatching casts on it without a runtime
    // check.
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    explicit Event(Type type) : type_(type) {}
    [[nodiscard]] Type getType() const { return type_; }
    // Later listeners do not see the event.
    void stopPropagation() { stopped_ = true; }
    [[nodiscard]] bool isStopped() const { return stopped_; }
    // The node of the scene-graph listener being called (null for fixed ones).
    [[nodiscard]] Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* node) { currentTarget_ = node; }

private:
    Type type_;
    // Nothing resets this flag, so an event object that has been stopped stays stopped if it is
    // dispatched again.
    bool stopped_ = false;
    // A plain pointer, not retained; the dispatcher sets it before calling a handler and puts it
    // back to null when delivery ends.
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}
    [[nodiscard]] EventCode getEventCode() const { return code_; }
    void setEventCode(EventCode code) { code_ = code; }
    [[nodiscard]] const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& touches) { touches_ = touches; }

private:
    EventCode code_ = EventCode::BEGAN;
    // The vector is copied but the touches are neither retained nor released here, so they must
    // outlive the event.
    std::vector<Touch*> touches_;
};

// Key codes as the platform delivers them; other codes pass through as ints.
enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_MENU = 18,
    KEY_LEFT_ARROW = 159,
    KEY_RIGHT_ARROW = 160,
    KEY_UP_ARROW = 161,
    KEY_DOWN_ARROW = 162,
    KEY_DPAD_CENTER = 163,
    KEY_ENTER = 164,
    KEY_PLAY = 165,
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), code_(code), pressed_(pressed) {}
    [[nodiscard]] KeyCode getKeyCode() const { return code_; }
    [[nodiscard]] bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name) : Event(Type::CUSTOM), name_(std::move(name)) {}
    [[nodiscard]] const std::string& getEventName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    [[nodiscard]] void* getUserData() const { return userData_; }

private:
    std::string name_;
    // Borrowed from the sender and never freed here; sender and listeners must agree on the type
    // behind it.
    void* userData_ = nullptr;
};

} // namespace engine
