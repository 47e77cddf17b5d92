#pragma once

#include "game/ShapedEgg.h"

// Egg type 9: two parts with a slanted seam.
class Egg9 : public ShapedEgg {
public:
    Egg9();
    int getEggCase() override { return eggCase; }
    using ShapedEgg::setColorByPart;
    bool fillOut() override;

    static int eggCase;
};
