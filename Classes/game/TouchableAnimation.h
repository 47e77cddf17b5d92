#pragma once

#include <string>

#include "QMAPlayer/HostQMAInterface/QMAPlayer.h"
#include "engine/Rect.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

// An animation that says the name of its node colour when a touch starts
// inside its touch rectangle (node coordinates).
class TouchableAnimation : public QMA::Player {
public:
    // Null when the animation cannot be loaded.
    [[nodiscard]] static TouchableAnimation* create(const std::string& file);
    bool init(const std::string& path, float quality) override;
    ~TouchableAnimation() override;

    [[nodiscard]] virtual engine::Rect getTouchableRect() const { return touchableRect_; }
    virtual void setTouchableRect(const engine::Rect& rect) { touchableRect_ = rect; }
    // Claims every touch without swallowing it.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void setCallback(ClipEnd callback);

    void onEnter() override;
    void onExit() override;
    void draw() override {}

    void setEventName(const std::string& name) { eventName_ = name; }
    [[nodiscard]] const std::string& getEventName() const { return eventName_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }

protected:
    TouchableAnimation() = default;

    // Builds T from `file` the way create does.
    template <class T>
    static T* createAs(const std::string& file) {
        auto* animation = new T();
        if (animation->init(file, 1.f)) {
            animation->autorelease();
            return animation;
        }
        delete animation;
        return nullptr;
    }

private:
    void removeListener();

    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained while on screen
    bool touchEnabled_ = true;
    std::string eventName_;
    engine::Rect touchableRect_;
};
