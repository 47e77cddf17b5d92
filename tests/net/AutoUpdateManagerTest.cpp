/*
 * Runs the background updater against a local asset service and checks how long it pauses after
 * each way a run can end, what it stores where, and that it stops promptly. A sleeper handed to
 * the updater replaces real waiting: it notes the pause asked for and blocks the thread until the
 * test releases it. A test therefore sets the manifests, calls run(), waits for pause n, checks
 * the state between two runs, changes what the service offers and releases. The updater and its
 * sleeper are process-wide, so the fixture stops the thread and takes the sleeper out after each
 * test.
 */
#include "net/AutoUpdateManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

#include "UpdaterFixture.h"
#include "core/Shared.h"
#include "engine/UserDefault.h"
#include "net/Updater.h"

namespace {

namespace fs = std::filesystem;
using nettest::Report;
using nettest::Reports;
using nettest::State;
using std::chrono::seconds;
using zl::AutoUpdateManager;
using zl::Updater;

// Records every pause the background thread asks for and holds the thread
// there until the test lets it go on (or stops it: the wait is an
// interruption point, like the real sleep).
class SteppingSleeper {
public:
    AutoUpdateManager::Sleeper sleeper() {
        // The callable keeps a pointer to this object, so the object has to outlive the thread
        // that sleeps through it.
        return [this](seconds pause) {
            boost::unique_lock<boost::mutex> lock(mutex_);
            pauses_.push_back(pause);
            // Pause n ends once release() has been called n times. A count, unlike a flag, keeps a
            // release that comes early: if released_ is already 2 when the second pause begins,
            // the loop below does not wait.
            const std::size_t mine = pauses_.size();
            // Tests blocked in waitFor() and the held thread share this condition variable, so
            // notify_all is used on both sides and each waiter checks its own condition again.
            changed_.notify_all();
            while (released_ < mine) changed_.wait(lock);
        };
    }
    // The pauses so far, once there are at least `count` (at most 10 s).
    std::vector<seconds> waitFor(std::size_t count) {
        boost::unique_lock<boost::mutex> lock(mutex_);
        // When the ten seconds run out, the shorter list is returned without an error, so callers
        // check the size before they index it. A count of 0 is met at once, which makes waitFor(0)
        // a mere look at the list.
        changed_.wait_for(lock, boost::chrono::seconds(10), [&] { return pauses_.size() >= count; });
        return pauses_;
    }
    void release() {
        {
            boost::lock_guard<boost::mutex> lock(mutex_);
            ++released_;
        }
        changed_.notify_all();
    }

private:
    boost::mutex mutex_;
    boost::condition_variable changed_;
    std::vector<seconds> pauses_;
    std::size_t released_ = 0;
};

class AutoUpdateManagerTest : public nettest::UpdaterTest {
protected:
    void SetUp() override {
        UpdaterTest::SetUp();
        // Every run of the thread opens connections of its own.
        support::AssetService::Options options;
        options.maxConnections = 256;
        service = std::make_unique<support::AssetService>(options);
        // The replacement service has its own address, so the updater must be pointed at it before
        // a run starts.
        zl::Updater::setBaseUrls(service->baseUrl(), service->baseUrl());
        zl::Shared::langString = "fr";
        // Must be in place before run(), or the thread would sleep through the real pause, up to
        // an hour.
        AutoUpdateManager::setSleeper(sleeper.sleeper());
    }
    void TearDown() override {
        // The thread may still be held inside the sleeper, which is a member of this fixture, so
        // it has to end before the sleeper is taken out and destroyed.
        AutoUpdateManager::shared()->stopForTesting();
        AutoUpdateManager::setSleeper({});
        // A static that one test switches on; left set, it would change the pauses in the tests
        // that follow.
        zl::Shared::downloadAllLanguages = false;
        UpdaterTest::TearDown();
    }

    static support::AssetService::Manifest answer(int status, const std::string& body = "") {
        support::AssetService::Manifest manifest;
        manifest.status = status;
        manifest.body = body;
        return manifest;
    }
    [[nodiscard]] fs::path backgroundRoot() const { return writableDir.path() / "tmp" / "assets"; }

