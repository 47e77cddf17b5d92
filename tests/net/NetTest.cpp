#include "NetTest.h"

#include <thread>

namespace nettest {

int threadCount() {
    // ThreadSanitizer's runtime starts a thread of its own along with the
    // first one the program creates; create one here so that every baseline
    // already counts it.
    static const bool runtimeThreadsStarted = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)runtimeThreadsStarted;
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

DelayedAbort::DelayedAbort(std::function<void()> abort, const std::atomic<bool>* ready, std::chrono::milliseconds delay)
    : thread_([this, abort = std::move(abort), ready, delay] {
          const auto giveUp = Clock::now() + 5s;
          while (ready && !ready->load() && Clock::now() < giveUp) std::this_thread::sleep_for(5ms);
          std::this_thread::sleep_for(delay);
          abortedAt_ = Clock::now();
          abort();
      }) {}

DelayedAbort::~DelayedAbort() {
    if (thread_.joinable()) thread_.join();
}

long DelayedAbort::msFromAbortTo(Clock::time_point until) {
    if (thread_.joinable()) thread_.join();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(until - abortedAt_).count());
}

} // namespace nettest
