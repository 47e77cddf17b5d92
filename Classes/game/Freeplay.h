#pragma once


#include "ui/GameScene.h"

namespace engine {
class Scene;
}

// Free painting.  This build shows one control that goes back to the
// level-pack selection; the full scene (the unlocked eggs to decorate with
// the won stickers) replaces it.
class Freeplay : public zl::GameScene {
public:
    [[nodiscard]] static engine::Scene* scene();
    [[nodiscard]] static Freeplay* create();
    bool init() override;

    // The one control.
    void leave();
};
