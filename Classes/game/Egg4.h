#pragma once

#include "game/ShapedEgg.h"

// Egg type 4: three stripes side by side.
class Egg4 : public ShapedEgg {
public:
    Egg4();
    int getEggCase() override { return eggCase; }
    using ShapedEgg::setColorByPart;

    static int eggCase;

protected:
    void placeParts() override;
};
