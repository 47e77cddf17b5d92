#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "net/Updater.h"

namespace boost {
class thread;
}

namespace zl {

// The background content updater: keeps a second pair of asset sets, under
// "<writable>tmp/assets", fresh for the life of the process.  Started once at
// start-up with the app's updater key; its thread runs an update without
// asking, sleeps by how the run ended and runs again:
//
//   FINISHED, NOTHING_AVAILABLE  3600 s
//   SERVER_ERROR                 10 s x the server errors so far (at most 110 s)
//   FAILED                       60 s
//   an escaped exception         10 s
//   anything else                none
//
// It keeps the language it started with; its files take effect at the next
// rebuild of the search paths.  No user interface and no stored values of its
// own besides the A/B id.
class AutoUpdateManager {
public:
    // How the thread pauses; it may throw boost::thread_interrupted.
    using Sleeper = std::function<void(std::chrono::seconds)>;

    static AutoUpdateManager* shared();

    // Starts the thread with the key the first time; later calls do nothing.
    void run(const std::string& key);
    [[nodiscard]] bool isStarted() const;
    [[nodiscard]] std::string getKey() const;

    // The run's callback: keeps the last state (the background thread only).
    static void updateState(Updater::State state, double progress);
    [[nodiscard]] static Updater::State lastState() { return state_; }
    [[nodiscard]] static int errorCounter() { return errorCounter_; }

    // The pause after a run that ended in `state` (or by an exception);
    // counts a server error.
    static std::chrono::seconds pauseAfter(Updater::State state, bool escaped);

    // --- test seams: neither changes what the thread does ---------------------
    // Replaces the pause (default: an interruptible sleep); an empty one
    // restores the default.
    static void setSleeper(Sleeper sleeper);
    // Stops the thread (abort, interrupt, join) and forgets the start, so the
    // next run() starts afresh.  Tests only: the app never stops it.
    void stopForTesting();

private:
    AutoUpdateManager() = default;
    void doUpdate(const std::string& key, const std::string& language);
    void sleep(std::chrono::seconds duration);
    [[nodiscard]] bool stopping() const;

    mutable std::mutex mutex_;
    bool started_ = false;
    bool stopping_ = false;
    std::string key_;
    std::unique_ptr<boost::thread> thread_;
    std::shared_ptr<Updater> updater_;

    // Written by the background thread; atomic so a test may watch them.
    static std::atomic<Updater::State> state_;
    static std::atomic<int> errorCounter_;
};

} // namespace zl
