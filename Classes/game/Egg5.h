#pragma once

#include "game/ShapedEgg.h"

// Egg type 5: two parts with a zigzag seam.
class Egg5 : public ShapedEgg {
public:
    Egg5();
    int getEggCase() override { return eggCase; }
    using ShapedEgg::setColorByPart;

    static int eggCase;

protected:
    engine::Sprite* makePart(const std::string& file) override;
};
