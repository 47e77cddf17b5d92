#pragma once

#include "QMAPlayer/HostQMAInterface/QMAPlayer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

// The mother bird of the level scenes: one animation of numbered clips.  A
// clip asked for while another plays is only remembered, and of those only
// the joy clip (3) is played once the running clip ends.
class Bird : public QMA::Player {
public:
    static constexpr const char* kFile = "animations/matka.qma";
    static constexpr int kJoyClip = 3;

    // Null when the animation cannot be loaded.
    [[nodiscard]] static Bird* create();
    bool init(const std::string& path, float quality) override;
    ~Bird() override;

    // True when the clip started now; false when another clip was playing.
    bool runAnimation(int clip);
    // The end of every clip (the bird's own end-of-clip function).
    void stopAnimation();

    // A tap on the bird (its right 60 units excepted) plays clip 10, 11 or 12.
    // Claims every touch without swallowing it.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    // Replaces the bird's own end-of-clip function.
    virtual void setCallback(ClipEnd callback);

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    [[nodiscard]] int getPendingClip() const { return pendingClip_; }
    [[nodiscard]] int getCurrentClip() const { return currentClip_; }

private:
    Bird() = default;
    void removeListener();

    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained while on screen
    bool touchEnabled_ = true;
    int pendingClip_ = -1;
    int currentClip_ = -1;
};
