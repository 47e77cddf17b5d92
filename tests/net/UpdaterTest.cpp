/*
 * Runs the updater on a worker thread against a loopback service and checks what it reports, what
 * it requests and what it leaves on disk. A run fetches the manifests of the "all" set and the
 * language set, compares them with its file cache, and asks for the missing contents by hash in
 * one multiget. Contents are staged under a ".downloaded" name and then moved into place. The
 * tests script the service first, run, and then often call loadFileCache to see what was saved,
 * since a later run relies on it. Attempts, connections and aborts are checked the same way.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "UpdaterFixture.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"

using namespace nettest;
using zl::Updater;
namespace fs = std::filesystem;

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

// Takes what lies between the first and the last space. For "GET /a HTTP/1.1" these are at 3 and
// 6, so two characters from position 4 are kept: "/a".
std::string requestTarget(const support::AssetService::Request& request) {
    const auto sp1 = request.line.find(' ');
    return request.line.substr(sp1 + 1, request.line.rfind(' ') - sp1 - 1);
}

// Looks at PROGRESS reports only, since the number beside another state is not a position of the
// bar. Equal neighbours pass; a smaller value does not.
void expectProgressInBounds(const std::vector<Report>& reports) {
    double last = 0.0;
    for (const auto& [state, progress] : reports) {
        if (state != Updater::PROGRESS) continue;
        EXPECT_GE(progress, 0.0);
        EXPECT_LE(progress, 1.0);
        EXPECT_GE(progress, last) << "progress went back";
        last = progress;
    }
}

} // namespace

// The id is split at its first two slashes and the rest belongs to the platform, which is why
// "ios/x" stays whole. An id with fewer than two slashes is refused.
TEST_F(UpdaterTest, TheConstructorSplitsTheIdAndMakesTheSetFolders) {
    const Updater updater("http://127.0.0.1:1/asset/application", "vorn/es_MX/ios/x", root().string(), false);
    EXPECT_EQ(updater.idGame(), "vorn");
    EXPECT_EQ(updater.idLanguage(), "es_MX");
    EXPECT_EQ(updater.idPlatform(), "ios/x");
    EXPECT_TRUE(fs::is_directory(root() / "all"));
    EXPECT_TRUE(fs::is_directory(root() / "es_MX"));
    for (const char* id : {"vorn", "vorn/es_MX", ""}) {
        // Caught by hand because the text of the message is checked too, which EXPECT_THROW does
        // not do.
        try {
            Updater bad("http://127.0.0.1:1/asset/application", id, root().string(), false);
            ADD_FAILURE() << id;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Invalid id (use id in form GAME/LANGUAGE/PLATFORM, eg. vorn/es_MX/ios)");
        }
    }
    // A root whose own parent folders are missing is an error; they are not created on the way.
    EXPECT_THROW(Updater("http://127.0.0.1:1/asset/application", "g/fr/android",
                         (writableDir.path() / "no" / "such" / "root").string(), false),
                 std::runtime_error);
}

// Fixes the whole exchange of a first run: the order of the requests, their exact headers and
// bodies, the single connection, the installed files and the bytes of the cache.
TEST_F(UpdaterTest, AFirstRunAsksThenInstallsBothSetsOverOneConnection) {
    // One name starts with a slash and the other does not. Both must land under the set folder,
    // while the cache keeps each spelling as the manifest gave it.
    service->setFiles("game", "all", {{"/images/x.png", "picture"}, {"img/y.png", "why"}}, 130);
    // copy.res has the same content as x.png in the other set, so four files need only three
    // hashes.
    service->setFiles("game", "fr", {{"/lang/fr.res", "bonjour"}, {"/lang/copy.res", "picture"}});
    auto updater = makeUpdater();
    // The run is not confirmed in advance, so it has to stop at the question; the fixture confirms
    // when it sees it.
    const auto reports = runOnce(*updater, false);

    const std::vector<State> expected = {Updater::STARTED, Updater::ASK_CONFIRMATION, Updater::FINISHED};
    std::vector<State> milestones;
    for (const auto& r : reports)
        if (r.first != Updater::PROGRESS) milestones.push_back(r.first);
    EXPECT_EQ(milestones, expected);
    EXPECT_EQ(reports.back(), Report(Updater::FINISHED, 1.0));
    expectProgressInBounds(reports);
    // The build number comes from the manifest of the "all" set, the only one here that is given a
    // number.
    EXPECT_EQ(zl::serverGameVersion.load(), 130);

    EXPECT_EQ(read(root() / "all/images/x.png"), "picture");
    EXPECT_EQ(read(root() / "all/img/y.png"), "why");
    EXPECT_EQ(read(root() / "fr/lang/fr.res"), "bonjour");
    EXPECT_EQ(read(root() / "fr/lang/copy.res"), "picture");  // one entry feeds both files
    EXPECT_TRUE(exists("all/.ready"));
    EXPECT_TRUE(exists("fr/.ready"));
    EXPECT_TRUE(Updater::ready("fr", root().string()));
    // The staged name is gone because the file was renamed, not copied.
    EXPECT_FALSE(exists("all/images/x.png.downloaded"));

    // Read back from the store after the run, so the query must have carried the very id that was
    // stored.
    const int ab = engine::UserDefault::getInstance()->getIntegerForKey("ABTestingID", -1);
    const std::string query = "?appBuildNumber=121&zlkitBuildNumber=7&ab=" + std::to_string(ab);
    const auto requests = service->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].line, "GET /asset/application/game/all/android" + query + " HTTP/1.1");
    EXPECT_EQ(requests[1].line, "GET /asset/application/game/fr/android" + query + " HTTP/1.1");
    EXPECT_EQ(requests[2].line, "POST /asset/application/file/multiget HTTP/1.1");
    const std::string host = "127.0.0.1:" + std::to_string(service->port());
    // The whole list is compared, so an additional header would fail the test as well as a missing
    // one.
    EXPECT_EQ(requests[0].headers, (Headers{{"Connection", "keep-alive"}, {"Host", host}}));
    EXPECT_EQ(requests[2].headers, (Headers{{"Connection", "keep-alive"},
                                            {"Content-Type", "application/json"},
                                            {"Host", host},
                                            {"Transfer-Encoding", "chunked"}}));
    std::vector<std::string> hashes = {support::AssetService::sha1Of("picture"), support::AssetService::sha1Of("why"),
                                       support::AssetService::sha1Of("bonjour")};
    // The updater sends the hashes in ascending order and each one once, whatever the order of the
    // files.
    std::sort(hashes.begin(), hashes.end());
    EXPECT_EQ(requests[2].body, "{\"files\":[\"" + hashes[0] + "\",\"" + hashes[1] + "\",\"" + hashes[2] + "\"]}");
    for (const auto& request : requests) EXPECT_EQ(request.connection, 1);
    EXPECT_EQ(service->connections(), 1);

    // The cache names the files without their set folder, in ascending order.
    const std::string sha = support::AssetService::sha1Of("picture");
    // Every string in this text archive follows its length: 13 for "/images/x.png", 9 for
    // "img/y.png", 40 for a hash. The size ends an entry, 7 for "picture" and 3 for "why". The
    // name with the slash comes first because '/' sorts before 'i'.
    EXPECT_EQ(read(root() / "all/.cache"), "22 serialization::archive 18 0 0 2 0 0 0 13 /images/x.png 0 0 40 " + sha +
                                               " 7 9 img/y.png 40 " + support::AssetService::sha1Of("why") + " 3\n");
}

// When the cache already matches both manifests there is nothing to ask, fetch or move, and the
// run goes straight from STARTED to FINISHED.
TEST_F(UpdaterTest, UnchangedSetsFinishAfterTheTwoManifestsWithoutMarkers) {
    service->setFiles("game", "all", {{"/a.txt", "a"}});
    service->setFiles("game", "fr", {{"/b.txt", "b"}});
    auto updater = makeUpdater();
    ASSERT_EQ(runOnce(*updater).back(), Report(Updater::FINISHED, 1.0));
    // The markers are taken away so that their absence afterwards proves that a run without
    // changes does not write them.
    fs::remove(root() / "all/.ready");
    fs::remove(root() / "fr/.ready");
    // Leaves only the second run's requests in the log.
    service->clearLog();

    const auto reports = runOnce(*updater, false);
    EXPECT_EQ(reports, (std::vector<Report>{{Updater::STARTED, 0.0}, {Updater::FINISHED, 1.0}}));
    const auto requests = service->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].connection, requests[1].connection);
    EXPECT_FALSE(exists("all/.ready"));
    EXPECT_FALSE(exists("fr/.ready"));
}

// Starts from the state an earlier run could leave and covers four fates at once: changed.txt is
// fetched, gone.txt deleted, kept.txt left alone, and the staged s.res only moved.
TEST_F(UpdaterTest, AChangedARemovedAndAStagedFileEndInPlaceWithEmptiedFoldersGone) {
    const std::string oldSha = support::AssetService::sha1Of("old");
    const std::string stagedSha = support::AssetService::sha1Of("staged");
    // The updater learns from the cache what is installed, so the entries must agree with the
    // files written below.
    writeCache("all", {{"/changed.txt", oldSha, 3}, {"/deep/er/gone.txt", oldSha, 3}, {"/kept.txt", oldSha, 3}});
    // A finished download that was not moved yet is cached under its staged name. Its hash matches
    // the manifest, so it needs no request.
    writeCache("fr", {{"/s.res.downloaded", stagedSha, 6}});
    fs::create_directories(root() / "all/deep/er");
    std::ofstream(root() / "all/deep/er/gone.txt") << "old";
    std::ofstream(root() / "all/changed.txt") << "old";
    std::ofstream(root() / "all/kept.txt") << "old";
    std::ofstream(root() / "fr/s.res.downloaded") << "staged";
    service->setFiles("game", "all", {{"/changed.txt", "new"}, {"/kept.txt", "old"}});
    service->setFiles("game", "fr", {{"/s.res", "staged"}});

    auto updater = makeUpdater();
    const auto reports = runOnce(*updater);
    EXPECT_EQ(reports.back(), Report(Updater::FINISHED, 1.0));
    expectProgressInBounds(reports);
    EXPECT_EQ(read(root() / "all/changed.txt"), "new");
    EXPECT_EQ(read(root() / "fr/s.res"), "staged");
    EXPECT_FALSE(exists("fr/s.res.downloaded"));
    // Deleting gone.txt empties "er" and then "deep", and both folders go.
    EXPECT_FALSE(exists("all/deep"));
    EXPECT_TRUE(exists("all/kept.txt"));
    EXPECT_TRUE(exists("all/.ready"));
    EXPECT_TRUE(exists("fr/.ready"));

    const auto requests = service->requests();
    ASSERT_EQ(requests.size(), 3u);
    // Of the three files in the manifests only the changed one is requested.
    EXPECT_EQ(requests[2].body, "{\"files\":[\"" + support::AssetService::sha1Of("new") + "\"]}");
    for (const auto& request : requests) EXPECT_EQ(request.connection, 1);
    EXPECT_EQ(service->connections(), 1);

    const auto& cache = updater->fileCache();
    // The flag in the key separates the sets: false for "all", true for the language. The same
    // name can therefore stand in both.
    const Updater::FileCache expected = {
        {{"/changed.txt", false}, {support::AssetService::sha1Of("new"), 3}},
        {{"/kept.txt", false}, {oldSha, 3}},
        {{"/s.res", true}, {stagedSha, 6}},
    };
    EXPECT_EQ(cache, expected);
    // A second updater reads the cache from disk, which shows that the saved file and the first
    // one's memory agree.
    auto reloaded = makeUpdater();
    reloaded->loadFileCache();
    EXPECT_EQ(reloaded->fileCache(), expected);
}

// With nothing to download there is no question, but the multiget is still sent, with an empty
// list.
TEST_F(UpdaterTest, ADeletionAloneSendsAnEmptyMultigetWithoutAsking) {
    const std::string sha = support::AssetService::sha1Of("x");
    writeCache("all", {{"/x.txt", sha, 1}, {"/y.txt", sha, 1}});
    fs::create_directories(root() / "all");
    // Only y.txt is put on disk. x.txt is known from the cache alone, and the empty request shows
    // that the updater goes by the cache and does not look for the file.
    std::ofstream(root() / "all/y.txt") << "x";
    service->setFiles("game", "all", {{"/x.txt", "x"}});
    service->setFiles("game", "fr", {});
    auto updater = makeUpdater();
    const auto reports = runOnce(*updater, false);
    // The run was not confirmed in advance, so a question would have shown up in the reports.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                            [](const Report& r) { return r.first == Updater::ASK_CONFIRMATION; }),
              0);
    EXPECT_EQ(reports.back(), Report(Updater::FINISHED, 1.0));
    const auto requests = service->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].body, "{\"files\":[]}");
    EXPECT_FALSE(exists("all/y.txt"));
    EXPECT_TRUE(exists("all/.ready"));
}

// The client reuses a connection only when the answer says "keep-alive" in exactly this spelling.
// "close", no header at all and "Keep-Alive" each lead to a second connection for the second
// manifest.
TEST_F(UpdaterTest, EveryAnswerThatDoesNotKeepTheConnectionAliveMakesTheNextRequestConnectAnew) {
    for (const std::optional<std::string>& connection :
         {std::optional<std::string>("close"), std::optional<std::string>(), std::optional<std::string>("Keep-Alive")}) {
        auto fresh = std::make_unique<support::AssetService>();
        // After the swap `fresh` holds the previous service, which is destroyed at the end of the
        // round. Each round therefore counts its connections from zero.
        service.swap(fresh);
        support::AssetService::Manifest manifest;
        manifest.body = "{\"files\":[]}";
        manifest.connection = connection;
        service->setManifest("game", "all", manifest);
        service->setManifest("game", "fr", manifest);
        auto updater = makeUpdater();
        // Two empty sets with an empty cache are reported as nothing available, not as finished.
        EXPECT_EQ(runOnce(*updater).back(), Report(Updater::NOTHING_AVAILABLE, 0.0));
        EXPECT_EQ(service->connections(), 2) << connection.value_or("(none)");
    }
}

// Tests the last attempt that can still succeed: one try and five retries.
TEST_F(UpdaterTest, FiveCutMultigetsThenAGoodOneCompleteOnSixConnections) {
    service->setFiles("game", "all", {{"/big.bin", std::string(20000, 'b')}});
    service->setFiles("game", "fr", {});
    support::AssetService::Multiget multiget;
    multiget.cutAfter = 5000;
    multiget.cutAttempts = 5;
    service->setMultiget(multiget);
    auto updater = makeUpdater();
    const auto reports = runOnce(*updater);
    EXPECT_EQ(reports.back(), Report(Updater::FINISHED, 1.0));
    EXPECT_EQ(service->multigetCount(), 6);
    // The first connection carries both manifests and the first multiget. Each of the five cuts
    // costs a new one, so 1 + 5 = 6.
    EXPECT_EQ(service->connections(), 6);
    EXPECT_EQ(read(root() / "all/big.bin"), std::string(20000, 'b'));
}

// The same script without a limit on the cuts, so the sixth attempt breaks as well and the run
// must give up there.
TEST_F(UpdaterTest, SixCutMultigetsFailWithoutASeventhAttempt) {
    service->setFiles("game", "all", {{"/big.bin", std::string(20000, 'b')}});
    service->setFiles("game", "fr", {});
    support::AssetService::Multiget multiget;
    multiget.cutAfter = 5000;
    service->setMultiget(multiget);
    auto updater = makeUpdater();
    const auto reports = runOnce(*updater);
    EXPECT_EQ(reports.back(), Report(Updater::FAILED, 0.0));
    EXPECT_EQ(service->multigetCount(), 6);
    EXPECT_EQ(service->connections(), 6);
    EXPECT_FALSE(exists("all/big.bin"));
    EXPECT_FALSE(exists("all/.ready"));
    updater->loadFileCache();
    // Part of a file must not get an entry, or the next run would take it for a finished download.
    EXPECT_TRUE(updater->fileCache().empty());
}

// The cache is saved while the answer is still coming in, so a save can happen with the next file
// unfinished. That file must not be in it.
TEST_F(UpdaterTest, AFileCutAfterACacheSaveLeavesNoStagedEntryForIt) {
    // The answer sends the first entry (300 KiB, so a save follows it), then
    // the second, cut every time.  Entries go in hash order: pick contents
    // whose hashes sort that way.
    std::string first(300 * 1024, 'a');
    const std::string second(10000, 's');
    while (support::AssetService::sha1Of(first) > support::AssetService::sha1Of(second)) ++first[0];
    service->setFiles("game", "all", {{"/a.bin", first}, {"/b.bin", second}});
    service->setFiles("game", "fr", {});
    support::AssetService::Multiget multiget;
    // The cut lies 6000 bytes into the second content. That is more than one read of 4096, so its
    // staged file has been started, and less than its 10000 bytes, so it is never complete.
    multiget.cutAfter = 16 + 48 + first.size() + 48 + 6000;  // the client reads 4 KiB at once
    service->setMultiget(multiget);
    auto updater = makeUpdater();
    EXPECT_EQ(runOnce(*updater).back(), Report(Updater::FAILED, 0.0));
    updater->loadFileCache();
    EXPECT_EQ(updater->fileCache().count({"/b.bin.downloaded", false}), 0u);
    // The first file was complete and checked before the cut, so its entry survives the failed run
    // and saves the download next time.
    EXPECT_EQ(updater->fileCache().count({"/a.bin.downloaded", false}), 1u);

    // The next run only moves the completed file and fetches the other.
    service->setMultiget({});
    EXPECT_EQ(runOnce(*updater).back(), Report(Updater::FINISHED, 1.0));
    // Only the second hash is asked for; the first file is already staged and just has to be
    // moved.
    EXPECT_EQ(service->requests().back().body, "{\"files\":[\"" + support::AssetService::sha1Of(second) + "\"]}");
    EXPECT_EQ(read(root() / "all/a.bin"), first);
    EXPECT_EQ(read(root() / "all/b.bin"), second);
}

TEST_F(UpdaterTest, AFileCutWhileARetryRewritesItLosesTheStagedEntryOfTheEarlierAttempt) {
    // Entries in hash order: big (a save follows it), x, y.  The first
    // attempt completes big and x and is cut inside y; every later one is
    // cut inside x, after big's save.  x's earlier entry must not survive
    // those saves while its file lies truncated.
    std::string big(300 * 1024, 'a');
    std::string x(9000, 'x');
    std::string y(9000, 'y');
    const auto sha = [](const std::string& s) { return support::AssetService::sha1Of(s); };
    // x stays as it is and the other two are changed around it: big until its hash sorts before
    // x's, y until its hash sorts after. The order of the answer is then big, x, y.
    while (sha(big) > sha(x) || sha(x) > sha(y)) {
        if (sha(big) > sha(x)) ++big[0];
        else ++y[0];
    }
    service->setFiles("game", "all", {{"/big.bin", big}, {"/x.bin", x}, {"/y.bin", y}});
    service->setFiles("game", "fr", {});
    support::AssetService::Multiget multiget;
    // Where x's content begins: 16 + 48 + 307200 + 48 = 307312.
    const std::size_t xStart = 16 + 48 + big.size() + 48;
    // The first attempt ends at 307312 + 9000 + 48 + 6000 = 322360, inside y and after a complete
    // x. The later ones end at 313312, with 6000 of x's 9000 bytes sent.
    multiget.cuts = {xStart + x.size() + 48 + 6000};
    multiget.cutAfter = xStart + 6000;
    service->setMultiget(multiget);
    auto updater = makeUpdater();
    EXPECT_EQ(runOnce(*updater).back(), Report(Updater::FAILED, 0.0));
    EXPECT_EQ(service->multigetCount(), 6);
    updater->loadFileCache();
    EXPECT_EQ(updater->fileCache().count({"/big.bin.downloaded", false}), 1u);
    // The first attempt staged x in full, but a later one opened the same file again and was cut.
    // An entry from the first attempt would now vouch for a shortened file.
    EXPECT_EQ(updater->fileCache().count({"/x.bin.downloaded", false}), 0u);
    EXPECT_EQ(updater->fileCache().count({"/y.bin.downloaded", false}), 0u);
}

// An answer that is complete but lacks a file differs from a broken one: asking again would bring
// the same, so there is one attempt, and the files that did come are installed.
TEST_F(UpdaterTest, ARequestedFileTheAnswerLacksFailsTheRunWithoutMarkers) {
    service->setFiles("game", "all", {{"/here.txt", "here"}, {"/lost.txt", "lost"}});
    service->setFiles("game", "fr", {});
    support::AssetService::Multiget multiget;
    multiget.omit = {support::AssetService::sha1Of("lost")};
    service->setMultiget(multiget);
    auto updater = makeUpdater();
    const auto reports = runOnce(*updater);
    EXPECT_EQ(reports.back(), Report(Updater::FAILED, 0.0));
    EXPECT_EQ(read(root() / "all/here.txt"), "here");
    EXPECT_FALSE(exists("all/lost.txt"));
    // A marker stands for a complete set, so one missing file holds back the markers of both.
    EXPECT_FALSE(exists("all/.ready"));
    EXPECT_FALSE(exists("fr/.ready"));
    EXPECT_EQ(service->multigetCount(), 1);

    service->setMultiget({});
    service->clearLog();
    EXPECT_EQ(runOnce(*updater).back(), Report(Updater::FINISHED, 1.0));
    // here.txt was installed and cached by the failed run, so the next one asks for the lost file
    // alone.
    EXPECT_EQ(service->requests().back().body, "{\"files\":[\"" + support::AssetService::sha1Of("lost") + "\"]}");
    EXPECT_TRUE(exists("all/.ready"));
}

TEST_F(UpdaterTest, ContentThatDoesNotMatchItsHashIsRetriedAndNeverInstalled) {
    service->setFiles("game", "all", {{"/x.txt", "real"}});
    service->setFiles("game", "fr", {});
    support::AssetService::Multiget multiget;
    // "fake" is as long as "real", so a check of the size would let it pass and only the hash
    // gives it away.
    multiget.wrong = {{support::AssetService::sha1Of("real"), "fake"}};
    service->setMultiget(multiget);
    auto updater = makeUpdater();
    EXPECT_EQ(runOnce(*updater).back(), Report(Updater::FAILED, 0.0));
    // A wrong hash is treated like a broken transfer and uses up all six attempts.
    EXPECT_EQ(service->multigetCount(), 6);
    EXPECT_FALSE(exists("all/x.txt"));
    updater->loadFileCache();
    EXPECT_TRUE(updater->fileCache().empty());
}

// The manifest gives the hash in upper case while the one computed from the content is in lower
// case. The size is sent as the string "4", which is accepted as a number.
TEST_F(UpdaterTest, HashesCompareWithoutRegardToCase) {
    std::string upper = service->addContent("real");
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    support::AssetService::Manifest manifest;
    manifest.body = "{\"files\":[{\"filename\":\"/x.txt\",\"sha1\":\"" + upper + "\",\"size\":\"4\"}]}";
    service->setManifest("game", "all", manifest);
    service->setFiles("game", "fr", {});
    auto updater = makeUpdater();
    EXPECT_EQ(runOnce(*updater).back(), Report(Updater::FINISHED, 1.0));
    EXPECT_EQ(read(root() / "all/x.txt"), "real");
    // The request repeats the hash in the manifest's spelling; case is ignored only when
    // comparing.
    EXPECT_EQ(service->requests().back().body, "{\"files\":[\"" + upper + "\"]}");
}

TEST_F(UpdaterTest, AStagingFileThatCannotBeWrittenFailsTheRunWithoutAStagedEntry) {
    service->setFiles("game", "all", {{"/full.bin", std::string(9000, 'x')}, {"/dir.bin", "d"}});
    service->setFiles("game", "fr", {});
    fs::create_directories(root() / "all");
    // The link takes the staged name, so the updater opens it in place of a file of its own, and
    // writing to /dev/full fails for lack of space. The folder above is made first because the
    // link needs it.
    fs::create_symlink("/dev/full", root() / "all/full.bin.downloaded");  // a full disk
    auto updater = makeUpdater();
    EXPECT_EQ(runOnce(*updater).back(), Report(Updater::FAILED, 0.0));
    EXPECT_EQ(service->multigetCount(), 6);
    updater->loadFileCache();
    // An entry may be added only after the content has really been written, which never happens
    // here.
    EXPECT_EQ(updater->fileCache().count({"/full.bin.downloaded", false}), 0u);
}

// The total in the answer comes from the server and can be wrong. 0 cannot serve as a divisor, and
// with 10 the 30000 bytes received would count as 3000 times the whole, so the progress has to be
// limited.
TEST_F(UpdaterTest, ProgressStaysOnTheBarWhateverTotalSizeTheAnswerGives) {
    for (const std::uint64_t total : {std::uint64_t(0), std::uint64_t(10)}) {
        auto fresh = std::make_unique<support::AssetService>();
        service.swap(fresh);
        // Without this the second round would find the file installed and download nothing.
        fs::remove_all(root());
        service->setFiles("game", "all", {{"/x.bin", std::string(30000, 'x')}});
        service->setFiles("game", "fr", {});
        support::AssetService::Multiget multiget;
        multiget.totalSize = total;
        service->setMultiget(multiget);
        auto updater = makeUpdater();
        const auto reports = runOnce(*updater);
        EXPECT_EQ(reports.back(), Report(Updater::FINISHED, 1.0));
        expectProgressInBounds(reports);
        if (total == 0) {
            // Nothing known of the download: the bar stays at 0 until the files move.
            for (const auto& [state, progress] : reports) {
                // Values from 0.75 upwards come from moving the files and are left out; anything
                // reported below that must be exactly 0.
                if (state == Updater::PROGRESS && progress < 0.75) {
                    EXPECT_EQ(progress, 0.0);
                }
            }
        }
    }
}

// Separates two kinds of trouble: a refusal by the server ends in SERVER_ERROR, an answer that
// cannot be used in FAILED.
TEST_F(UpdaterTest, BadManifestsAndAnswersEndInTheirStates) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        State expected;
    };
    const std::string good = support::AssetService::sha1Of("x");
    // In the first row the status decides before the body is looked at, since "{}" alone would be
    // FAILED. A null "error" still counts, so its presence is enough. "/a..b.png" leaves no
    // folder, yet is refused: two dots in a row are not allowed anywhere in a name.
    const std::vector<Case> cases = {
        {"non-200", 500, "{}", Updater::SERVER_ERROR},
        {"error member", 200, "{\"error\":null,\"files\":[]}", Updater::SERVER_ERROR},
        {"not JSON", 200, "<html>", Updater::FAILED},
        {"top level array", 200, "[]", Updater::FAILED},
        {"no files", 200, "{\"currentBuildNumber\":3}", Updater::FAILED},
        {"files not an array", 200, "{\"files\":{}}", Updater::FAILED},
        {"entry not an object", 200, "{\"files\":[1]}", Updater::FAILED},
        {"no sha1", 200, "{\"files\":[{\"filename\":\"/x\",\"size\":1}]}", Updater::FAILED},
        {"size not a number", 200, "{\"files\":[{\"filename\":\"/x\",\"sha1\":\"" + good + "\",\"size\":\"a\"}]}",
         Updater::FAILED},
        {"dot dot", 200, "{\"files\":[{\"filename\":\"/a..b.png\",\"sha1\":\"" + good + "\",\"size\":1}]}",
         Updater::FAILED},
        {"bad build number", 200, "{\"currentBuildNumber\":\"new\",\"files\":[]}", Updater::FAILED},
    };
    for (const Case& c : cases) {
        support::AssetService::Manifest manifest;
        manifest.status = c.status;
        manifest.body = c.body;
        service->setManifest("game", "all", manifest);
        service->setFiles("game", "fr", {{"/y", "y"}});
        auto updater = makeUpdater();
        const auto reports = runOnce(*updater);
        // Comparing the full list shows that a bad manifest ends the run before the question,
        // although the language set does have a file to offer.
        EXPECT_EQ(reports, (std::vector<Report>{{Updater::STARTED, 0.0}, {c.expected, 0.0}})) << c.what;
    }

    service->setFiles("game", "all", {});
    service->setFiles("game", "fr", {});
    auto updater = makeUpdater();
    EXPECT_EQ(runOnce(*updater).back(), Report(Updater::NOTHING_AVAILABLE, 0.0));

    struct MultigetCase {
        const char* what;
        support::AssetService::Multiget script;
        State expected;
        // Tells a final answer from one worth retrying: a refusal stops after 1, a broken answer
        // goes on to 6.
        int attempts;
    };
    support::AssetService::Multiget refused;
    refused.status = 503;
    support::AssetService::Multiget shortCount;
    // The answer announces two entries more than it contains, so the client runs out of data while
    // it still expects a file, as with a cut transfer.
    shortCount.extraCount = 2;
    support::AssetService::Multiget chunked;
    chunked.chunked = true;
    support::AssetService::Multiget extra;
    // Content nobody asked for must be skipped without harm to the run, and it must not appear on
    // disk under its hash.
    extra.unrequested = {"not asked"};
    for (const MultigetCase& c : {MultigetCase{"refused", refused, Updater::SERVER_ERROR, 1},
                                  MultigetCase{"fileCount too large", shortCount, Updater::FAILED, 6},
                                  MultigetCase{"chunked", chunked, Updater::FINISHED, 1},
                                  MultigetCase{"unrequested entry", extra, Updater::FINISHED, 1}}) {
        auto fresh = std::make_unique<support::AssetService>();
        service.swap(fresh);
        fs::remove_all(root());
        service->setFiles("game", "all", {{"/x.txt", "x"}});
        service->setFiles("game", "fr", {});
        service->setMultiget(c.script);
        auto run = makeUpdater();
        EXPECT_EQ(runOnce(*run).back().first, c.expected) << c.what;
        EXPECT_EQ(service->multigetCount(), c.attempts) << c.what;
        EXPECT_FALSE(exists("all/" + support::AssetService::sha1Of("not asked"))) << c.what;
    }
}

// An abort has to reach the worker in each place where it can wait: for a manifest, for the user,
// and for the rest of a download.
TEST_F(UpdaterTest, AnAbortEndsTheRunWithinASecondInEveryState) {
    struct Case {
        const char* what;
        State waitFor;
        bool stallManifest;
        bool stallMultiget;
        bool confirm;
    };
    for (const Case& c : {Case{"waiting for the manifest", Updater::STARTED, true, false, true},
                          Case{"asking for confirmation", Updater::ASK_CONFIRMATION, false, false, false},
                          Case{"downloading", Updater::PROGRESS, false, true, true}}) {
        auto fresh = std::make_unique<support::AssetService>();
        service.swap(fresh);
        fs::remove_all(root());
        service->setFiles("game", "all", {{"/x.bin", std::string(50000, 'x')}});
        if (c.stallManifest) {
            support::AssetService::Manifest stalled;
            stalled.stall = true;
            service->setManifest("game", "all", stalled);
        }
        service->setFiles("game", "fr", {});
        support::AssetService::Multiget multiget;
        // The answer stops 30000 bytes into the 50000 of the file, so the worker is left waiting
        // for data.
        if (c.stallMultiget) multiget.stallAfter = 16 + 48 + 30000;
        service->setMultiget(multiget);

        // The order of these three matters: locals are destroyed in reverse, so the worker ends
        // while the updater and the reports it uses still exist.
        auto updater = makeUpdater();
        Reports reports;
        Worker worker(*updater, reports, c.confirm);
        ASSERT_TRUE(reports.waitFor(c.waitFor)) << c.what;
        if (c.stallMultiget) {
            // Until the stalled part of the answer has been read.
            for (int i = 0; i < 500; ++i) {
                const auto all = reports.all();
                // Progress above 0.1 shows that content has come in. If it never does, the loop
                // ends after 500 rounds of 10 ms, about 5 s.
                if (!all.empty() && all.back().first == Updater::PROGRESS && all.back().second > 0.1) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        } else {
            // The report comes before the wait it announces, so the worker gets a moment to reach
            // it.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_LT(worker.stop().count(), 1000) << c.what;
        const auto states = reports.states();
        const Report last = reports.all().back();
        // FINISHED is used for two ends: with 1.0 the update is complete, with 0.0 it was aborted.
        // Only the second is allowed here.
        EXPECT_TRUE(last.first != Updater::FINISHED || last.second == 0.0) << c.what;
        EXPECT_EQ(std::count(states.begin(), states.end(), Updater::FAILED), 0) << c.what;
        if (c.waitFor == Updater::ASK_CONFIRMATION) {
            EXPECT_EQ(reports.all().back(), Report(Updater::FINISHED, 0.0));
            EXPECT_EQ(service->multigetCount(), 0);
        }
        // Read from disk again: the content that had arrived before the abort is incomplete and
        // must not be in the cache.
        updater->loadFileCache();
        EXPECT_TRUE(updater->fileCache().empty()) << c.what;
    }
}

// With the flag set, one updater goes through the languages of the plist in turn, whatever its own
// language is.
TEST_F(UpdaterTest, TheAllLanguagesPassRunsEveryLanguageButEnglishAndReportsOnce) {
    writeAsset("ZeltoInfo.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>languages</key><array>"
                                  "<string>en</string><string>fr</string><string>de</string></array></dict></plist>");
    zl::Shared::downloadAllLanguages = true;
    service->setFiles("game", "all", {{"/a.txt", "a"}});
    service->setFiles("game", "fr", {{"/f.txt", "f"}});
    service->setFiles("game", "de", {{"/d.txt", "d"}});
    // "es" is not in the plist, so its return in idLanguage below shows that the pass puts the
    // updater's own language back.
    auto updater = makeUpdater("es");
    Reports seen;
    {
        Worker worker(*updater, seen, false);
        EXPECT_TRUE(worker.join());
    }
    const auto reports = seen.all();
    // The flag is global, so it is cleared as soon as the worker is done and before the checks.
    zl::Shared::downloadAllLanguages = false;
    // The worker only posts the pause and the resume; they run here, on the main thread. One frame
    // handles both, so the director must not be paused at the end.
    engine::Director::getInstance()->mainLoop(1.0f / 60);  // the posted pause and resume

    std::vector<State> milestones;
    for (const auto& r : reports)
        if (r.first != Updater::PROGRESS) milestones.push_back(r.first);
    // The nested runs confirm themselves, and only the pass reports the end.
    EXPECT_EQ(milestones, (std::vector<State>{Updater::STARTED, Updater::ASK_CONFIRMATION, Updater::STARTED,
                                              Updater::ASK_CONFIRMATION, Updater::FINISHED}));
    EXPECT_EQ(reports.back(), Report(Updater::FINISHED, 1.0));
    EXPECT_EQ(updater->idLanguage(), "es");
    EXPECT_EQ(read(root() / "fr/f.txt"), "f");
    EXPECT_EQ(read(root() / "de/d.txt"), "d");
    std::vector<std::string> targets;
    // 36 characters reach past the language: "/asset/application/game/fr/android" has 34.
    for (const auto& request : service->requests()) targets.push_back(requestTarget(request).substr(0, 36));
    EXPECT_EQ(std::count_if(targets.begin(), targets.end(),
                            [](const std::string& t) { return t.find("/game/en/") != std::string::npos; }),
              0);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
}

// Aborts at every moment of a run, from the first request to the last
// rename: the worker always ends within a second, and whatever the cache
// vouches for afterwards is on disk with the content it names.
TEST_F(UpdaterTest, AnAbortAtAnyMomentEndsPromptlyAndLeavesNothingHalfWrittenVouchedFor) {
    support::AssetService::Options options;
    // Up to 40 runs share this service and each opens a connection of its own, so the limit is set
    // well above that.
    options.maxConnections = 256;
    service = std::make_unique<support::AssetService>(options);
    service->setFiles("game", "all", {{"/big.bin", std::string(600000, 'b')}, {"/x/small.txt", "small"}});
    service->setFiles("game", "fr", {{"/f.txt", std::string(300000, 'f')}});
    // Bounds the whole loop on a slow machine; fewer rounds then run, but none is judged
    // differently.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    for (int i = 0; i < 40 && std::chrono::steady_clock::now() < deadline; ++i) {
        fs::remove_all(root());
        auto updater = makeUpdater();
        Reports reports;
        // Even rounds go straight through, odd ones are confirmed from here, so the aborts also
        // fall around the question.
        const bool preConfirmed = i % 2 == 0;
        Worker worker(*updater, reports, preConfirmed);
        // Grows by 4 ms a round, from 0 to 156. An odd round first waits half of it before
        // confirming, so the last one is aborted after about 234 ms.
        const auto delay = std::chrono::milliseconds(i * 4);
        if (!preConfirmed) {
            std::this_thread::sleep_for(delay / 2);
            updater->confirm();
        }
        std::this_thread::sleep_for(delay);
        // A cache save syncs to disk and no abort cuts it short: on a busy
        // disk that alone can take a second, so the bound here is looser
        // than the one for the waits of the network.
        EXPECT_LT(worker.stop().count(), 5000) << "abort after " << delay.count() << " ms";
        const auto states = reports.states();
        // Wherever the abort falls, it must not be reported as a failure.
        EXPECT_EQ(std::count(states.begin(), states.end(), Updater::FAILED), 0) << i;

        updater->loadFileCache();
        // An early abort leaves an empty cache and nothing to check. Otherwise pathOf turns each
        // key, staged or installed, into its file, whose size and hash must both match. An entry
        // saved before its content was complete, or left behind by a rename, would fail here.
        for (const auto& [key, entry] : updater->fileCache()) {
            const std::string content = read(updater->pathOf(key));
            EXPECT_EQ(content.size(), entry.size) << key.name;
            EXPECT_EQ(support::AssetService::sha1Of(content), entry.sha1) << key.name;
        }
    }
}
