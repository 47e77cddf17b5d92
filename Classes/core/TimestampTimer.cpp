/*
 * Keeps named start times in one static map shared by all callers and reports the whole seconds
 * passed since each was set.
 */
#include "core/TimestampTimer.h"

#include "engine/Clock.h"

namespace zl {

std::map<std::string, int> TimestampTimer::timers;

int TimestampTimer::getCurrentTimestamp() { return static_cast<int>(engine::Clock::now().seconds); }

void TimestampTimer::setTimer(const std::string& name) { timers.emplace(name, getCurrentTimestamp()); }

// A result of 0 can also mean a timer set within the current second.
int TimestampTimer::getTimer(const std::string& name, bool remove) {
    const auto it = timers.find(name);
    if (it == timers.end()) return 0;
    const int elapsed = getDiff(it->second);
    if (remove) timers.erase(it);
    return elapsed;
}

} // namespace zl
