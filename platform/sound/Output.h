#pragma once

#include <memory>

namespace sound {

class System;

// An audio device that pulls mixed frames from a system.
class Output {
public:
    virtual ~Output() = default;
    // Null when no device opens (no audio subsystem, no device).
    [[nodiscard]] static std::unique_ptr<Output> openDevice(System* system, int rate);
    virtual void pause(bool paused) = 0;
};

} // namespace sound
