/*
 * Checks that the wall-clock date, the stopwatch and the timestamp timers read the engine clock,
 * both when a test moves it by hand and when it follows the system. The fixture returns the clock
 * to the system and empties the timer table after each test, because both are static and would
 * carry over into the next one.
 */
#include <sys/time.h>

#include <ctime>

#include <gtest/gtest.h>

#include "core/StopWatch.h"
#include "core/TimestampTimer.h"
#include "engine/Clock.h"

namespace {

double elapsedMs(const WallClockDate& from, const WallClockDate& to) {
    // The parts are subtracted separately, so a negative microsecond difference is made up by the
    // seconds term. From 0.25 s to 1.75 s past the same second gives 1 * 1000 + 500 = 1500.
    return static_cast<double>(to.seconds - from.seconds) * 1000.0 +
           static_cast<double>((to.microseconds - from.microseconds) / 1000);
}

class WallClock : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Clock::useSystem();
        zl::TimestampTimer::timers.clear();
    }
};

TEST_F(WallClock, FollowsTheEngineClock) {
    engine::Clock::setManual(1'700'000'000'250'000);
    const WallClockDate before;
    zl::StopWatch watch;
    watch.start();
    engine::Clock::advance(1.5);
    const WallClockDate after;
    EXPECT_EQ(before.seconds, 1'700'000'000);
    EXPECT_EQ(before.microseconds, 250'000);
    EXPECT_EQ(elapsedMs(before, after), 1500.0);
    EXPECT_EQ(after.milliseconds - before.milliseconds, 1500.0);
    EXPECT_EQ(watch.getTime(), 1500u);
}

TEST_F(WallClock, TimestampTimersCountWholeSecondsOfTheEngineClock) {
    engine::Clock::setManual(1'700'000'000'000'000);
    zl::TimestampTimer::setTimer("play");
    engine::Clock::advance(2.0);
    EXPECT_EQ(zl::TimestampTimer::getCurrentTimestamp(), 1'700'000'002);
    EXPECT_EQ(zl::TimestampTimer::getTimer("play", true), 2);

    engine::Clock::setManual(1'700'000'010'000'000);
    zl::TimestampTimer::setTimer("half");
    // Half a second later the timestamp is still the same whole second, so the difference is 0.
    // The next half reaches the following second and gives 1.
    engine::Clock::advance(0.5);
    EXPECT_EQ(zl::TimestampTimer::getTimer("half", false), 0);
    engine::Clock::advance(0.5);
    EXPECT_EQ(zl::TimestampTimer::getTimer("half", false), 1);
}

TEST_F(WallClock, OnTheSystemClockTheyAgreeWithTheSystem) {
    engine::Clock::useSystem();
    // Readings before and after bracket the values under test, so the check holds however long the
    // calls take.
    timeval lower{};
    gettimeofday(&lower, nullptr);
    const std::time_t lowerSecond = std::time(nullptr);
    const WallClockDate date;
    const int stamp = zl::TimestampTimer::getCurrentTimestamp();
    timeval upper{};
    gettimeofday(&upper, nullptr);
    const std::time_t upperSecond = std::time(nullptr);

    const auto ms = [](long s, long us) { return static_cast<double>(s) * 1000.0 + static_cast<double>(us / 1000); };
    EXPECT_GE(date.milliseconds, ms(lower.tv_sec, lower.tv_usec));
    EXPECT_LE(date.milliseconds, ms(upper.tv_sec, upper.tv_usec));
    EXPECT_GE(stamp, lowerSecond);
    EXPECT_LE(stamp, upperSecond);
}

} // namespace
