#pragma once

#include "engine/Ref.h"

class Egg;
class LevelDesc;

// Builds the big egg a level is painted on, or its small sample, coloured
// with the level's targets (the sample's parts show them; the egg's own
// colour fields stay white).
class EggCreator : public engine::Ref {
public:
    static constexpr float kSmallScale = 0.3f;

    static EggCreator* shared();

    // Below scale 1 the small egg; the scale itself is not applied to the node.
    [[nodiscard]] Egg* createEgg(const LevelDesc* level, float scale);
    [[nodiscard]] Egg* createEgg(const LevelDesc* level) { return createEgg(level, 1.0f); }
    [[nodiscard]] Egg* createSmallEgg(const LevelDesc* level) { return createEgg(level, kSmallScale); }

private:
    EggCreator() = default;
};
