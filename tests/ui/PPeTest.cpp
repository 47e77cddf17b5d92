/*
 * Steps points, joins and a world by hand and checks the resulting positions. Velocity is not set
 * anywhere: it comes from the distance between a point's current and previous position, so the
 * tests create motion by moving x after at() has made both equal.
 */
#include "ui/PPe.h"

#include <gtest/gtest.h>

namespace {

PPe::Point at(float x, float y, float mass = 1.f) {
    PPe::Point p;
    p.x = p.previousX = x;
    p.y = p.previousY = y;
    p.mass = mass;
    p.maxSpeedX = p.maxSpeedY = 100.f;
    return p;
}

TEST(PPe, PinnedPointKeepsItsPlaceButTracksVelocity) {
    PPe::Point p = at(5, 5, -1.f);
    p.x = 7;
    // The moved distance 7 - 5 is recorded as velocity 2, but the negative mass keeps it from
    // being added; a free point would go on to 9.
    p.update(0);
    EXPECT_FLOAT_EQ(p.velocityX, 2.f);
    EXPECT_FLOAT_EQ(p.previousX, 7.f);
    EXPECT_FLOAT_EQ(p.x, 7.f);
    PPe::Point q = at(0, 0);
    q.x = 3;
    q.drag = 2.f;  // k = 3
    q.maxSpeedX = 0.5f;
    q.update(0);
    EXPECT_FLOAT_EQ(q.velocityX, 0.5f);
    EXPECT_FLOAT_EQ(q.x, 3.5f);
}

TEST(PPe, JoinLimits) {
    // A negative limit is switched off. Breaking wins over plastic stretching and marks the join
    // with a rest length of -1; plastic stretching alone adopts the current length, 15.
    struct Case {
        float plastic, brk;
        float restAfter;
    };
    // Stretch is 5 (length 15, rest 10).
    for (const Case c : {Case{1.f, 2.f, -1.f}, Case{-1.f, -1.f, 10.f}, Case{1.f, -1.f, 15.f}, Case{-1.f, 4.f, -1.f}}) {
        PPe::Point a = at(15, 0), b = at(0, 0);
        PPe::Join j;
        j.a = &a;
        j.b = &b;
        j.restLength = 10.f;
        j.plasticLimit = c.plastic;
        j.breakLimit = c.brk;
        j.update(0);
        EXPECT_FLOAT_EQ(j.restLength, c.restAfter);
        EXPECT_FLOAT_EQ(j.stretch, 5.f);
    }
    PPe::Point a = at(15, 0), b = at(0, 0);
    PPe::Join j{&a, &b, 1.f, 10.f};
    j.update(0);
    EXPECT_FLOAT_EQ(a.x, 12.5f);  // equal masses share the correction
    EXPECT_FLOAT_EQ(b.x, 2.5f);
}

TEST(PPe, StoppedWorldRestartsAtRest) {
    PPe::Point p = at(0, 0);
    p.x = 4;
    PPe::World w;
    w.points = {&p};
    w.maxX = 10.f;
    w.running = 1;
    w.update(0);
    EXPECT_FLOAT_EQ(p.x, 8.f);
    // Without the stop, the leftover velocity of 4 would carry the point from 8 to 12, and the
    // bound would put it at 10.
    w.stop();
    w.running = 1;
    w.update(0);
    EXPECT_FLOAT_EQ(p.x, 8.f);
    p.x = 12.f;
    w.update(0);
    EXPECT_FLOAT_EQ(p.x, 10.f);  // bound: clamped, motion stopped
    EXPECT_FLOAT_EQ(p.previousX, 10.f);
}

} // namespace
