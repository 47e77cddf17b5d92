/*
 * Sets up the egg split into a left and a right half for ShapedEgg.
 */
#include "game/Egg3.h"

namespace {

engine::Vec2 place(int index, [[maybe_unused]] float w, [[maybe_unused]] float h, bool small) {
    if (small) {
        switch (index) {
            case 0: return {(-w / 2.f + 1.f) * 0.32f, 3.6f};
            case 1: return {(w / 2.f - 1.f) * 0.32f, 3.6f};
            default: return {};
        }
    }
    // The halves mirror each other in x: w = 200 gives -99 and 99, or -31.68 and 31.68 when small.
    switch (index) {
        case 0: return {-w / 2.f + 1.f, 5.f};
        case 1: return {w / 2.f - 1.f, 5.f};
        default: return {};
    }
}

EggShape makeShape() {
    EggShape s;
    s.type = 3;
    s.parts = 2;
    s.images[0] = "egg3/03-vejce-01.png";
    s.images[1] = "egg3/03-vejce-02.png";
    s.z[0] = 2;
    s.z[1] = 3;
    s.focus[0] = {-60.f, 0.f};
    s.focus[1] = {60.f, 0.f};
    s.fadeCarrier = 1;
    s.place = place;
    return s;
}

const EggShape kShape = makeShape();

} // namespace

int Egg3::eggCase = 3;

Egg3::Egg3() : ShapedEgg(kShape) {}
