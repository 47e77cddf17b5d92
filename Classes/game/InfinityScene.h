#pragma once

#include <vector>

#include "game/BirdColor.h"
#include "ui/GameScene.h"

namespace engine {
class Scene;
}

// The unlimited mode.  This build shows one control that goes back to the
// level-pack selection; the full mode (endless random eggs with a reward
// every fifth egg) replaces it.
class InfinityScene : public zl::GameScene {
public:
    [[nodiscard]] static engine::Scene* scene(const std::vector<BirdColor>& birds);
    [[nodiscard]] static InfinityScene* create();
    bool init() override;

    // The one control.
    void leave();
};
