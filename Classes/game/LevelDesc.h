#pragma once

#include "engine/Color.h"
#include "engine/Ref.h"

// One level: the egg type and the target colour of each part.
class LevelDesc : public engine::Ref {
public:
    // Type 0 and every colour black; the reader fills it in.
    [[nodiscard]] static LevelDesc* create();
    bool init() { return true; }

    int type = 0;
    engine::Color3B color1{0, 0, 0};
    engine::Color3B color2{0, 0, 0};
    engine::Color3B color3{0, 0, 0};
};
