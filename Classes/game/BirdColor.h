#pragma once

#include "engine/Color.h"

// The colours of one hatched chick; parts an egg lacks repeat color1.
struct BirdColor {
    engine::Color3B color1;
    engine::Color3B color2;
    engine::Color3B color3;
};
