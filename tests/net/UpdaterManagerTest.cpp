/*
 * Drives the update screens frame by frame against a loopback asset service and checks the
 * dialogs, the stored build number and the worker left behind. A menu-like node or the pre-game
 * scene creates a driver, the driver starts a worker, and its poll turns the state the worker
 * reports into dialogs. The tests pump frames until a condition holds, because dialogs and scenes
 * move only with frames while the worker runs on its own. The worker, dialog stack, language,
 * search paths and connection check are process-wide, so TearDown puts them back. One test feeds
 * states by hand and calls the poll itself.
 */
#include "net/UpdaterManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Shared.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "net/Updater.h"
#include "net/UpdaterDialog.h"
#include "net/UpdaterProgressBar.h"
#include "net/UpdaterScene.h"
#include "net/UpdaterWrapper.h"
#include "core/Utils.h"
#include "support/AssetService.h"
#include "support/DialogStage.h"
#include "ui/Button9png.h"
#include "ui/DialogManager.h"

namespace {

namespace fs = std::filesystem;
using zl::MessageType;
using zl::UpdaterDialog;
using zl::UpdaterManager;
using zl::UpdaterWrapper;

// A scene that does what the main menu does: a driver for its language,
// started when the scene enters.
class MenuLike : public engine::Node {
public:
    // The node is autoreleased, so the caller has to add it to a scene to keep it, as showMenu
    // does. `ends` is kept as a bare pointer and must outlive the node.
    static MenuLike* create(const std::string& language, bool notifyInPreparation, int* ends) {
        auto* node = new MenuLike();
        node->init();
        node->autorelease();
        node->language_ = language;
        node->notify_ = notifyInPreparation;
        node->ends_ = ends;
        return node;
    }
    // The callback is set before update() because a flow can end inside that call: offline, or
    // when no updater can be built, the counter is already 1 when showMenu returns. The lambda
    // copies the counter's pointer and not `this`, so it doesn't depend on the node.
    void onEnter() override {
        engine::Node::onEnter();
        manager = UpdaterManager::create("game", this, notify_, false, false, language_);
        int* ends = ends_;
        manager->setCallback([ends] { ++*ends; });
        addChild(manager);
        manager->update();
    }
    // Null until the node enters; after that the child list holds the manager, and it leaves with
    // the node.
    UpdaterManager* manager = nullptr;

private:
    std::string language_;
    bool notify_ = false;
    int* ends_ = nullptr;
};

// Holds the service and the end counter that the menus of one test share. Each helper that waits
// does so by running frames, so nothing here may block the main thread for long.
class UpdaterScreensTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        dpi_ = engine::Device::getDPI();
        service = std::make_unique<support::AssetService>();
        // Both base addresses point at the loopback service, and this has to happen before a test
        // builds its first driver.
        zl::Updater::setBaseUrls(service->baseUrl(), service->baseUrl());
        zl::Shared::langString = "fr";
        // The server's build number is a global that a run fills in; zero keeps an earlier test's
        // number from being stored in this one.
        zl::serverGameVersion = 0;
    }
    void TearDown() override {
        // The offline test replaces this check, so the real one goes back first.
        UpdaterManager::connectionCheck = [] { return zl::connectedToNetwork(); };
        // The worker is joined while the service still exists; the service is destroyed only after
        // the old scene has had two frames to leave.
        UpdaterWrapper::abort();
        zl::DialogManager::getInstance()->closeAllDialogs();
        director()->replaceScene(engine::Scene::create());
        frames(2);
        service.reset();
        zl::Shared::langString.clear();
        zl::Shared::rtlActive = false;
        // The wrapper keeps a language of its own, so clearing the shared one above is not enough.
        UpdaterWrapper::setLang("");
        engine::Device::setDPI(dpi_);
        DialogStageTest::TearDown();
    }

    // A new scene with a menu-like node for `language`, running from the next frame.
    MenuLike* showMenu(const std::string& language, bool notifyInPreparation = false) {
        engine::Scene* next = engine::Scene::create();
        MenuLike* menu = MenuLike::create(language, notifyInPreparation, &ends);
        next->addChild(menu);
        director()->replaceScene(next);
        // The replacement takes effect with the next frame, so the menu's onEnter has run by the
        // time this returns and tests can look at `ends` straight away.
        frames(1);
        return menu;
    }
    // Frames (with the worker given time) until `done` holds; false after ~10 s.
    bool until(const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds costs nothing. 2000
        // rounds of 5 ms give the 10 s, plus the time the frames take.
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The last round ran a frame after its test, so the condition gets one more look.
        return done();
    }
    static UpdaterDialog* top() {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        // Null stands both for an empty stack and for a top dialog that is not an updater dialog,
        // which is why topIs tests the pointer first.
        return stack.empty() ? nullptr : dynamic_cast<UpdaterDialog*>(stack.back());
    }
    static std::size_t openDialogs() { return zl::DialogManager::getInstance()->getStack().size(); }
    static bool topIs(MessageType type) { return top() && top()->getType() == type; }
    [[nodiscard]] fs::path userRoot() const { return writableDir.path() / "assets"; }
    // The default of -1 tells "never stored" apart from a stored 0.
    static int storedBuild() { return engine::UserDefault::getInstance()->getIntegerForKey("currentBuildNumber", -1); }
    // Matches a part of the path, so "/assets/fr" is also found in the path of a folder below it.
    static bool onPaths(const std::string& part) {
        const auto paths = engine::FileUtils::getInstance()->getSearchPaths();
        return std::any_of(paths.begin(), paths.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    }
    // The first focusable of the question is its yes button. A failed ASSERT returns from this
    // helper only, and the calling test goes on.
    static void press(UpdaterDialog* dialog) {
        auto* button = dynamic_cast<zl::Button9png*>(dialog->getFocusables().front());
        ASSERT_NE(button, nullptr);
        button->activate();
    }

    std::unique_ptr<support::AssetService> service;
    // Counts over all menus of a test and is not reset between them, so a later expectation
    // includes the earlier ends.
    int ends = 0;

private:
    int dpi_ = 0;
};

