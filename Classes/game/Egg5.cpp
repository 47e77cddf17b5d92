/*
 * Sets up the egg whose two parts meet in a zigzag and has its parts built as SpotSprite objects.
 */
#include "game/Egg5.h"

#include "game/SpotSprite.h"

namespace {

engine::Vec2 place(int index, [[maybe_unused]] float w, [[maybe_unused]] float h, bool small) {
    // With h = 200 the upper part's y is 56 at full size and 20.6 when small; the lower part's
    // does not depend on h.
    if (small) {
        switch (index) {
            case 0: return {0.f, (h / 2.f - 45.f) * 0.32f + 3.f};
            case 1: return {0.f, -21.32f};
            default: return {};
        }
    }
    switch (index) {
        case 0: return {0.5f, h / 2.f - 44.f};
        case 1: return {0.f, -75.f};
        default: return {};
    }
}

EggShape makeShape() {
    EggShape s;
    s.type = 5;
    s.parts = 2;
    s.images[0] = "egg5/05-vejce-01.png";
    s.images[1] = "egg5/05-vejce-02.png";
    s.z[0] = 2;
    s.z[1] = 3;
    s.polygonTest = true;
    // The teeth interlock: this outline's lower tips at x -102, 3 and 112 match the notches of the
    // next one at -103.5, 3.5 and 110.5. Change both together.
    s.polygons[0] = {{-134.f, 120.f}, {-134.f, -68.f}, {-102.f, -111.f}, {-53.f, -41.f}, {3.f, -120.f},
                      {58.f, -45.f}, {112.f, -114.f}, {134.f, -77.f}, {134.f, 120.f}};
    s.polygons[1] = {{-103.5f, 40.5f}, {-131.5f, 81.5f}, {-131.5f, -111.5f}, {134.5f, -111.5f}, {135.5f, 75.5f},
                      {110.5f, 35.5f}, {58.5f, 105.5f}, {3.5f, 31.5f}, {-51.5f, 110.5f}};
    s.focus[0] = {0.f, -100.f};
    s.focus[1] = {0.f, 100.f};
    s.fadeCarrier = 1;
    s.place = place;
    return s;
}

const EggShape kShape = makeShape();

} // namespace

int Egg5::eggCase = 5;

Egg5::Egg5() : ShapedEgg(kShape) {}

engine::Sprite* Egg5::makePart(const std::string& file) {
    return SpotSprite::create(file);
}
