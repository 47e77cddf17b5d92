#include "platform/LocalyticsUpdater.h"
#include "platform/ZLocalytics.h"

#include "engine/Director.h"
#include "engine/Scheduler.h"

#include "support/Jvm.h"

#include <gtest/gtest.h>

namespace {

class TimedEvent : public support::JavaTest {
protected:
    void SetUp() override {
        support::JavaTest::SetUp();
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->startAnimation();
        zl::ZLocalytics::runTimeEvent();
    }
    void TearDown() override {
        LocalyticsUpdater::shared()->_endTimeEvent();
        engine::Director::getInstance()->stopAnimation();
        engine::Director::getInstance()->reset();
        support::JavaTest::TearDown();
    }

    static void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(dt);
    }
    static int ticks() { return LocalyticsUpdater::shared()->_resTime(); }
};

TEST_F(TimedEvent, TicksOnlyAfterMoreThanTenSeconds) {
    // 1/64 s adds up exactly, so the strict comparison shows.
    frames(640, 1.f / 64);
    EXPECT_EQ(ticks(), 0);
    frames(1, 1.f / 64);
    EXPECT_EQ(ticks(), 1);
    // The sum restarted from 0 at the tick.
    frames(640, 1.f / 64);
    EXPECT_EQ(ticks(), 1);
    frames(1, 1.f / 64);
    EXPECT_EQ(ticks(), 2);
}

TEST_F(TimedEvent, SixtyFramesASecondTickAboutEveryTenSeconds) {
    frames(599, 1.f / 60);
    EXPECT_EQ(ticks(), 0);
    frames(60 * 60 - 599, 1.f / 60);
    EXPECT_EQ(ticks(), 6);
}

TEST_F(TimedEvent, OneLongFrameCountsOnce) {
    frames(1, 25.f);
    EXPECT_EQ(ticks(), 1);
    frames(1, 0.5f);
    EXPECT_EQ(ticks(), 1);
}

TEST_F(TimedEvent, StartingAgainClearsTheCountAndKeepsOneUpdate) {
    frames(3, 10.5f);
    EXPECT_EQ(ticks(), 3);
    zl::ZLocalytics::runTimeEvent();
    EXPECT_EQ(ticks(), 0);
    frames(2, 6.f);
    EXPECT_EQ(ticks(), 1);  // one update only: 6 + 6 once, not twice
}

TEST_F(TimedEvent, EndingStopsCountingAndReportsTheTicks) {
    frames(2, 11.f);
    EXPECT_EQ(zl::ZLocalytics::endTimeEvent(), "2");
    frames(5, 11.f);
    EXPECT_EQ(ticks(), 2);
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isUpdateScheduled(LocalyticsUpdater::shared()));
    EXPECT_TRUE(support::journal().empty());
}

TEST_F(TimedEvent, NonendSendsTheTicksOnlyWhenThereAreAny) {
    zl::ZLocalytics::NonendTimeEvent("Level select", "time");
    EXPECT_TRUE(support::journal().empty());

    zl::ZLocalytics::runTimeEvent();
    frames(3, 10.5f);
    zl::ZLocalytics::NonendTimeEvent("Level select", "time");
    EXPECT_EQ(support::journal(), std::vector<std::string>{"DiduduzeriDuriru.tagEvent(Level select, time, 3)"});
}

} // namespace