// Follows the whole interactive flow: question, download, completion, close. A second menu then
// shows that an up-to-date installation opens no dialog.
TEST_F(UpdaterScreensTest, AFirstUpdateAsksShowsARisingBarAndTheCompletionThenTheFilesWin) {
    service->setFiles("game", "all", {}, 131);
    // The JSON overrides a packaged text and proves the search order later; the 300000 bytes
    // beside it give the bar a download to show.
    service->setFiles("game", "fr", {{"/SD/lang/fr.json", R"j({"LABEL_LEVELS": "Niveaux (update)"})j"},
                                     {"/SD/big.bin", std::string(300000, 'b')}});
    showMenu("fr");
    ASSERT_TRUE(until([] { return topIs(zl::ASK_DOWNLOAD); }));
    EXPECT_EQ(openDialogs(), 1u);
    press(top());

    std::vector<float> bar;
    ASSERT_TRUE(until([&] {
        // A value is kept only when it differs from the last one, so the samples list the bar's
        // moves. Sorted samples then mean that it never went back.
        if (topIs(zl::DOWNLOADING) && top()->getProgressBar())
            if (bar.empty() || bar.back() != top()->getProgressBar()->getProgress())
                bar.push_back(top()->getProgressBar()->getProgress());
        return topIs(zl::UPDATE_FINISHED);
    }));
    EXPECT_FALSE(bar.empty());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_EQ(openDialogs(), 1u) << "the download dialog gave way to the completion";
    EXPECT_EQ(storedBuild(), 131);
    EXPECT_FALSE(UpdaterWrapper::hasWorker());
    // The rebuilt paths find the downloaded text before the packaged one.
    const fs::path found = engine::FileUtils::getInstance()->fullPathForFilename("lang/fr.json");
    // Compares the files themselves and not the spelling of the paths, which may differ for the
    // same file.
    EXPECT_TRUE(fs::equivalent(found, userRoot() / "fr/SD/lang/fr.json")) << found;
    // The flow counts as ended when the completion is closed, not when the download is done.
    EXPECT_EQ(ends, 0);

    // Its close button ends the flow; a second flow finds everything current.
    auto* finished = dynamic_cast<zl::StandardDialog*>(top());
    ASSERT_NE(finished, nullptr);
    finished->onCloseButton();
    EXPECT_EQ(ends, 1);
    // Overwrites the 131 of the first flow, so that the 131 found below can only come from the
    // second one.
    engine::UserDefault::getInstance()->setIntegerForKey("currentBuildNumber", 0);
    showMenu("fr");
    ASSERT_TRUE(until([] { return !UpdaterWrapper::hasWorker(); }));
    frames(2);
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_EQ(storedBuild(), 131);
    // Still the 1 of the first flow: finishing without a dialog does not call the end callback.
    EXPECT_EQ(ends, 1);
}

