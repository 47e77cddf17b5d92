#pragma once

#include <functional>

#include "engine/Layer.h"

namespace zl {

// Base of every gameplay scene: runs the play-time clock while on screen
// and checks it every frame while a daily limit is switched on.
class GameScene : public engine::Layer {
public:
    ~GameScene() override;

    void onEnter() override;
    void onExit() override;
    // Only the per-frame check: the scene's actions and listeners go on.
    void pause() override;
    void resume() override;
    void update(float dt) override;

    // The time-is-up dialog's close action becomes fn, then the go-to-menu.
    void updateCallback(std::function<void()> fn);

protected:
    std::function<void()> timeoutCallback_;
};

} // namespace zl
