#pragma once

#include "game/ShapedEgg.h"

// Egg type 11: three parts with fanned seams.
class Egg11 : public ShapedEgg {
public:
    Egg11();
    int getEggCase() override { return eggCase; }
    using ShapedEgg::setColorByPart;

    static int eggCase;
};