// An "error" member in the first manifest ends the run before the question. The user has seen
// nothing yet, so no dialog may open, and the wrapper must let go of both worker and updater.
TEST_F(UpdaterScreensTest, AServiceErrorBeforeTheQuestionShowsNothingAndDropsTheUpdater) {
    support::AssetService::Manifest refused;
    refused.body = R"({"error":"busy"})";
    service->setManifest("game", "all", refused);
    service->setFiles("game", "fr", {});
    showMenu("fr");
    ASSERT_TRUE(until([] { return !UpdaterWrapper::hasWorker() && !UpdaterWrapper::getUpdater(); }));
    frames(2);
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_EQ(ends, 0);
}

TEST_F(UpdaterScreensTest, AFailureAfterTheQuestionStopsTheBarAndOpensTheConnectionError) {
    service->setFiles("game", "all", {{"/a.bin", std::string(100000, 'a')}});
    service->setFiles("game", "fr", {});
    support::AssetService::Multiget cut;
    // With no limit on the number of cuts, every attempt breaks off after 5000 bytes of an answer
    // of more than 100000, until the updater gives up.
    cut.cutAfter = 5000;
    service->setMultiget(cut);
    showMenu("fr");
    ASSERT_TRUE(until([] { return topIs(zl::ASK_DOWNLOAD); }));
    press(top());
    ASSERT_TRUE(until([] { return topIs(zl::NO_CONNECTION); }));
    // The download dialog is still there for a moment under the new one.
    EXPECT_EQ(openDialogs(), 2u);
    // A tenth of a second of frames lets the closing download dialog leave the stack.
    run(0.1f);
    EXPECT_EQ(openDialogs(), 1u);
    EXPECT_TRUE(topIs(zl::NO_CONNECTION));
    EXPECT_FALSE(UpdaterWrapper::getUpdater());
}

TEST_F(UpdaterScreensTest, NothingAvailableStoresTheBuildAndTellsOnlyWhenAsked) {
    for (bool notify : {false, true}) {
        SCOPED_TRACE(notify);
        // `notify` adds 0 or 1, so the rounds expect 140 and 141 and the second cannot pass on the
        // number stored by the first.
        service->setFiles("game", "all", {}, 140 + notify);
        service->setFiles("game", "fr", {});
        showMenu("fr", notify);
        ASSERT_TRUE(until([] { return !UpdaterWrapper::getUpdater(); }));
        frames(2);
        EXPECT_EQ(storedBuild(), 140 + notify);
        EXPECT_EQ(openDialogs(), notify ? 1u : 0u);
        if (notify) {
            EXPECT_TRUE(topIs(zl::IN_PREPARATION));
        }
        // The next round counts dialogs from an empty stack.
        zl::DialogManager::getInstance()->closeAllDialogs();
    }
}

