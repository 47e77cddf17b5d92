#pragma once

#include <functional>

#include "engine/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

namespace zl {

// An invisible touch area.  Only one touchable node in the process holds a
// press at a time (touchDisabled); a node entering the stage frees the lock.
class TouchableNode : public engine::Layer {
public:
    using Callback = std::function<void(engine::Ref*)>;

    // The node that holds the current press, or null.
    static TouchableNode* touchDisabled;

    [[nodiscard]] static TouchableNode* create(const Callback& begin, const Callback& end);
    ~TouchableNode() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Position and scaled content size, centred on the position.
    [[nodiscard]] engine::Rect rect() const;
    [[nodiscard]] bool containsTouchLocation(engine::Touch* touch) const;
    // Tints the area so it can be seen while laying out a screen.
    void showArea(bool show);

    void callCloseCallbackBegin(engine::Ref* sender);
    void callCloseCallbackEnd(engine::Ref* sender);

private:
    void removeListener();

    engine::EventListenerTouchOneByOne* listener_ = nullptr;  // retained
    Callback begin_;
    Callback end_;
};

} // namespace zl
