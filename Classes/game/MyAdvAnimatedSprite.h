#pragma once

#include <string>

#include "QMAPlayer/HostQMAInterface/QMAPlayer.h"
#include "engine/Rect.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
} // namespace engine

// A vector animation that calls back when a tap ends inside it, wherever
// the tap began.
class MyAdvAnimatedSprite : public qmaAnimatedSprite {
public:
    using Selector = void (engine::Ref::*)(engine::Ref* sender);

    // Null when the animation cannot be opened.
    [[nodiscard]] static MyAdvAnimatedSprite* create(const std::string& file, engine::Ref* target, Selector selector);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onEnter() override;
    void onExit() override;
    ~MyAdvAnimatedSprite() override;

    // Takes effect at the next entry.
    void setTouchPriority(int priority) { touchPriority = priority; }
    [[nodiscard]] int getTouchPriority() const { return touchPriority; }
    void setTouchEnabled(bool enabled) { touchEnabled = enabled; }
    void setBoundingBox();

private:
    MyAdvAnimatedSprite();

    bool touchEnabled = false;
    // A fixed priority ahead of the scene graph's listeners.
    int touchPriority = -1;
    engine::Ref* target = nullptr;
    Selector selector = nullptr;
    engine::Rect touchBox;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
};
