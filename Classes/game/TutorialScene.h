#pragma once

#include <vector>

#include "game/BirdColor.h"
#include "ui/GameScene.h"

namespace engine {
class Scene;
}

// The tutorial before a profile's first game.  This build shows one control
// that marks the tutorial as seen and goes on to the level-pack selection;
// the full tutorial (a drawn hand painting two demonstration eggs with the
// real pots and cloth) replaces it.
class TutorialScene : public zl::GameScene {
public:
    // The chicks and the flag are what the full tutorial passes on.
    [[nodiscard]] static engine::Scene* scene(const std::vector<BirdColor>& birds, bool toUnlimited);
    [[nodiscard]] static TutorialScene* create();
    bool init() override;

    // The one control.
    void leave();
};
