/*
 * Describes the two-part egg as a table of images, layers, focus points and offsets, which the
 * constructor hands to ShapedEgg.
 */
#include "game/Egg1.h"

namespace {

engine::Vec2 place(int index, [[maybe_unused]] float w, [[maybe_unused]] float h, bool small) {
    if (small) {
        switch (index) {
            case 0: return {0.f, 0.32f * h / 2.f - 2.f};
            case 1: return {0.f, -0.32f * h / 2.f + 4.f};
            default: return {};
        }
    }
    // With h = 200 the parts sit at y 83 and -93; the small egg uses 30 and -28.
    switch (index) {
        case 0: return {0.f, h / 2.f - 17.f};
        case 1: return {0.f, -h / 2.f + 7.f};
        default: return {};
    }
}

EggShape makeShape() {
    EggShape s;
    s.type = 1;
    s.parts = 2;
    s.images[0] = "egg1/01-vejce-01.png";
    s.images[1] = "egg1/01-vejce-02.png";
    s.z[0] = 1;
    s.z[1] = 1;
    s.focus[0] = {0.f, -100.f};
    s.focus[1] = {0.f, 100.f};
    s.fadeCarrier = 0;
    s.place = place;
    return s;
}

// Built during static initialisation, so no Egg1 may be created before that.
const EggShape kShape = makeShape();

} // namespace

int Egg1::eggCase = 1;

Egg1::Egg1() : ShapedEgg(kShape) {}
