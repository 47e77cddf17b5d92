/*
 * Checks when scheduled callbacks run, in what order, and how they stop, by calling
 * Scheduler::update with chosen time steps. Targets serve as keys for pausing and unscheduling, so
 * even the address of a local int will do. The last test goes through Node and the director
 * instead, where entering and leaving the scene decides whether updates run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

struct Target : Ref {
    explicit Target(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void update(float) { log->push_back(name); }
    std::vector<std::string>* log;
    std::string name;
};

} // namespace

TEST(Scheduler, OneUpdatePerTargetInPriorityThenSchedulingOrder) {
    std::vector<std::string> log;
    Target a(&log, "a"), b(&log, "b"), c(&log, "c");
    auto* s = new Scheduler();
    s->scheduleUpdate(&a, 0, false);
    s->scheduleUpdate(&b, -5, false);
    s->scheduleUpdate(&c, 0, false);
    s->scheduleUpdate(&a, 0, false);  // again: still one update
    s->update(0.1f);
    // Lower priorities run first, so "b" at -5 leads; "a" and "c" tie at 0 and keep the order of
    // scheduling.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
    s->release();
}

TEST(Scheduler, TimersFireAfterDelayThenEveryIntervalAndStopAfterRepeats) {
    auto* s = new Scheduler();
    int target = 0;
    std::vector<float> args;
    s->schedule([&](float dt) { args.push_back(dt); }, &target, 0.5f, 2, 0.25f, false, "t");
    // Steps of 0.125 are exact in binary, so the sums have no rounding error and the arguments can
    // be compared for equality.
    for (int i = 0; i < 20; ++i) s->update(0.125f);  // 2.5 s
    // At 0.25 (delay), then 0.75 and 1.25; repeat 2 means three calls in all.
    EXPECT_EQ(args, (std::vector<float>{0.25f, 0.5f, 0.5f}));
    EXPECT_FALSE(s->isScheduled("t", &target));

    int every = 0;
    s->schedule([&](float) { ++every; }, &target, 5.0f, false, "idle");
    for (int i = 0; i < 300; ++i) s->update(1.f / 60.f);  // 5 s minus rounding
    // 300 additions of 1/60 may end just short of 5 s. Two more steps make sure the timer is due,
    // yet stay far from a second firing at 10 s.
    for (int i = 0; i < 2; ++i) s->update(1.f / 60.f);
    EXPECT_EQ(every, 1);
    s->release();
}

TEST(Scheduler, UnscheduleFromInsideCallbacksAndDestructors) {
    auto* s = new Scheduler();
    struct SelfStopping : Ref {
        Scheduler* s;
        int calls = 0;
        void update(float) {
            ++calls;
            // Removes the entry that is being run at this moment, so the scheduler's walk over its
            // targets has to tolerate the change.
            s->unscheduleUpdate(this);
        }
    };
    struct Dying : Ref {
        Scheduler* s;
        // Cancels the target's updates as it dies. Without it the scheduler would go on to call
        // update on freed memory.
        ~Dying() override { s->unscheduleAllForTarget(this); }
        void update(float) {}
    };
    SelfStopping stop;
    stop.s = s;
    auto* dying = new Dying();
    dying->s = s;
    int later = 0;
    s->scheduleUpdate(&stop, 0, false);
    // Kills `dying` from an earlier update in the same tick.
    s->scheduleUpdate([&](float) { if (dying) { dying->release(); dying = nullptr; } }, &later, -1, false);
    s->scheduleUpdate(dying, 1, false);
    // The callback unschedules itself and then still uses its captures, so the function object
    // must live until the call returns. An increment of exactly one over two updates shows that it
    // ran once.
    s->scheduleOnce([&](float) { s->unschedule("once", &later); ++later; }, &later, 0.f, "once");
    s->update(0.1f);
    s->update(0.1f);
    EXPECT_EQ(stop.calls, 1);
    EXPECT_EQ(later, 1);
    s->release();
}

TEST(Scheduler, PausedTargetKeepsItsTimersForLater) {
    auto* s = new Scheduler();
    int target = 0, calls = 0;
    s->schedule([&](float) { ++calls; }, &target, 0.f, false, "frame");
    s->pauseTarget(&target);
    // An interval of 0 means one call per update, so without the pause this step would count and
    // calls would end at 2.
    s->update(0.1f);
    EXPECT_TRUE(s->isTargetPaused(&target));
    s->resumeTarget(&target);
    s->update(0.1f);
    EXPECT_EQ(calls, 1);
    s->release();
}

using NodeScheduling = EngineTest;

TEST_F(NodeScheduling, NodeUpdatesStartPausedUntilItEnters) {
    struct Counter : Node {
        int n = 0;
        void update(float) override { ++n; }
    };
    auto* c = new Counter();  // our reference keeps it across frames
    c->scheduleUpdate();
    frames(2);
    // Scheduled before the node is in any running scene, so the two frames deliver nothing.
    EXPECT_EQ(c->n, 0);
    director->runWithScene(Scene::create());
    frames(1);  // the scene enters after this frame's tick
    director->getRunningScene()->addChild(c);
    frames(3);
    EXPECT_EQ(c->n, 3);
    c->pause();
    frames(2);
    EXPECT_EQ(c->n, 3);
    // Resuming first makes sure that the next two frames stay silent because of the removal and
    // not because of the earlier pause.
    c->resume();
    c->removeFromParent();  // cleanup unschedules
    frames(2);
    EXPECT_EQ(c->n, 3);
    c->release();
}
