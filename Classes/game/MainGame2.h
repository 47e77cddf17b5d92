#pragma once

#include <vector>

#include "engine/Layer.h"
#include "game/BirdColor.h"

namespace engine {
class Scene;
}

// The reward scene shown after each finished pack.  For now it cannot be
// created, so the level scene carries on with the next level in place; the
// full scene (the present to unwrap, the sticker, the chicks of the pack and
// the way on) replaces this body.
class MainGame2 : public engine::Layer {
public:
    // Null until the reward scene exists.
    static engine::Scene* scene(int level, bool giveReward, const std::vector<BirdColor>& birds);
};
