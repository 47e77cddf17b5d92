#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// The first scene.  For now a white layer that goes to the main menu once
// it is on screen; the game's own splash (pictures, sound) replaces its body.
class SplashScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static SplashScene* create();
    bool init() override;

    // The go-to-menu function: clears the pending level reset, resumes the
    // main scheduler (nothing happens when it is not paused) and shows the
    // main menu.
    static void goToMenu();

    void onEnterTransitionDidFinish() override;
};