// The language changes while the old menu's worker waits at its question:
// the old flow ends with its scene, and the paths are the new language's.
TEST_F(UpdaterScreensTest, ALanguageChangeWithTheOldWorkerHeldEndsOnTheNewLanguagesPaths) {
    // The two languages leave the old menu differently: "en" goes to a bare scene with no driver,
    // "de" to a new menu whose driver starts a run of its own.
    for (const std::string next : {"en", "de"}) {
        SCOPED_TRACE(next);
        zl::Shared::langString = "fr";
        service->setFiles("game", "all", {});
        service->setFiles("game", "fr", {{"/f.txt", "f"}});
        service->setFiles("game", "de", {});
        showMenu("fr");
        ASSERT_TRUE(until([] { return topIs(zl::ASK_DOWNLOAD); }));
        dynamic_cast<zl::StandardDialog*>(top())->onCloseButton();  // the question closed, the worker waits
        frames(2);
        ASSERT_TRUE(UpdaterWrapper::hasWorker());

        // Language and paths change before the old scene goes, so the end of the old flow must not
        // bring the French paths back.
        zl::Shared::langString = next;
        zl::Shared::initSearchPaths(next);
        if (next == "en") {
            director()->replaceScene(engine::Scene::create());
            frames(2);
        } else {
            showMenu(next);
        }
        // For "en" the leaving scene has to end the held worker; for "de" the new run also has to
        // end by itself, which it does because both of its sets are empty.
        EXPECT_TRUE(until([] { return !UpdaterWrapper::hasWorker(); }));
        frames(2);
        EXPECT_TRUE(onPaths("/assets/" + next)) << "the new language's sets";
        EXPECT_FALSE(onPaths("/assets/fr"));
        UpdaterWrapper::abort();
    }
}

TEST_F(UpdaterScreensTest, TheDriverSurvivesAnUpdaterItCannotBuildAndASecondWorker) {
    // A file where the user-driven sets would go.
    { std::ofstream(userRoot()) << "in the way"; }
    // A plain file stands where the set folders belong, so the updater cannot be built. The driver
    // must turn that into an ended flow and not let it escape.
    showMenu("fr");
    EXPECT_EQ(ends, 1) << "the flow ends at once";
    EXPECT_FALSE(UpdaterWrapper::hasWorker());
    fs::remove(userRoot());

    service->setFiles("game", "all", {{"/x", "x"}});
    service->setFiles("game", "fr", {});
    showMenu("fr");
    ASSERT_TRUE(until([] { return topIs(zl::ASK_DOWNLOAD); }));
    // A second driver while the first one's worker is held.
    UpdaterManager* second = UpdaterManager::create("game", nullptr, false, false, false, "fr");
    int secondEnds = 0;
    second->setCallback([&] { ++secondEnds; });
    second->update();
    // The worker place is taken, so the second driver ends inside update(), and the first one's
    // question stays unanswered.
    EXPECT_EQ(secondEnds, 1);
}

// The pre-game scene must hand over to the game scene whether its update succeeds or not, or a
// broken service would keep the player out.
TEST_F(UpdaterScreensTest, ThePreGameSceneContinuesAfterItsUpdateEndsEitherWay) {
    struct Case {
        const char* what;
        bool refuse;
    };
    for (const Case c : {Case{"finished", false}, Case{"service error", true}}) {
        SCOPED_TRACE(c.what);
        // Both rounds start without installed files, so the first one has a file to fetch.
        fs::remove_all(userRoot());
        if (c.refuse) {
            support::AssetService::Manifest refused;
            refused.status = 500;
            service->setManifest("game", "all", refused);
        } else {
            service->setFiles("game", "all", {{"/g.txt", "g"}});
        }
        service->setFiles("game", "fr", {});
        engine::Scene* game = nullptr;
        // The factory runs when the update is over; `game` staying null until then is how the test
        // sees the moment of the hand-over.
        engine::Scene* pre = zl::UpdaterScene::scene("game", [&game] {
            game = engine::Scene::create();
            return game;
        });
        ASSERT_NE(pre, nullptr);
        director()->replaceScene(pre);
        // No button is pressed here, so the update has to go through without an answer from the
        // player.
        ASSERT_TRUE(until([&] { return game != nullptr; }));
        frames(2);
        EXPECT_EQ(director()->getRunningScene(), game);
        EXPECT_EQ(openDialogs(), 0u);
        if (!c.refuse) {
            EXPECT_TRUE(fs::exists(userRoot() / "all/g.txt"));
        }
    }
    // Without a factory there is nothing to continue to, so no scene is made.
    EXPECT_EQ(zl::UpdaterScene::scene("game", {}), nullptr);
}

} // namespace

