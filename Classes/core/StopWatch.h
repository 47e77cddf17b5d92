#pragma once

#include <sys/time.h>

namespace zl {

// Milliseconds since start, from the engine's clock (the system clock unless
// a test or the scripted launcher drives it).
class StopWatch {
public:
    void start();
    // Modulo 2^32, so a wrap between start and now still gives the elapsed time.
    [[nodiscard]] unsigned int getTime() const;
    // The same arithmetic for two clock readings.
    [[nodiscard]] static unsigned int elapsed(const timeval& from, const timeval& to);

private:
    timeval start_{};
};

} // namespace zl

// The engine clock's wall time at construction.
struct WallClockDate {
    WallClockDate();

    long seconds = 0;
    long microseconds = 0;
    double milliseconds = 0;
};
