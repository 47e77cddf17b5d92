/*
 * Describes a three-part egg, stacked along y, as one EggShape constant and passes it to the
 * ShapedEgg constructor. makeShape fills the constant during static initialisation and stores
 * place in it, so positions can be worked out per part.
 */
#include "game/Egg6.h"

namespace {

// Only h matters here. With h = 100, part 0 sits at y = 50 + 45 = 95 on the big egg and at (50 +
// 46) * 0.32 + 2 = 32.72 on the small one.
engine::Vec2 place(int index, [[maybe_unused]] float w, [[maybe_unused]] float h, bool small) {
    if (small) {
        switch (index) {
            case 0: return {0.f, (h / 2.f + 46.f) * 0.32f + 2.f};
            case 1: return {-0.32f, 2.f};
            case 2: return {-0.64f, (-h / 2.f - 47.f) * 0.32f + 2.f};
            default: return {};
        }
    }
    switch (index) {
        case 0: return {0.f, h / 2.f + 45.f};
        case 1: return {-0.5f, -1.25f};
        case 2: return {-1.f, -h / 2.f - 47.5f};
        default: return {};
    }
}

EggShape makeShape() {
    EggShape s;
    s.type = 6;
    // Must agree with the entries filled below, indices 0 to 2, and with EggChecker, which
    // compares three colours for type 6.
    s.parts = 3;
    s.images[0] = "egg6/06-vejce-01.png";
    s.images[1] = "egg6/06-vejce-02.png";
    s.images[2] = "egg6/06-vejce-03.png";
    s.z[0] = 2;
    s.z[1] = 3;
    s.z[2] = 4;
    s.polygonTest = true;
    s.polygons[0] = {{-107.f, 76.f}, {-107.f, -19.f}, {-75.f, -67.f}, {-39.f, -13.f}, {4.f, -76.f},
                      {41.f, -14.f}, {82.f, -73.f}, {107.f, -26.f}, {109.f, 76.f}};
    s.polygons[1] = {{-36.5f, 110.f}, {-74.5f, 54.f}, {-108.5f, 107.f}, {-131.5f, 27.f}, {-133.5f, -52.f},
                      {-93.5f, -109.f}, {-47.5f, -50.f}, {3.5f, -112.f}, {50.5f, -53.f}, {100.5f, -109.f},
                      {129.5f, -65.f}, {136.5f, -19.f}, {128.5f, 37.f}, {106.5f, 94.f}, {81.5f, 47.f},
                      {42.5f, 108.f}, {4.5f, 47.f}, {-36.5f, 109.f}};
    s.polygons[2] = {{-47.f, 70.f}, {-90.f, 11.f}, {-132.f, 65.f}, {-132.f, -70.f}, {132.f, -70.f},
                      {132.f, 57.f}, {99.f, 9.f}, {51.f, 66.f}, {5.f, 7.f}};
    s.focus[0] = {0.f, -140.f};
    s.focus[1] = {0.f, 0.f};
    s.focus[2] = {0.f, 140.f};
    s.fadeCarrier = 2;
    s.place = place;
    return s;
}

const EggShape kShape = makeShape();

} // namespace

int Egg6::eggCase = 6;

Egg6::Egg6() : ShapedEgg(kShape) {}
