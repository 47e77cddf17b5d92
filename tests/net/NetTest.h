#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/CertificateTest.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

namespace nettest {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Threads of this process, to see that an I/O thread was joined.
int threadCount();

inline long msSince(Clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Runs `abort` on another thread once `ready` is set (at most 5 s later) and
// a short delay has passed, and notes when, so a test can measure from the
// abort rather than from its own start (set-up may be slow on a busy machine).
class DelayedAbort {
public:
    explicit DelayedAbort(std::function<void()> abort, const std::atomic<bool>* ready = nullptr,
                          std::chrono::milliseconds delay = 100ms);
    ~DelayedAbort();
    DelayedAbort(const DelayedAbort&) = delete;
    DelayedAbort& operator=(const DelayedAbort&) = delete;

    // Milliseconds from the abort to `until` (joins the thread first).
    long msFromAbortTo(Clock::time_point until);

private:
    std::thread thread_;
    Clock::time_point abortedAt_;
};

using CertificateTest = support::CertificateTest;

} // namespace nettest
