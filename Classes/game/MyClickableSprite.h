#pragma once

#include <string>

#include "engine/Sprite.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

// A sprite that takes taps on itself ahead of the scene graph, but only while
// it carries kClickableTag; with any other tag taps pass through.
class MyClickableSprite : public engine::Sprite {
public:
    static constexpr int kClickableTag = -513;
    static constexpr int kTouchPriority = -1;

    // Null when the file cannot be loaded.
    [[nodiscard]] static MyClickableSprite* create(const std::string& file, bool flag);
    // An empty sprite.
    [[nodiscard]] static MyClickableSprite* create(bool flag);
    ~MyClickableSprite() override;

    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

protected:
    explicit MyClickableSprite(bool flag) : flag_(flag) {}
    void removeListener();

    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained while on screen
    bool flag_ = false;  // kept as given; nothing reads it
};
