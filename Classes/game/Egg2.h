#pragma once

#include "game/ShapedEgg.h"

// Egg type 2: three parts stacked.
class Egg2 : public ShapedEgg {
public:
    Egg2();
    int getEggCase() override { return eggCase; }
    using ShapedEgg::setColorByPart;

    static int eggCase;
};