    SteppingSleeper sleeper;
};

// Each server error adds ten seconds to the pause, up to 110. The counter survives other outcomes:
// after three errors and an empty manifest (3600) the next error gives 40, not 10.
TEST_F(AutoUpdateManagerTest, PausesByHowEachRunEndedAndNeverCountsServerErrorsDown) {
    struct Step {
        const char* what;
        support::AssetService::Manifest all;
        long pause;
    };
    const auto error = answer(500);
    const auto empty = answer(200, R"({"files":[]})");
    std::vector<Step> steps = {{"server error 1", error, 10}, {"server error 2", error, 20},
                               {"server error 3", error, 30}, {"nothing available", empty, 3600}};
    for (int n = 4; n <= 11; ++n) steps.push_back({"a later server error", error, 10L * n});
    // A 200 answer with an "error" member counts as a server error too. It is the twelfth, yet the
    // pause stays at 110 because the counter stops at 11.
    steps.push_back({"past the eleventh server error", answer(200, R"({"error":"busy"})"), 110});
    steps.push_back({"failed", answer(200, "not json"), 60});

    service->setFiles("auto.k-1", "fr", {});
    service->setManifest("auto.k-1", "all", steps[0].all);
    AutoUpdateManager::shared()->run("k-1");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto pauses = sleeper.waitFor(i + 1);
        ASSERT_EQ(pauses.size(), i + 1) << steps[i].what;
        EXPECT_EQ(pauses[i].count(), steps[i].pause) << steps[i].what;
        // The next manifest goes in before the release, since the thread may ask for it the moment
        // it is let go.
        if (i + 1 < steps.size()) service->setManifest("auto.k-1", "all", steps[i + 1].all);
        sleeper.release();
    }
    // The last release may already have started another run. It meets the same unreadable
    // manifest, which leaves the counter alone, so the value is stable here.
    EXPECT_EQ(AutoUpdateManager::errorCounter(), 11);
}

// The second run() is ignored while the thread is started, and the language is the one in force at
// the first call. That is why no request may carry "other" or "/de/", not even those of the second
// run.
TEST_F(AutoUpdateManagerTest, DownloadsWithoutAskingIntoItsOwnRootAndKeepsItsFirstKeyAndLanguage) {
    service->setFiles("auto.k-1", "all", {{"/a.txt", "all of it"}});
    service->setFiles("auto.k-1", "fr", {{"/f.txt", "le texte"}});
    AutoUpdateManager::shared()->run("k-1");
    AutoUpdateManager::shared()->run("other");
    zl::Shared::langString = "de";  // the user picks another language meanwhile

    ASSERT_EQ(sleeper.waitFor(1).size(), 1u);
    EXPECT_EQ(sleeper.waitFor(1)[0].count(), 3600);
    EXPECT_EQ(AutoUpdateManager::lastState(), Updater::FINISHED);
    EXPECT_EQ(read(backgroundRoot() / "all/a.txt"), "all of it");
    EXPECT_EQ(read(backgroundRoot() / "fr/f.txt"), "le texte");
    EXPECT_TRUE(Updater::ready("fr", backgroundRoot().string()));
    EXPECT_FALSE(fs::exists(root()));  // the user-driven sets are not its business

    service->setFiles("auto.k-1", "fr", {{"/f.txt", "un autre texte"}});
    sleeper.release();
    ASSERT_EQ(sleeper.waitFor(2).size(), 2u);
    EXPECT_EQ(read(backgroundRoot() / "fr/f.txt"), "un autre texte");
    EXPECT_EQ(AutoUpdateManager::shared()->getKey(), "k-1");
    for (const auto& request : service->requests()) {
        // The multiget requests go to a path without the application name, so the prefix check
        // below does not apply to them.
        if (request.line.find("/file/multiget") != std::string::npos) continue;
        EXPECT_EQ(request.line.rfind("GET /asset/application/auto.k-1/", 0), 0u) << request.line;
        EXPECT_EQ(request.line.find("/de/"), std::string::npos) << request.line;
    }
}

// With every language wanted, a run that downloaded something ends in PROGRESS and a pause of 0.
// The second run finds nothing to fetch, hence one multiget in total and the usual 3600.
TEST_F(AutoUpdateManagerTest, ACompletedRunWhileEveryLanguageIsFetchedIsFollowedAtOnceByTheNext) {
    zl::Shared::downloadAllLanguages = true;
    service->setFiles("auto.k-1", "all", {{"/a.txt", "a"}});
    service->setFiles("auto.k-1", "fr", {});
    AutoUpdateManager::shared()->run("k-1");
    // The run that downloaded reports no end of its own; the next one finds
    // the sets current.
    ASSERT_EQ(sleeper.waitFor(1).size(), 1u);
    EXPECT_EQ(sleeper.waitFor(1)[0].count(), 0);
    EXPECT_EQ(AutoUpdateManager::lastState(), Updater::PROGRESS);
    sleeper.release();
    const auto pauses = sleeper.waitFor(2);
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[1].count(), 3600);
    EXPECT_EQ(service->multigetCount(), 1);
}

