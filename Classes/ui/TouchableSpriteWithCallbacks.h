#pragma once

#include <functional>
#include <string>

#include "engine/Sprite.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace zl {

// A sprite that reports a touch that begins inside it, and that touch's end
// wherever it ends.  An optional cancel callback hears a cancelled touch; the
// end callback does not run for one.
class TouchableSpriteWithCallbacks : public engine::Sprite {
public:
    using Callback = std::function<void(engine::Ref*)>;

    [[nodiscard]] static TouchableSpriteWithCallbacks* create();
    // Null when the file cannot be loaded.
    [[nodiscard]] static TouchableSpriteWithCallbacks* create(const std::string& file, const Callback& begin,
                                                              const Callback& end);
    [[nodiscard]] static TouchableSpriteWithCallbacks* createWithSpriteFrameName(const std::string& frameName);
    ~TouchableSpriteWithCallbacks() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onEnter() override;
    void onExit() override;

    // (x - w / 2, y - h / 2, w, h) from position and content size; no scale.
    [[nodiscard]] engine::Rect rect() const;
    [[nodiscard]] bool containsTouchLocation(engine::Touch* touch) const;
    void setTouchPriority(int priority, bool swallow);

    void callCloseCallbackBegin(engine::Ref* sender);
    void callCloseCallbackEnd(engine::Ref* sender);
    void setCancelCallback(const Callback& callback) { cancel_ = callback; }

private:
    void registerListener(int fixedPriority, bool swallow);
    void removeListener();

    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained
    Callback begin_;
    Callback end_;
    Callback cancel_;
};

} // namespace zl
