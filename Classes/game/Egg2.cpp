/*
 * Sets up the egg of three stacked bands for ShapedEgg, with no outlines and all bands on one
 * layer.
 */
#include "game/Egg2.h"

namespace {

engine::Vec2 place(int index, [[maybe_unused]] float w, [[maybe_unused]] float h, bool small) {
    if (small) {
        switch (index) {
            case 0: return {-0.64f, (h + 32.f) * 0.32f + 3.f};
            case 1: return {0.f, 3.f};
            case 2: return {0.f, (-h - 13.f) * 0.32f + 1.f};
            default: return {};
        }
    }
    // The outer bands are offset by the whole of h, not half. With h = 100 they sit at y 133 and
    // -113, or 45.24 and -35.16 when small.
    switch (index) {
        case 0: return {-2.f, h + 33.f};
        case 1: return {0.f, 4.f};
        case 2: return {0.f, -h - 13.f};
        default: return {};
    }
}

EggShape makeShape() {
    EggShape s;
    s.type = 2;
    s.parts = 3;
    s.images[0] = "egg2/02-vejce-01.png";
    s.images[1] = "egg2/02-vejce-02.png";
    s.images[2] = "egg2/02-vejce-03.png";
    s.z[0] = 1;
    s.z[1] = 1;
    s.z[2] = 1;
    s.focus[0] = {0.f, -140.f};
    s.focus[1] = {0.f, 0.f};
    s.focus[2] = {0.f, 140.f};
    s.fadeCarrier = 2;
    s.place = place;
    return s;
}

const EggShape kShape = makeShape();

} // namespace

int Egg2::eggCase = 2;

Egg2::Egg2() : ShapedEgg(kShape) {}
