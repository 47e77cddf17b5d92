/*
 * Steps points by the distance they covered since the last step, then lets joins correct their
 * positions. Velocity is derived from x and previousX, so forces and corrections applied after
 * Point::update turn into motion in the next step. The time step is passed along but does not
 * enter the arithmetic.
 */
#include "ui/PPe.h"

#include <algorithm>
#include <cmath>

namespace PPe {

void Point::update(float) {
    // Drag shortens the step: with drag 1 and mass 1, k is 2, and a move from 6 to 10 gives
    // velocity 2.
    const double k = static_cast<double>(drag) / mass + 1.0;
    velocityX = static_cast<float>((x - previousX) / k);
    velocityY = static_cast<float>((y - previousY) / k);
    previousX = x;
    previousY = y;
    if (std::fabs(velocityX) < 0.001f) velocityX = 0.f;
    if (std::fabs(velocityY) < 0.001f) velocityY = 0.f;
    velocityX = std::max(-maxSpeedX, std::min(velocityX, maxSpeedX));
    velocityY = std::max(-maxSpeedY, std::min(velocityY, maxSpeedY));
    if (!pinned()) {
        x += velocityX;
        y += velocityY;
    }
}

void Join::update(float) {
    if (restLength == -1.f) return;
    const float dx = a->x - b->x, dy = a->y - b->y;
    const float length = std::sqrt(dx * dx + dy * dy);
    angle = std::atan2(dy, dx);
    stretch = length - restLength / lengthScale;
    float correction = stretch;
    // Past this limit the present length becomes the new rest length. The break test below still
    // uses the stretch measured before that.
    if (plasticLimit != -1.f && std::fabs(stretch) > plasticLimit) {
        restLength = length;
        correction = length - length / lengthScale;
    }
    if (breakLimit != -1.f && std::fabs(stretch) > breakLimit) {
        restLength = -1.f;
        return;
    }
    const float c = correction / stiffness;
    float shareA = 0.f, shareB = 0.f;
    const bool pa = a->pinned(), pb = b->pinned();
    if (pa && pb) {
        return;
    } else if (a->yield && b->yield) {
        return;
    } else if (a->yield) {
        shareA = c;  // a yielding point takes the whole correction; pinned, it stays
    } else if (pa || b->yield) {
        shareB = c;
    } else if (pb) {
        shareA = c;
    } else {
        // The lighter point moves more: with c = 4 and masses 1 and 3, a moves 3 and b moves 1.
        const float t = c / (a->mass + b->mass);
        shareA = t * b->mass;
        shareB = t * a->mass;
    }
    const float cx = std::cos(angle), sy = std::sin(angle);
    if (!pa) {
        a->x -= shareA * cx;
        a->y -= shareA * sy;
    }
    if (!pb) {
        b->x += shareB * cx;
        b->y += shareB * sy;
    }
}

void World::update(float dt) {
    if (!running) return;
    const float fx = std::cos(forceAngle), fy = std::sin(forceAngle);
    for (Point* p : points) {
        p->update(dt);
        if (!p->pinned()) {
            p->x += forceStrength * fx * p->mass / 100.f;
            p->y += forceStrength * fy * p->mass / 100.f;
        }
        // Setting the previous position as well removes the velocity along that axis.
        if (maxX != -1.f && p->x > maxX) p->x = p->previousX = maxX;
        if (minX != -1.f && p->x < minX) p->x = p->previousX = minX;
        if (maxY != -1.f && p->y > maxY) p->y = p->previousY = maxY;
        if (minY != -1.f && p->y < minY) p->y = p->previousY = minY;
    }
    for (Join* j : joins) {
        j->update(dt);
        // With relax on, three joins make 3 + 9 = 12 updates per step.
        if (relax)
            for (Join* all : joins) all->update(dt);
    }
}

void World::stop() {
    running = 0;
    for (Point* p : points) {
        p->previousX = p->x;
        p->previousY = p->y;
    }
}

} // namespace PPe
