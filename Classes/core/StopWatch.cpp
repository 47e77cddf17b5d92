#include "core/StopWatch.h"

namespace zl {

void StopWatch::start() { gettimeofday(&start_, nullptr); }

unsigned int StopWatch::elapsed(const timeval& from, const timeval& to) {
    const auto stamp = [](const timeval& t) {
        return static_cast<unsigned int>(t.tv_sec) * 1000u + static_cast<unsigned int>(t.tv_usec / 1000);
    };
    return stamp(to) - stamp(from);
}

unsigned int StopWatch::getTime() const {
    timeval now{};
    gettimeofday(&now, nullptr);
    return elapsed(start_, now);
}

} // namespace zl

WallClockDate::WallClockDate() {
    timeval now{};
    gettimeofday(&now, nullptr);
    seconds = now.tv_sec;
    microseconds = now.tv_usec;
    milliseconds = static_cast<double>(seconds * 1000 + microseconds / 1000);
}
