#pragma once

#include "game/ShapedEgg.h"

// Egg type 1: two parts stacked.
class Egg1 : public ShapedEgg {
public:
    Egg1();
    int getEggCase() override { return eggCase; }

    static int eggCase;
};
