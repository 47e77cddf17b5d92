#pragma once

#include <csignal>

namespace host {

// Turns Ctrl-C (SIGINT) and SIGTERM into a request to end the main loop, so
// the run cleans up (its fresh folder above all) instead of dying mid-frame.
// The previous handlers come back when it goes.  One at a time.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked to stop, 0 while none has.
    [[nodiscard]] static int requested();
    [[nodiscard]] static const char* name(int signal);

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

} // namespace host
