/*
 * Sets up the egg of three upright stripes for ShapedEgg and adds a starting position for the
 * third one.
 */
#include "game/Egg4.h"

#include "engine/Sprite.h"

namespace {

engine::Vec2 place(int index, [[maybe_unused]] float w, [[maybe_unused]] float h, bool small) {
    if (small) {
        switch (index) {
            case 0: return {(-w - 33.f) * 0.32f - 1.f, 1.4f};
            case 1: return {-1.f, 5.f};
            case 2: return {(w + 32.f) * 0.32f, 0.4f};
            default: return {};
        }
    }
    // The side stripes stand a whole w from the middle: w = 100 gives x -133 and 132, or -43.56
    // and 42.24 when small.
    switch (index) {
        case 0: return {-w - 33.f, -5.f};
        case 1: return {-1.f, 5.f};
        case 2: return {w + 32.f, -5.f};
        default: return {};
    }
}

EggShape makeShape() {
    EggShape s;
    s.type = 4;
    s.parts = 3;
    s.images[0] = "egg4/04-vejce-01.png";
    s.images[1] = "egg4/04-vejce-02.png";
    s.images[2] = "egg4/04-vejce-03.png";
    s.z[0] = 2;
    s.z[1] = 3;
    s.z[2] = 4;
    s.focus[0] = {-90.f, 0.f};
    s.focus[1] = {0.f, 0.f};
    s.focus[2] = {90.f, 0.f};
    s.fadeCarrier = 2;
    s.place = place;
    return s;
}

const EggShape kShape = makeShape();

} // namespace

int Egg4::eggCase = 4;

Egg4::Egg4() : ShapedEgg(kShape) {}

// The base class has to run last, since it sets the final places. Parts count from 1 here, so 3 is
// images[2].
void Egg4::placeParts() {
    // Part 3 starts at (0, 35) before it takes its place.
    if (engine::Sprite* third = getPartSprite(3)) third->setPosition(0.f, 35.f);
    ShapedEgg::placeParts();
}
