#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Node.h"
#include "net/Updater.h"

namespace boost {
class thread;
}

namespace zl {

// The one user-driven updater: its worker thread and the last (state,
// progress) pair the worker published, read by the per-frame poll of the
// node that started it.  Main thread, except `callback`.
class UpdaterWrapper {
public:
    struct StateAndProgress {
        Updater::State state = Updater::NONE;
        double progress = 0.0;
    };

    // A new updater "<appId>/<getLang()>/android" under "<writable>/assets";
    // throws (leaving the previous one) when its folders cannot be made.
    static void set(const std::string& appId, bool dlcMode);
    static void setLang(const std::string& language);
    // The flow's language, or the current one when none was set.
    [[nodiscard]] static std::string getLang();

    // Starts the worker and schedules node->updateProgress every frame;
    // throws std::runtime_error "Updater thread already active" while a
    // worker is held (until done or abort), and when no updater was set.
    template <class T>
    static void update(T* node, bool preConfirmed) {
        start(node, [node](float dt) { node->updateProgress(dt); }, preConfirmed);
    }

    // The worker's report (worker thread).
    static void callback(Updater::State state, double progress);
    [[nodiscard]] static StateAndProgress state();
    static void confirm();
    // Joins the worker, stops the poll, resets the pair and rebuilds the
    // search paths, so downloaded files take effect at once.
    static void done();
    // Aborts the updater and its worker, then done(); drops the updater.
    static void abort();

    [[nodiscard]] static bool hasWorker();
    [[nodiscard]] static std::shared_ptr<Updater> getUpdater() { return updater; }

    static std::shared_ptr<Updater> updater;
    static std::shared_ptr<boost::thread> updaterThread;
    static StateAndProgress state_;
    static std::mutex mutex;
    static std::function<void()> unscheduleFn;
    static std::string lang;

private:
    static void start(engine::Node* node, std::function<void(float)> poll, bool preConfirmed);
    // The updater the worker runs, kept with its thread: `set` may replace
    // `updater` meanwhile.
    static std::shared_ptr<Updater> running_;
};

} // namespace zl
