#pragma once

#include "game/ShapedEgg.h"

// Egg type 6: three parts with zigzag seams.
class Egg6 : public ShapedEgg {
public:
    Egg6();
    int getEggCase() override { return eggCase; }
    using ShapedEgg::setColorByPart;

    static int eggCase;
};
