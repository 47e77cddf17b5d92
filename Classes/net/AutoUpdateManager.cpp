/*
 * Keeps one background thread that builds an updater and then runs it again and again, pausing by
 * how each run ended. run starts the thread once; doUpdate is its body, and the updater reports
 * through updateState into the atomic state_, which pauseAfter turns into a pause. mutex_ guards
 * the start and stop flags, the key, the thread and the updater, while the replaceable sleeper has
 * a mutex of its own. stopForTesting raises the stop flag, breaks off the work, joins and then
 * resets everything.
 */
#include "net/AutoUpdateManager.h"

#include <sys/stat.h>

#include <boost/thread/thread.hpp>

#include "core/Chain.h"
#include "core/Shared.h"
#include "engine/Log.h"

namespace zl {

std::atomic<Updater::State> AutoUpdateManager::state_{Updater::NONE};
std::atomic<int> AutoUpdateManager::errorCounter_{0};

namespace {

std::mutex sleeperMutex;
AutoUpdateManager::Sleeper& sleeper() {
    static AutoUpdateManager::Sleeper instance;
    return instance;
}

} // namespace

// As the object is never destroyed, the thread can go on using its members while the process shuts
// down.
AutoUpdateManager* AutoUpdateManager::shared() {
    static AutoUpdateManager* instance = new AutoUpdateManager;  // never destroyed
    return instance;
}

void AutoUpdateManager::run(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    stopping_ = false;
    key_ = key;
    // The language of the start, read here on the main thread: the thread
    // keeps it whatever the user picks later.
    thread_ = std::make_unique<boost::thread>([this, key, language = Shared::langString] {
        // An exception that left the thread's body would end the process, so all of them stop
        // here; an interruption is the normal way out and is not logged.
        try {
            doUpdate(key, language);
        } catch (const boost::thread_interrupted&) {
        } catch (const std::exception& e) {
            engine::log("AutoUpdateManager: %s", e.what());
        } catch (...) {
            engine::log("AutoUpdateManager: unknown failure");
        }
    });
    engine::log("AutoUpdateManager: background updater started");
}

bool AutoUpdateManager::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::string AutoUpdateManager::getKey() const {
    std::lock_guard lock(mutex_);
    return key_;
}

void AutoUpdateManager::updateState(Updater::State state, double) { state_ = state; }

void AutoUpdateManager::setSleeper(Sleeper replacement) {
    std::lock_guard lock(sleeperMutex);
    sleeper() = std::move(replacement);
}

bool AutoUpdateManager::stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void AutoUpdateManager::sleep(std::chrono::seconds duration) {
    // The sleeper is copied under the lock and called outside it, so a pause of an hour does not
    // block setSleeper.
    Sleeper current;
    {
        std::lock_guard lock(sleeperMutex);
        current = sleeper();
    }
    if (current)
        current(duration);
    else
        boost::this_thread::sleep_for(boost::chrono::seconds(duration.count()));
}

std::chrono::seconds AutoUpdateManager::pauseAfter(Updater::State state, bool escaped) {
    using std::chrono::seconds;
    // After an exception the state is only the last one reported before it, so it is not
    // consulted.
    if (escaped) return seconds(10);
    switch (state) {
    case Updater::FINISHED:
    case Updater::NOTHING_AVAILABLE: return seconds(3600);
    case Updater::SERVER_ERROR:
        // Counts before multiplying: the first error gives 10 s, and the eleventh sets 11 and
        // gives 110 s, where it stays. A successful run does not set the counter back.
        if (errorCounter_ <= 10) ++errorCounter_;
        return seconds(10 * errorCounter_.load());
    case Updater::FAILED: return seconds(60);
    default: return seconds(0);
    }
}

void AutoUpdateManager::doUpdate(const std::string& key, const std::string& language) {
    // Key "main" and language "en" give "auto.main/en/android".
    const std::string id = "auto." + key + "/" + language + "/android";
    std::shared_ptr<Updater> updater;
    // A folder that cannot be made must not end the thread (and with it the
    // process, at every start): try again a minute later.
    while (!updater) {
        if (stopping()) return;
        std::string root = Shared::getWritablePath();
        engine::log("zelto: making root");
        ::mkdir(root.c_str(), 0755);
        engine::log("zelto: root made");
        if (root.empty() || root.back() != '/') root += "/";
        root += "assets";
        try {
            updater = std::make_shared<Updater>(Updater::baseUrl(), id, root, false);
        } catch (const std::exception& e) {
            engine::log("AutoUpdateManager: can't build the updater: %s", e.what());
            sleep(std::chrono::seconds(60));
        }
    }
    {
        std::lock_guard lock(mutex_);
        // Storing the updater and testing stopping_ under one lock closes a gap: either
        // stopForTesting finds the updater to abort, or this thread sees the flag and leaves.
        updater_ = updater;
        if (stopping_) return;
    }
    for (;;) {
        // Otherwise a run that reports nothing would be paused for by the end of the run before
        // it.
        state_ = Updater::NONE;
        bool escaped = false;
        try {
            runBackgroundTask([&updater] { updater->update(&AutoUpdateManager::updateState, true, false); });
        } catch (const boost::thread_interrupted&) {
            // Without this clause catch (...) would take the interruption for a failed run and the
            // loop would go on.
            throw;
        } catch (const std::exception& e) {
            engine::log("AutoUpdateManager: %s", e.what());
            escaped = true;
        } catch (...) {
            engine::log("AutoUpdateManager: unknown failure");
            escaped = true;
        }
        // Asked before the pause, so an aborted run does not sleep first, and again after it,
        // since a replaced sleeper may simply return.
        if (stopping()) return;
        sleep(pauseAfter(state_, escaped));
        if (stopping()) return;
    }
}

void AutoUpdateManager::stopForTesting() {
    std::unique_ptr<boost::thread> thread;
    std::shared_ptr<Updater> updater;
    {
        std::lock_guard lock(mutex_);
        // The flag goes up before the abort, so the loop finds it as soon as the run returns. The
        // join happens outside the lock, because the thread itself takes mutex_ in stopping().
        stopping_ = true;
        thread = std::move(thread_);
        updater = updater_;
    }
    if (updater) updater->abort();
    if (thread) {
        thread->interrupt();
        thread->join();
    }
    std::lock_guard lock(mutex_);
    // The thread has ended by now, so nothing can write these values after the reset.
    started_ = false;
    stopping_ = false;
    key_.clear();
    updater_.reset();
    state_ = Updater::NONE;
    errorCounter_ = 0;
}

} // namespace zl
