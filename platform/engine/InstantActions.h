/*
 * Declares actions that do their whole work in update, with no progress of their own between start
 * and end. Their parameters are set by init and read again by both update and clone, so a clone
 * repeats what the original was set up to do.
 */
#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/Vec2.h"

namespace engine {

class Place : public ActionInstant {
public:
    [[nodiscard]] Place* clone() const override;
    static Place* create(const Vec2& position);
    // The position is absolute: update sets it on the target whatever its position was before.
    bool init(const Vec2& position) { position_ = position; return true; }
    void update(float t) override;

private:
    Vec2 position_;
};

class Show : public ActionInstant {
public:
    [[nodiscard]] Show* clone() const override;
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    [[nodiscard]] Hide* clone() const override;
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
};

// Calls a function once per run; an empty function is skipped.
class CallFunc : public ActionInstant {
public:
    [[nodiscard]] CallFunc* clone() const override;
    static CallFunc* create(std::function<void()> function);
    // Taken by value and moved, so a temporary callable is not copied here. An empty one is
    // accepted, and update then does nothing.
    bool init(std::function<void()> function) { function_ = std::move(function); return true; }
    void update(float t) override;

private:
    std::function<void()> function_;
};

// Calls a function with the action's target.
class CallFuncN : public ActionInstant {
public:
    [[nodiscard]] CallFuncN* clone() const override;
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function) { function_ = std::move(function); return true; }
    void update(float t) override;

private:
    std::function<void(Node*)> function_;
};

} // namespace engine