namespace {

// The scene leaves while the worker waits in each place a run can wait: the
// driver's abort joins it within a second every time.
TEST_F(UpdaterScreensTest, LeavingTheSceneAbortsTheWorkerWithinASecondWhereverItWaits) {
    struct Case {
        const char* what;
        bool stallManifest;
        bool stallMultiget;
        MessageType press;  // the dialog to answer yes first, or WORKING for none
    };
    for (const Case c : {Case{"manifest", true, false, zl::WORKING}, Case{"question", false, false, zl::WORKING},
                         Case{"download", false, true, zl::ASK_DOWNLOAD}}) {
        SCOPED_TRACE(c.what);
        // The new service is built before the assignment destroys the old one, so the two cannot
        // share a port and the base addresses have to be set again.
        service = std::make_unique<support::AssetService>();
        zl::Updater::setBaseUrls(service->baseUrl(), service->baseUrl());
        fs::remove_all(userRoot());
        service->setFiles("game", "all", {{"/x.bin", std::string(60000, 'x')}});
        if (c.stallManifest) {
            support::AssetService::Manifest stalled;
            stalled.stall = true;
            service->setManifest("game", "all", stalled);
        }
        service->setFiles("game", "fr", {});
        support::AssetService::Multiget multiget;
        // The stall falls 20000 bytes into the 60000 of the file's content, so the worker is left
        // waiting in the middle of a download.
        if (c.stallMultiget) multiget.stallAfter = 16 + 48 + 20000;
        service->setMultiget(multiget);

        showMenu("fr");
        if (c.stallManifest) {
            // A logged request means that the worker has asked for the manifest and is now waiting
            // for an answer that does not come.
            ASSERT_TRUE(until([&] { return !service->requests().empty(); }));
        } else {
            ASSERT_TRUE(until([] { return topIs(zl::ASK_DOWNLOAD); }));
        }
        if (c.press == zl::ASK_DOWNLOAD) {
            press(top());
            // Pressing yes only lets the worker go on; progress above 0.05 shows that content is
            // arriving.
            ASSERT_TRUE(until([] { return UpdaterWrapper::state().progress > 0.05; }));
        }
        // The clock covers the scene change and both frames, because the abort and the join happen
        // on this thread while the scene leaves.
        const auto start = std::chrono::steady_clock::now();
        director()->replaceScene(engine::Scene::create());
        frames(2);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_FALSE(UpdaterWrapper::hasWorker());
        EXPECT_FALSE(UpdaterWrapper::getUpdater());
        zl::DialogManager::getInstance()->closeAllDialogs();
    }
}

} // namespace

