#pragma once

#include "game/ShapedEgg.h"

// Egg type 7: two parts with a toothed vertical seam.
class Egg7 : public ShapedEgg {
public:
    Egg7();
    int getEggCase() override { return eggCase; }
    using ShapedEgg::setColorByPart;

    static int eggCase;
};
