/*
 * Turns engine clock readings into elapsed milliseconds and into a date record, with clockNow as
 * the one source of readings for both.
 */
#include "core/StopWatch.h"

#include "engine/Clock.h"

namespace {

timeval clockNow() {
    const engine::Clock::WallTime now = engine::Clock::now();
    timeval t{};
    t.tv_sec = static_cast<time_t>(now.seconds);
    t.tv_usec = static_cast<suseconds_t>(now.microseconds);
    return t;
}

} // namespace

namespace zl {

void StopWatch::start() { start_ = clockNow(); }

unsigned int StopWatch::elapsed(const timeval& from, const timeval& to) {
    const auto stamp = [](const timeval& t) {
        return static_cast<unsigned int>(t.tv_sec) * 1000u + static_cast<unsigned int>(t.tv_usec / 1000);
    };
    // Unsigned subtraction undoes a wrap: from 4294967290 to 5 gives 11.
    return stamp(to) - stamp(from);
}

unsigned int StopWatch::getTime() const {
    return elapsed(start_, clockNow());
}

} // namespace zl

WallClockDate::WallClockDate() {
    const timeval now = clockNow();
    seconds = now.tv_sec;
    microseconds = now.tv_usec;
    // Whole milliseconds only: 2 seconds and 3999 microseconds give 2003.
    milliseconds = static_cast<double>(seconds * 1000 + microseconds / 1000);
}
