/*
 * Describes a two-part egg with fixed part positions as an EggShape constant for ShapedEgg, and
 * resets one member before the inherited fill step.
 */
#include "game/Egg9.h"

namespace {

// The small positions are the big ones times 0.32, raised by 4.32: 43 * 0.32 + 4.32 = 18.08 for
// part 0. Neither w nor h is used.
engine::Vec2 place(int index, [[maybe_unused]] float w, [[maybe_unused]] float h, bool small) {
    if (small) {
        switch (index) {
            case 0: return {-3.2f, 18.08f};
            case 1: return {3.2f, -14.24f};
            default: return {};
        }
    }
    switch (index) {
        case 0: return {-10.f, 43.f};
        case 1: return {10.f, -58.f};
        default: return {};
    }
}

EggShape makeShape() {
    EggShape s;
    s.type = 9;
    s.parts = 2;
    s.images[0] = "egg9/09-vejce-01.png";
    s.images[1] = "egg9/09-vejce-02.png";
    s.z[0] = 2;
    s.z[1] = 3;
    s.polygonTest = true;
    s.polygons[0] = {{-126.f, -153.f}, {126.f, 29.f}, {126.5f, 153.f}, {-126.5f, 153.f}};
    s.polygons[1] = {{-126.f, -50.f}, {-126.f, -131.f}, {126.f, -131.f}, {126.f, 131.f}};
    s.focus[0] = {30.f, -100.f};
    s.focus[1] = {-30.f, 100.f};
    s.fadeCarrier = 1;
    s.place = place;
    return s;
}

const EggShape kShape = makeShape();

} // namespace

int Egg9::eggCase = 9;

Egg9::Egg9() : ShapedEgg(kShape) {}

// The pointer is cleared before the base call, so the base starts with no sprite recorded from an
// earlier fill. Its result is returned unchanged.
bool Egg9::fillOut() {
    fillSprite = nullptr;
    return ShapedEgg::fillOut();
}
