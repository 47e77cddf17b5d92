/*
 * Supplies ShapedEgg with the pictures, layers, outlines and offsets of the egg whose three parts
 * fan out.
 */
#include "game/Egg11.h"

namespace {

engine::Vec2 place(int index, [[maybe_unused]] float w, [[maybe_unused]] float h, bool small) {
    // The small values are tuned separately and are not an exact scaling: x 12 at full size
    // answers to 3.2, not 3.84. With h = 200 the first part's y is 91 at full size and 31.4 when
    // small. The middle part ignores h in both sizes.
    if (small) {
        switch (index) {
            case 0: return {3.2f, (h / 2.f - 5.f) * 0.32f + 1.f};
            case 1: return {0.f, -2.84f};
            case 2: return {4.8f, (-h / 2.f - 4.f) * 0.32f + 1.f};
            default: return {};
        }
    }
    switch (index) {
        case 0: return {12.f, h / 2.f - 9.f};
        case 1: return {2.f, -15.f};
        case 2: return {14.f, -h / 2.f - 8.f};
        default: return {};
    }
}

EggShape makeShape() {
    EggShape s;
    s.type = 11;
    s.parts = 3;
    s.images[0] = "egg11/11-vejce-01.png";
    s.images[1] = "egg11/11-vejce-02.png";
    s.images[2] = "egg11/11-vejce-03.png";
    s.z[0] = 2;
    s.z[1] = 3;
    s.z[2] = 4;
    s.polygonTest = true;
    // Outline k belongs to image k and offset k, so the three lists must keep the same order.
    s.polygons[0] = {{-47.f, 96.5f}, {-93.f, 55.5f}, {-125.f, -0.5f}, {124.f, -103.5f}, {106.f, -24.5f},
                      {55.f, 68.5f}, {-2.f, 102.5f}};
    s.polygons[1] = {{-110.5f, 110.f}, {-135.5f, 36.f}, {-134.5f, -46.f}, {-107.5f, -112.f}, {134.5f, 7.f},
                      {-109.5f, 110.f}};
    s.polygons[2] = {{-121.5f, -25.5f}, {-75.5f, -76.5f}, {6.5f, -89.5f}, {77.5f, -54.5f}, {115.5f, 11.5f},
                      {120.5f, 91.5f}};
    s.focus[0] = {30.f, -100.f};
    s.focus[1] = {-50.f, 0.f};
    s.focus[2] = {30.f, 100.f};
    s.fadeCarrier = 2;
    s.place = place;
    return s;
}

const EggShape kShape = makeShape();

} // namespace

int Egg11::eggCase = 11;

Egg11::Egg11() : ShapedEgg(kShape) {}
