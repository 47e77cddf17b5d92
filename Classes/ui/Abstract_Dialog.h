#pragma once

#include <functional>

#include "core/BackKeyDelegate.h"
#include "core/KeyDelegate.h"
#include "engine/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

namespace zl {

// Base of every modal framework dialog: claims every touch that reaches it
// and answers the back key and the remote's keys before anything beneath.
class Abstract_Dialog : public engine::Layer, public BackKeyDelegate, public KeyDelegate {
public:
    // Key priorities of dialogs start above every scene and pop-up (9999)
    // and below the pause menu, which never shares the screen with one.
    static constexpr int kPriorityBase = 10000;

    ~Abstract_Dialog() override;

    virtual void close();
    virtual void open();
    bool backPressed() override;
    bool keyPressed(engine::KeyCode keyCode) override;

    void setCloseCallback(std::function<void()> callback) { closeCallback_ = std::move(callback); }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The back-key priority both delegates were registered with (BackKeyDelegate's).
    [[nodiscard]] int dialogPriority() const { return BackKeyDelegate::priority; }

protected:
    std::function<void()> closeCallback_;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};

} // namespace zl
