/*
 * Serves either the system time or a manually driven counter, chosen on each read by an atomic
 * flag. The counter keeps its value while the system clock is in use, but is not read.
 */
#include "engine/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

std::atomic<bool> manual{false};
std::atomic<int64_t> manualMicros{0};

int64_t systemMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

int64_t Clock::nowMicroseconds() {
    return manual.load() ? manualMicros.load() : systemMicros();
}

Clock::WallTime Clock::now() {
    const int64_t us = nowMicroseconds();
    int64_t s = us / 1000000;
    int64_t rest = us % 1000000;
    // Division truncates towards zero, so times before the epoch need a borrow: -1 becomes second
    // -1 with 999999 microseconds.
    if (rest < 0) {
        rest += 1000000;
        --s;
    }
    return {s, static_cast<int32_t>(rest)};
}

void Clock::setManual(int64_t microsecondsSinceEpoch) {
    // Stored before the flag, so a thread that sees manual mode does not read an older time.
    manualMicros.store(microsecondsSinceEpoch);
    manual.store(true);
}

void Clock::advance(double seconds) {
    advanceMicroseconds(static_cast<int64_t>(std::llround(seconds * 1e6)));
}

void Clock::advanceMicroseconds(int64_t microseconds) {
    manualMicros.fetch_add(microseconds);
}

void Clock::useSystem() {
    manual.store(false);
}

bool Clock::isManual() {
    return manual.load();
}

} // namespace engine
