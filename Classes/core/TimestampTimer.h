#pragma once

#include <map>
#include <string>

namespace zl {

// Named wall-clock timers with one-second resolution, on the engine clock.
class TimestampTimer {
public:
    TimestampTimer() = delete;

    [[nodiscard]] static int getCurrentTimestamp();
    [[nodiscard]] static int getDiff(int timestamp) { return getCurrentTimestamp() - timestamp; }
    // A running timer is not restarted.
    static void setTimer(const std::string& name);
    // Seconds since the timer was set, 0 for an unknown name.
    static int getTimer(const std::string& name, bool remove);

    static std::map<std::string, int> timers;
};

} // namespace zl
