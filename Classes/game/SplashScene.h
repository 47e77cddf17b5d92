#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// The first scene: a white screen that stays half a second while the game's
// frame animations and flight paths are prepared, then the main menu.
class SplashScene : public engine::LayerColor {
public:
    static constexpr float kSplashSeconds = 0.5f;

    [[nodiscard]] static engine::Scene* scene();
    [[nodiscard]] static SplashScene* create();
    ~SplashScene() override = default;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    // The go-to-menu function: clears the pending level reset, resumes the
    // main scheduler (the time-is-up dialog pauses it) and shows a new main
    // menu without a transition.
    static void goToMenu();

protected:
    SplashScene() = default;
    void next();
};
