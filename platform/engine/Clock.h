#pragma once

#include <cstdint>

namespace engine {

// The one wall-clock source of the engine and of everything built on it.
// By default it follows the system clock; tests and the scripted launcher
// switch it to manual time and advance it themselves (the director's
// mainLoop(dt) advances manual time by dt, so frame time and wall time agree).
// Safe from any thread.
class Clock {
public:
    struct WallTime {
        int64_t seconds;       // since the Unix epoch
        int32_t microseconds;  // 0..999999
    };

    [[nodiscard]] static int64_t nowMicroseconds();
    [[nodiscard]] static int64_t nowMilliseconds() { return nowMicroseconds() / 1000; }
    [[nodiscard]] static double nowSeconds() { return static_cast<double>(nowMicroseconds()) / 1e6; }
    [[nodiscard]] static WallTime now();

    // Freezes the clock at `microsecondsSinceEpoch`; it then moves only by advance().
    static void setManual(int64_t microsecondsSinceEpoch);
    static void advance(double seconds);
    static void advanceMicroseconds(int64_t microseconds);
    // Back to the system clock.
    static void useSystem();
    [[nodiscard]] static bool isManual();
};

} // namespace engine
