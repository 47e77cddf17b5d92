/*
 * Describes a two-part egg, split left and right, as one EggShape constant that the constructor
 * hands to ShapedEgg. The table carries the images, outlines and focus points together with the
 * place function that positions each part.
 */
#include "game/Egg7.h"

namespace {

// Only w matters here, and the two parts mirror each other in x. With w = 200 they sit at x = -65
// and 65 on the big egg, and at -20.8 and 20.8 on the small one.
engine::Vec2 place(int index, [[maybe_unused]] float w, [[maybe_unused]] float h, bool small) {
    if (small) {
        switch (index) {
            case 0: return {(-w / 2.f + 35.f) * 0.32f, 5.f};
            case 1: return {(w / 2.f - 35.f) * 0.32f, 3.f};
            default: return {};
        }
    }
    switch (index) {
        case 0: return {-w / 2.f + 35.f, 5.f};
        case 1: return {w / 2.f - 35.f, 1.f};
        default: return {};
    }
}

EggShape makeShape() {
    EggShape s;
    s.type = 7;
    // EggChecker compares two colours for type 7, so this count and the two filled entries of each
    // array have to change together with it.
    s.parts = 2;
    s.images[0] = "egg7/07-vejce-01.png";
    s.images[1] = "egg7/07-vejce-02.png";
    s.z[0] = 2;
    s.z[1] = 3;
    s.polygonTest = true;
    s.polygons[0] = {{-3.f, 170.f}, {-51.f, 111.f}, {-77.f, 39.f}, {-86.f, -39.f}, {-70.f, -107.f},
                      {-38.f, -157.f}, {6.f, -187.f}, {62.f, -193.f}, {17.f, -163.f}, {81.f, -122.f},
                      {23.f, -86.f}, {80.f, -47.f}, {18.f, -7.f}, {82.f, 34.f}, {22.f, 74.f},
                      {83.f, 116.f}, {26.f, 152.f}, {74.f, 184.f}, {49.f, 190.f}};
    s.polygons[1] = {{-26.5f, 188.f}, {-74.5f, 156.f}, {-20.5f, 121.f}, {-80.5f, 77.f}, {-21.5f, 39.f},
                      {-81.5f, -5.f}, {-23.5f, -44.f}, {-77.5f, -82.f}, {-20.5f, -119.f}, {-82.5f, -160.f},
                      {-37.5f, -190.f}, {6.5f, -177.f}, {52.5f, -139.f}, {74.5f, -97.f}, {84.5f, -42.f},
                      {79.5f, 29.f}, {50.5f, 107.f}, {15.5f, 157.f}, {-25.5f, 188.f}};
    s.focus[0] = {-80.f, 0.f};
    s.focus[1] = {80.f, 0.f};
    s.fadeCarrier = 1;
    s.place = place;
    return s;
}

const EggShape kShape = makeShape();

} // namespace

int Egg7::eggCase = 7;

Egg7::Egg7() : ShapedEgg(kShape) {}
