/*
 * Describes the egg with three slanted parts and hands the table to ShapedEgg; the hit outlines
 * come with it because the parts' bounding boxes overlap along the seams.
 */
#include "game/Egg10.h"

namespace {

engine::Vec2 place(int index, [[maybe_unused]] float w, [[maybe_unused]] float h, bool small) {
    // Small offsets are mostly the full ones times 0.32 plus a nudge: x -28 becomes -8.96. With h
    // = 200 the first part's y is 83 at full size and 28.6 when small.
    if (small) {
        switch (index) {
            case 0: return {-8.96f, (h / 2.f - 20.f) * 0.32f + 3.f};
            case 1: return {0.f, -0.56f};
            case 2: return {8.96f, (-h / 2.f + 7.f) * 0.32f + 3.f};
            default: return {};
        }
    }
    switch (index) {
        case 0: return {-28.f, h / 2.f - 17.f};
        case 1: return {0.f, -5.f};
        case 2: return {28.f, -h / 2.f + 10.f};
        default: return {};
    }
}

EggShape makeShape() {
    EggShape s;
    s.type = 10;
    s.parts = 3;
    s.images[0] = "egg10/10-vejce-01.png";
    s.images[1] = "egg10/10-vejce-02.png";
    s.images[2] = "egg10/10-vejce-03.png";
    s.z[0] = 2;
    s.z[1] = 3;
    s.z[2] = 4;
    s.polygonTest = true;
    // The points of each outline spread around zero, although place puts the three parts at
    // different heights.
    s.polygons[0] = {{12.5f, 108.5f}, {-42.5f, 74.5f}, {-90.5f, -9.5f}, {-106.5f, -112.5f}, {105.5f, 49.5f},
                      {70.5f, 95.5f}};
    s.polygons[1] = {{78.5f, 149.5f}, {-137.5f, -16.5f}, {-119.5f, -97.5f}, {-77.5f, -151.5f}, {135.5f, 12.5f},
                      {111.5f, 95.5f}, {80.5f, 145.5f}};
    s.polygons[2] = {{-106.5f, -71.5f}, {-50.5f, -101.5f}, {19.5f, -92.5f}, {72.5f, -57.5f}, {101.5f, 6.5f},
                      {109.5f, 98.5f}};
    s.focus[0] = {30.f, -100.f};
    s.focus[1] = {0.f, 0.f};
    s.focus[2] = {-30.f, 100.f};
    s.fadeCarrier = 2;
    s.place = place;
    return s;
}

const EggShape kShape = makeShape();

} // namespace

int Egg10::eggCase = 10;

Egg10::Egg10() : ShapedEgg(kShape) {}
