#pragma once

#include <string>

#include "engine/Sprite.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
} // namespace engine

// A picture that keeps every touch that begins while it is shown (the
// touches still reach the others: it does not swallow them).
class Toast : public engine::Sprite {
public:
    [[nodiscard]] static Toast* create(const std::string& file);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onEnter() override;
    void onExit() override;
    void setVisible(bool visible) override;

    [[nodiscard]] bool isListening() const { return touchListener != nullptr; }

private:
    void listen();
    void stopListening();

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
};
