#pragma once

#include <cstdint>
#include <functional>

#include "core/BackKeyDelegate.h"
#include "engine/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

namespace zl {

// A dimming layer over the whole visible area, behind the chooser's expanded
// strip: it swallows every touch and runs its callback on any touch (one
// action step later) or on the back key.  Its back priority is -500, below
// the menus' 1, so in practice the back key never reaches it.
class ScreenFader : public engine::LayerColor, public BackKeyDelegate {
public:
    using Callback = std::function<void()>;
    static constexpr int kBackPriority = -500;
    static constexpr std::uint8_t kOpacity = 168;

    [[nodiscard]] static ScreenFader* create(Callback callback);

    void onEnter() override;
    void onExit() override;
    bool backPressed() override;

private:
    bool initWithCallback(Callback callback);
    void fire();

    Callback callback_;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;
};

} // namespace zl
