#pragma once

#include "game/ShapedEgg.h"

// Egg type 10: three parts with slanted seams.
class Egg10 : public ShapedEgg {
public:
    Egg10();
    int getEggCase() override { return eggCase; }
    using ShapedEgg::setColorByPart;

    static int eggCase;
};
