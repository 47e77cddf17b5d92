/*
 * Runs an Updater on a background thread and records what it reports, for tests that work against
 * a local AssetService. The callback made by Reports runs on the thread owned by Worker and
 * appends to a list under a mutex, while the test thread reads copies of that list or waits for a
 * state. The callback points back to its Reports, and the Worker refers to the Updater, so both
 * must outlive the Worker.
 */
#include "UpdaterFixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>

namespace nettest {

zl::Updater::Callback Reports::callback() {
    return [this](State state, double progress) {
        {
            std::lock_guard lock(mutex_);
            reports_.emplace_back(state, progress);
        }
        // Notified after the lock is released, so a woken waiter does not run straight into a held
        // mutex.
        changed_.notify_all();
    };
}

// Returns a copy made under the lock, which lets states() and milestones() loop over it while the
// worker goes on reporting.
std::vector<Report> Reports::all() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

std::vector<State> Reports::states() const {
    std::vector<State> out;
    for (const auto& report : all()) out.push_back(report.first);
    return out;
}

std::vector<State> Reports::milestones() const {
    std::vector<State> out;
    for (const auto& report : all())
        if (report.first != zl::Updater::PROGRESS) out.push_back(report.first);
    return out;
}

// Searches the whole history, so a state reported before the call counts at once. Returns false if
// the time runs out first.
bool Reports::waitFor(State state, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        for (const auto& report : reports_)
            if (report.first == state) return true;
        return false;
    });
}

Worker::Worker(zl::Updater& updater, Reports& reports, bool preConfirmed)
    : updater_(updater), thread_([&updater, callback = reports.callback(), preConfirmed] {
          updater.update(callback, preConfirmed, false);
      }) {}

// After a successful join() the thread is no longer joinable, and the updater is not aborted a
// second time.
Worker::~Worker() {
    if (thread_.joinable()) stop();
}

bool Worker::join(std::chrono::milliseconds timeout) {
    return thread_.try_join_for(boost::chrono::milliseconds(timeout.count()));
}

// Asks the updater to end, interrupts a blocking wait in the thread, then joins without a time
// limit. The result is how long that took.
std::chrono::milliseconds Worker::stop() {
    const auto start = std::chrono::steady_clock::now();
    updater_.abort();
    thread_.interrupt();
    thread_.join();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

void UpdaterTest::SetUp() {
    FrameworkStateTest::SetUp();
    writeAsset("zlother/versions.txt", "build: 121\r\nzlkit: 7\r\n");
    service = std::make_unique<support::AssetService>();
    // A global, reset so that a value from an earlier test does not carry over.
    zl::serverGameVersion = 0;
}

void UpdaterTest::TearDown() {
    service.reset();
    FrameworkStateTest::TearDown();
}

std::unique_ptr<zl::Updater> UpdaterTest::makeUpdater(const std::string& language, bool dlcMode) const {
    return std::make_unique<zl::Updater>(service->baseUrl(), "game/" + language + "/android", root().string(), dlcMode);
}

// Polls up to 1200 times for 50 ms, about a minute. States stay in the history, so after the
// question has appeared confirm() is repeated on each pass until the run ends. If it does not end,
// the Worker's destructor stops it on return.
std::vector<Report> UpdaterTest::runOnce(zl::Updater& updater, bool preConfirmed) {
    Reports reports;
    Worker worker(updater, reports, preConfirmed);
    bool ended = false;
    for (int i = 0; i < 1200 && !ended; ++i) {
        if (!preConfirmed) {
            const auto states = reports.states();
            if (std::find(states.begin(), states.end(), zl::Updater::ASK_CONFIRMATION) != states.end())
                updater.confirm();
        }
        ended = worker.join(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(ended) << "the run did not end";
    return reports.all();
}

// Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty string.
std::string UpdaterTest::read(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void UpdaterTest::writeCache(const std::string& set,
                             const std::vector<std::tuple<std::string, std::string, unsigned>>& entries) {
    std::map<std::string, std::pair<std::string, std::uint32_t>> map;
    // The map sorts by name, and of two equal names the later entry wins.
    for (const auto& [name, sha1, size] : entries) map[name] = {sha1, size};
    std::filesystem::create_directories(root() / set);
    std::ofstream out(root() / set / ".cache");
    // Declared after the stream, so it is destroyed first and finishes its text before the file
    // closes.
    boost::archive::text_oarchive archive(out);
    archive << map;
}

} // namespace nettest
