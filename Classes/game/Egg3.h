#pragma once

#include "game/ShapedEgg.h"

// Egg type 3: two halves side by side.
class Egg3 : public ShapedEgg {
public:
    Egg3();
    int getEggCase() override { return eggCase; }
    using ShapedEgg::setColorByPart;

    static int eggCase;
};