namespace {

// The poll's answer to each state, fed by hand instead of by a worker.
TEST_F(UpdaterScreensTest, ThePollAnswersEachStateWithItsDialog) {
    struct Row {
        const char* what;
        bool asked;  // the question was shown (the flow is interactive)
        bool yes;    // and answered yes (the download dialog is open)
        zl::Updater::State state;
        int dialog;  // the message type on top afterwards, -1 none
    };
    const Row rows[] = {
        {"server error, quiet", false, false, zl::Updater::SERVER_ERROR, -1},
        {"server error after the question", true, false, zl::Updater::SERVER_ERROR, zl::SERVER_FAILURE},
        {"finished, quiet", false, false, zl::Updater::FINISHED, -1},
        {"finished after a download", true, true, zl::Updater::FINISHED, zl::UPDATE_FINISHED},
        {"failed, quiet", false, false, zl::Updater::FAILED, -1},
        {"progress", true, true, zl::Updater::PROGRESS, zl::DOWNLOADING},
        {"nothing available", false, false, zl::Updater::NOTHING_AVAILABLE, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // 150 is the number the poll should store; with the key deleted below, -1 afterwards means
        // that it stored nothing.
        zl::serverGameVersion = 150;
        engine::UserDefault::getInstance()->deleteValueForKey("currentBuildNumber");
        UpdaterManager* manager = UpdaterManager::create("game", nullptr, false, false, false, "fr");
        ASSERT_NE(manager, nullptr);
        scene()->addChild(manager);
        if (row.asked) {
            // Takes the worker's place: the callback records the state in the wrapper, and the
            // poll on the next line reads it. The second poll sees the same state again and must
            // not open another question.
            UpdaterWrapper::callback(zl::Updater::ASK_CONFIRMATION, 0.0);
            manager->updateProgress(0);
            ASSERT_TRUE(topIs(zl::ASK_DOWNLOAD));
            manager->updateProgress(0);
            EXPECT_EQ(openDialogs(), 1u) << "asked once";
            if (row.yes) press(top());
        }
        UpdaterWrapper::callback(row.state, 0.5);
        manager->updateProgress(0);
        if (row.dialog < 0) {
            EXPECT_EQ(openDialogs(), 0u);
        } else {
            EXPECT_EQ(openDialogs(), 1u);
            ASSERT_NE(top(), nullptr);
            EXPECT_EQ(top()->getType(), row.dialog);
        }
        if (row.state == zl::Updater::PROGRESS) {
            EXPECT_FLOAT_EQ(top()->getProgressBar()->getProgress(), 0.5f);
        }
        // Only these two states mean that the installation matches the server, so only they may
        // store the build. After an error the old number has to stay.
        const bool stores = row.state == zl::Updater::FINISHED || row.state == zl::Updater::NOTHING_AVAILABLE;
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("currentBuildNumber", -1), stores ? 150 : -1);
        UpdaterWrapper::abort();
        zl::DialogManager::getInstance()->closeAllDialogs();
        manager->removeFromParent();
        // The wrapper still holds the state of this row; without the reset the next row's manager
        // would start from it.
        UpdaterWrapper::callback(zl::Updater::NONE, 0.0);
    }
}

} // namespace

namespace {

// Offline (which this platform never reports, so the check is replaced).
TEST_F(UpdaterScreensTest, OfflineTheMenuEndsQuietlyADirectDownloadSaysSoAndThePreGameSceneGoesOn) {
    UpdaterManager::connectionCheck = [] { return false; };
    showMenu("fr");
    // The end comes during showMenu itself, with no worker started and no dialog opened.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(openDialogs(), 0u);
    EXPECT_FALSE(UpdaterWrapper::hasWorker());

    UpdaterManager* direct = UpdaterManager::create("game", nullptr, false, false, false, "fr");
    scene()->addChild(direct);
    // The user asked for this download, so unlike the menu's own check it has to say that there is
    // no connection.
    direct->downloadDirectly();
    EXPECT_TRUE(topIs(zl::NO_CONNECTION));
    EXPECT_FALSE(UpdaterWrapper::hasWorker());
    zl::DialogManager::getInstance()->closeAllDialogs();

    engine::Scene* game = nullptr;
    director()->replaceScene(zl::UpdaterScene::scene("game", [&game] { return game = engine::Scene::create(); }));
    frames(2);
    EXPECT_EQ(game, nullptr) << "0.2 s later, not at once";
    // 0.25 s of frames passes the 0.2 s delay with a little to spare.
    run(0.25f);
    EXPECT_NE(game, nullptr);
    EXPECT_EQ(openDialogs(), 0u);
}

} // namespace
