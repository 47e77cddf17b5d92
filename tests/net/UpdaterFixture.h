#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <boost/thread/thread.hpp>

#include "net/Updater.h"
#include "support/AssetService.h"
#include "support/FrameworkState.h"

namespace nettest {

using State = zl::Updater::State;
using Report = std::pair<State, double>;

// What a run reported, in order; safe to read while the run goes on.
class Reports {
public:
    [[nodiscard]] zl::Updater::Callback callback();
    [[nodiscard]] std::vector<Report> all() const;
    [[nodiscard]] std::vector<State> states() const;
    // The states without the PROGRESS reports.
    [[nodiscard]] std::vector<State> milestones() const;
    // Waits (at most `timeout`) until `state` was reported.
    bool waitFor(State state, std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Report> reports_;
};

// One run on a worker thread, stopped the way a driver stops it.
class Worker {
public:
    Worker(zl::Updater& updater, Reports& reports, bool preConfirmed);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Waits for the run to end; false when it did not within the time-out.
    bool join(std::chrono::milliseconds timeout = std::chrono::milliseconds(60000));
    // abort, interrupt, join: how long it took.
    std::chrono::milliseconds stop();

private:
    zl::Updater& updater_;
    boost::thread thread_;
};

// A fresh framework state, a loopback asset service, and an updater for
// "game/fr/android" under "<writable>assets".
class UpdaterTest : public support::FrameworkStateTest {
protected:
    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] std::unique_ptr<zl::Updater> makeUpdater(const std::string& language = "fr",
                                                          bool dlcMode = false) const;
    // Runs to the end on a worker, confirming when asked.
    std::vector<Report> runOnce(zl::Updater& updater, bool preConfirmed = true);
    [[nodiscard]] std::filesystem::path root() const { return writableDir.path() / "assets"; }
    [[nodiscard]] std::string read(const std::filesystem::path& path) const;
    [[nodiscard]] bool exists(const std::string& relative) const { return std::filesystem::exists(root() / relative); }
    // Writes a ".cache" file as the archive library writes it.
    void writeCache(const std::string& set, const std::vector<std::tuple<std::string, std::string, unsigned>>& entries);

    std::unique_ptr<support::AssetService> service;
};

} // namespace nettest
