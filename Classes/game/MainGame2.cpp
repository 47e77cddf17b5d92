#include "game/MainGame2.h"

engine::Scene* MainGame2::scene(int /*level*/, bool /*giveReward*/, const std::vector<BirdColor>& /*birds*/) {
    return nullptr;
}
