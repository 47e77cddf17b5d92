#pragma once

#include <functional>
#include <string>

#include "core/StopWatch.h"
#include "engine/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

// The wrapped present of the reward scene.  Each tap on it shows the next
// stage of unwrapping with its paper sound; the fourth calls the unwrap
// callback.  While nobody taps it shakes every few seconds.
class Gift : public engine::Node {
public:
    using Callback = std::function<void()>;

    static constexpr int kTapsToUnwrap = 4;
    static constexpr float kIdleSeconds = 5.f;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeStrength = 5.f;

    // Null when the image cannot be loaded.  Starts the tap count afresh.
    [[nodiscard]] static Gift* create(const std::string& image, Callback unwrapped);
    ~Gift() override;

    // Shows the image alone; the present takes its size.
    bool initWithFile(const std::string& image);
    void setOpacity(uint8_t opacity) override;
    void fadeIn(float seconds);

    void startIdle();
    void stopIdle();
    void checkIdle(float dt);
    void callCallback();

    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    // Taps on the present being unwrapped.
    static int touches;

protected:
    Gift() = default;
    void removeListener();

    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained while on screen
    WallClockDate lastTapTime;
    Callback unwrapped;
};
