#pragma once

#include <cstdint>
#include <vector>

// Position-based points and springs.  The user fills the structures; the
// code only steps them.  Preconditions, not checked: every point's mass is
// non-zero and drag / mass != -1; a live join's length scale and stiffness
// are non-zero.
namespace PPe {

struct Point {
    float x = 0.f, previousX = 0.f, y = 0.f, previousY = 0.f;
    float mass = 1.f;  // -1: pinned
    float drag = 0.f;
    float velocityX = 0.f, velocityY = 0.f;
    float maxSpeedX = 0.f, maxSpeedY = 0.f;
    std::uint8_t yield = 0;

    [[nodiscard]] bool pinned() const { return mass == -1.f; }
    void update(float dt);
};

struct Join {
    Point* a = nullptr;
    Point* b = nullptr;
    float stiffness = 1.f;
    float restLength = 0.f;  // -1: broken
    float lengthScale = 1.f;
    float stretch = 0.f;
    float plasticLimit = -1.f;
    float breakLimit = -1.f;
    float angle = 0.f;

    void update(float dt);
};

struct World {
    std::vector<Point*> points;
    std::vector<Join*> joins;
    float forceStrength = 0.f;
    float forceAngle = 0.f;
    float minX = -1.f, maxX = -1.f, minY = -1.f, maxY = -1.f;  // -1: no bound
    std::uint8_t relax = 0;
    std::uint8_t running = 0;

    void update(float dt);
    void stop();
};

} // namespace PPe
