#pragma once

#include "game/ShapedEgg.h"

// Egg type 8: three parts with toothed vertical seams.
class Egg8 : public ShapedEgg {
public:
    Egg8();
    int getEggCase() override { return eggCase; }
    using ShapedEgg::setColorByPart;

    static int eggCase;
};
