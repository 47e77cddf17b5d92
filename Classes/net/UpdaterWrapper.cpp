/*
 * Runs an Updater on one worker thread and passes its latest state to the main thread through a
 * pair guarded by a mutex. set() must come before start(), which refuses another run until done()
 * or abort() has dropped the thread. Each new report overwrites the previous one, so a poll sees
 * the latest state, not a queue.
 */
#include "net/UpdaterWrapper.h"

#include <stdexcept>

#include <boost/thread/thread.hpp>

#include "core/Chain.h"
#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace zl {

std::shared_ptr<Updater> UpdaterWrapper::updater;
std::shared_ptr<boost::thread> UpdaterWrapper::updaterThread;
UpdaterWrapper::StateAndProgress UpdaterWrapper::state_;
std::mutex UpdaterWrapper::mutex;
std::function<void()> UpdaterWrapper::unscheduleFn;
std::string UpdaterWrapper::lang;
std::shared_ptr<Updater> UpdaterWrapper::running_;

namespace {
constexpr const char* kPollKey = "UpdaterWrapper::updateProgress";
}

void UpdaterWrapper::set(const std::string& appId, bool dlcMode) {
    std::string root = engine::FileUtils::getInstance()->getWritablePath();
    // A path without a final slash gains one: "/data/x" gives "/data/x/assets", and an empty path
    // gives "/assets".
    if (root.empty() || root.back() != '/') root += "/";
    root += "assets";
    updater = std::make_shared<Updater>(Updater::baseUrl(), appId + "/" + getLang() + "/android", root, dlcMode);
}

void UpdaterWrapper::setLang(const std::string& language) { lang = language; }

std::string UpdaterWrapper::getLang() { return lang.empty() ? Shared::langString : lang; }

bool UpdaterWrapper::hasWorker() { return static_cast<bool>(updaterThread); }

void UpdaterWrapper::start(engine::Node* node, std::function<void(float)> poll, bool preConfirmed) {
    if (updaterThread) throw std::runtime_error("Updater thread already active");
    if (!updater) throw std::runtime_error("No updater to run");
    {
        std::lock_guard lock(mutex);
        // Cleared before the thread exists, so the reset cannot wipe out the new worker's first
        // report.
        state_ = {};
    }
    running_ = updater;
    // The lambda holds its own shared_ptr, keeping the updater alive while it runs. An interrupted
    // worker publishes nothing more; other exceptions end as FAILED with progress 0.
    updaterThread = std::make_shared<boost::thread>([run = running_, preConfirmed] {
        // Nothing may leave the worker: that would end the process.
        try {
            runBackgroundTask([&run, preConfirmed] { run->update(&UpdaterWrapper::callback, preConfirmed, false); });
        } catch (const boost::thread_interrupted&) {
        } catch (const std::exception& e) {
            engine::log("UpdaterWrapper: %s", e.what());
            callback(Updater::FAILED, 0.0);
        } catch (...) {
            callback(Updater::FAILED, 0.0);
        }
    });
    node->schedule(poll, 0.f, kPollKey);
    // Holds a raw pointer, so the node must stay alive until done() has called this.
    unscheduleFn = [node] { node->unschedule(kPollKey); };
}

void UpdaterWrapper::callback(Updater::State state, double progress) {
    std::lock_guard lock(mutex);
    state_ = {state, progress};
}

UpdaterWrapper::StateAndProgress UpdaterWrapper::state() {
    std::lock_guard lock(mutex);
    return state_;
}

void UpdaterWrapper::confirm() {
    if (updater) updater->confirm();
}

void UpdaterWrapper::done() {
    if (updaterThread) {
        // Blocks the caller until the worker returns. Joining before the pair is reset means no
        // late report can reappear in it.
        if (updaterThread->joinable()) updaterThread->join();
        updaterThread.reset();
    }
    running_.reset();
    if (unscheduleFn) {
        // Moved out and cleared before the call, so a nested done() would find nothing left to
        // unschedule.
        const auto unschedule = std::move(unscheduleFn);
        unscheduleFn = nullptr;
        unschedule();
    }
    {
        std::lock_guard lock(mutex);
        state_ = {};
    }
    // For the language now in use: a flow of another language that ends
    // after a language change must not put its sets back on the paths.
    Shared::initSearchPaths(Shared::langString);
}

void UpdaterWrapper::abort() {
    if (!updater && !updaterThread) return;
    if (updater) updater->abort();
    // After a set() during a run this is a different object from `updater`, and it is the one the
    // worker is using.
    if (running_) running_->abort();
    if (updaterThread) {
        // Must precede the join in done(), which would otherwise wait for the worker without
        // having interrupted it.
        updaterThread->interrupt();
        done();
    }
    updater.reset();
}

} // namespace zl