TEST_F(AutoUpdateManagerTest, AnUnusableWritableFolderIsRetriedAMinuteLaterWithoutEndingTheThread) {
    // A file where the thread wants its "tmp" folder.
    { std::ofstream(writableDir.path() / "tmp") << "in the way"; }
    service->setFiles("auto.k-1", "all", {});
    service->setFiles("auto.k-1", "fr", {});
    AutoUpdateManager::shared()->run("k-1");
    ASSERT_EQ(sleeper.waitFor(1).size(), 1u);
    EXPECT_EQ(sleeper.waitFor(1)[0].count(), 60);
    // The run fails on the folder before it contacts the service.
    EXPECT_TRUE(service->requests().empty());

    fs::remove(writableDir.path() / "tmp");
    sleeper.release();
    const auto pauses = sleeper.waitFor(2);
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[1].count(), 3600);
    EXPECT_EQ(AutoUpdateManager::lastState(), Updater::NOTHING_AVAILABLE);
    EXPECT_TRUE(fs::is_directory(backgroundRoot() / "fr"));
}

// Calls pauseAfter() directly, without a thread. The flag for an escaped exception outweighs the
// state: even SERVER_ERROR gives the flat ten seconds and leaves the counter at 0.
TEST_F(AutoUpdateManagerTest, AnExceptionThatEscapesARunPausesTenSeconds) {
    EXPECT_EQ(AutoUpdateManager::pauseAfter(Updater::FINISHED, true).count(), 10);
    EXPECT_EQ(AutoUpdateManager::pauseAfter(Updater::SERVER_ERROR, true).count(), 10);
    EXPECT_EQ(AutoUpdateManager::errorCounter(), 0);
}

// The second round also proves that stopping clears the start: a manager that still counted as
// started would ignore its run().
TEST_F(AutoUpdateManagerTest, StoppingEndsTheThreadInARunOrInAPauseAndForgetsTheStart) {
    // Stalled in the manifest request, then in a pause.
    for (bool stall : {true, false}) {
        support::AssetService::Manifest manifest = answer(500);
        manifest.stall = stall;
        service->setManifest("auto.k-1", "all", manifest);
        AutoUpdateManager::shared()->run("k-1");
        if (stall) {
            // Polls for up to five seconds (500 times 10 ms) because a stalled run never reaches
            // the sleeper, so there is no pause to wait for.
            for (int i = 0; i < 500 && service->requests().empty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_FALSE(service->requests().empty());
        } else {
            ASSERT_FALSE(sleeper.waitFor(1).empty());
        }
        const auto start = std::chrono::steady_clock::now();
        AutoUpdateManager::shared()->stopForTesting();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << stall;
        EXPECT_FALSE(AutoUpdateManager::shared()->isStarted());
        EXPECT_EQ(AutoUpdateManager::shared()->getKey(), "");
    }
}

// Both updater threads and the main thread's search-path rebuilds at once,
// each on its own sets: nothing they share may race.
TEST_F(AutoUpdateManagerTest, RunsBesideAUserDrivenRunWhileTheMainThreadRebuildsTheSearchPaths) {
    service->setFiles("auto.k-1", "all", {{"/b.txt", "background"}});
    service->setFiles("auto.k-1", "fr", {{"/bf.txt", "fond"}});
    service->setFiles("game", "all", {{"/u.txt", "user"}});
    service->setFiles("game", "fr", {{"/uf.txt", "utilisateur"}});
    // Without a stored id both threads need a new one at about the same time, which is the case
    // the check at the end is about.
    engine::UserDefault::getInstance()->deleteValueForKey("ABTestingID");
    auto updater = makeUpdater();
    Reports reports;
    {
        AutoUpdateManager::shared()->run("k-1");
        nettest::Worker worker(*updater, reports, true);
        bool userRunEnded = false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Goes on until both the user's run has ended and the background thread has reached its
        // first pause, or thirty seconds have passed.
        while (std::chrono::steady_clock::now() < until && (!userRunEnded || sleeper.waitFor(0).empty())) {
            zl::Shared::initSearchPaths("fr");
            if (!userRunEnded) userRunEnded = worker.join(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(userRunEnded);
    }
    ASSERT_EQ(sleeper.waitFor(1).size(), 1u);
    EXPECT_EQ(reports.all().back(), Report(Updater::FINISHED, 1.0));
    EXPECT_EQ(AutoUpdateManager::lastState(), Updater::FINISHED);
    EXPECT_EQ(read(root() / "all/u.txt"), "user");
    EXPECT_EQ(read(backgroundRoot() / "fr/bf.txt"), "fond");
    // One A/B id for both threads' requests.
    std::set<std::string> ids;
    // Cuts out the text from "&ab=" to the next space; the set keeps one entry only if both
    // threads sent the same id.
    for (const auto& request : service->requests()) {
        const auto at = request.line.find("&ab=");
        if (at != std::string::npos) ids.insert(request.line.substr(at, request.line.find(' ', at) - at));
    }
    EXPECT_EQ(ids.size(), 1u);
}

} // namespace
