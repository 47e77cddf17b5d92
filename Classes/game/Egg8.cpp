/*
 * Describes a three-part egg, laid out left, middle and right, as one EggShape constant for the
 * ShapedEgg constructor. The constant is built once at static initialisation and serves each Egg8,
 * big or small; the size is chosen only when place is called.
 */
#include "game/Egg8.h"

namespace {

// The middle part stays at x = 0 and the outer ones are offset by nearly their full width, not
// half. With w = 100 the big egg has them at x = -85 and 81.25, the small one at -27.2 and 26.24.
engine::Vec2 place(int index, [[maybe_unused]] float w, [[maybe_unused]] float h, bool small) {
    if (small) {
        switch (index) {
            case 0: return {(15.f - w) * 0.32f, 4.f};
            case 1: return {0.f, 5.f};
            case 2: return {(w - 18.f) * 0.32f, 3.f};
            default: return {};
        }
    }
    switch (index) {
        case 0: return {15.f - w, 0.f};
        case 1: return {0.f, 5.f};
        case 2: return {w - 18.75f, -1.f};
        default: return {};
    }
}

EggShape makeShape() {
    EggShape s;
    s.type = 8;
    s.parts = 3;
    s.images[0] = "egg8/08-vejce-01.png";
    s.images[1] = "egg8/08-vejce-02.png";
    s.images[2] = "egg8/08-vejce-03.png";
    s.z[0] = 2;
    s.z[1] = 3;
    s.z[2] = 4;
    s.polygonTest = true;
    s.polygons[0] = {{-27.f, 103.f}, {-50.f, -5.f}, {-46.f, -84.f}, {2.f, -157.f}, {46.f, -118.f},
                      {7.f, -79.f}, {45.f, -40.f}, {5.f, -1.f}, {45.f, 41.f}, {5.f, 82.f},
                      {49.f, 121.f}, {9.f, 157.f}};
    s.polygons[1] = {{-52.5f, 170.f}, {-73.5f, 143.f}, {-37.5f, 111.f}, {-83.5f, 68.f}, {-37.5f, 31.f},
                      {-82.5f, -13.f}, {-40.5f, -51.f}, {-80.5f, -90.f}, {-38.5f, -127.f}, {-81.5f, -167.f},
                      {-34.5f, -194.f}, {28.5f, -197.f}, {83.5f, -167.f}, {39.5f, -127.f}, {80.5f, -90.f},
                      {38.5f, -53.f}, {81.5f, -10.f}, {35.5f, 28.f}, {78.5f, 70.f}, {32.5f, 112.f},
                      {71.5f, 145.f}, {39.5f, 172.f}, {-2.5f, 191.f}};
    s.polygons[2] = {{-15.5f, 155.5f}, {-51.5f, 120.5f}, {-6.5f, 80.5f}, {-49.5f, 39.5f}, {-2.5f, -1.5f},
                      {-47.5f, -42.5f}, {-4.5f, -80.5f}, {-45.5f, -115.5f}, {-1.5f, -157.5f}, {38.5f, -106.5f},
                      {51.5f, -11.5f}, {31.5f, 81.5f}, {-14.5f, 155.5f}};
    s.focus[0] = {-100.f, 0.f};
    s.focus[1] = {0.f, 0.f};
    s.focus[2] = {100.f, 0.f};
    s.fadeCarrier = 2;
    s.place = place;
    return s;
}

// Built at run time, before this file's code is used from main. A static object in another source
// file must not create an Egg8 in its own initialiser, since the order between files is not fixed.
const EggShape kShape = makeShape();

} // namespace

int Egg8::eggCase = 8;

Egg8::Egg8() : ShapedEgg(kShape) {}
