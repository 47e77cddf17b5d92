/*
 * Checks how the updater treats names and files: reading the versions file, mapping manifest names
 * to folders, building request bodies, loading and saving the .cache archives, and deleting what
 * is no longer listed. Files live under root() in two set folders, "all" and the language's "fr",
 * each with its own .cache; in a key, the bool beside the name is true for the language set.
 * Static functions are checked by tables, while the rest runs on the UpdaterTest fixture with its
 * package, writable folder and local service. The last test feeds random cache keys to whole runs
 * and compares the tree around root() before and after.
 */
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "UpdaterFixture.h"
#include "net/ABTestingManager.h"
#include "net/ReleaseNotesDialog.h"
#include "net/VersionsFile.h"

using namespace nettest;
using zl::Updater;
namespace fs = std::filesystem;

namespace {

const std::string kSha = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
const std::string kSha2 = "a9993e364706816aba3e25717850c26c9cd0d89d";

// Lists the paths below `top`, with "/" after a folder and the size after a file, so a one-byte
// keep.txt appears as ".../keep.txt:1". Comparing two results reveals files that were added,
// removed or resized.
std::set<std::string> treeOutside(const fs::path& top, const fs::path& excluded) {
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        const std::string path = entry.path().string();
        // The slash added to the prefix matters: without it, excluding ".../assets" would also
        // hide a neighbour such as ".../assetsX", and damage there would go unnoticed.
        if (path == excluded.string() || path.rfind(excluded.string() + "/", 0) == 0) continue;
        out.insert(path + (entry.is_directory() ? "/" : ":" + std::to_string(entry.is_regular_file() ? fs::file_size(entry) : 0)));
    }
    return out;
}

} // namespace

TEST(VersionsFile, ReadsBothNumbersAsScanfsPercentIWould) {
    struct Case {
        const char* text;
        int build;
        int zlkit;
    };
    // Numbers follow their prefix: 0x1F is 31, 010 is octal 8, and 09 stops at the 9 and gives 0,
    // as 12abc stops after 12. Values out of range are held to the limits of int. The last of two
    // build lines wins, and a lone \r ends a line too. A key counts only at the start of a line
    // with its colon directly behind it, so "build 3" and " build: 4" are ignored.
    for (const Case& c : {Case{"build: 121\r\nzlkit: 7\r\n", 121, 7},
                          Case{"build: 121\nzlkit: 7", 121, 7},
                          Case{"", 0, 0},
                          Case{"zlkit: 0x1F\nbuild: 010", 8, 31},
                          Case{"build: 1\nbuild: 2\n", 2, 0},
                          Case{"build:   -5\rzlkit:+9", -5, 9},
                          Case{"build 3\n build: 4\nbuild: x\nbeta\n", 0, 0},
                          Case{"build: 99999999999999999999\nzlkit: -0x80000001", INT_MAX, INT_MIN},
                          Case{"build: 0x\nzlkit: 09", 0, 0},
                          Case{"build: 12abc\nzlkit: 0XfF", 12, 255}}) {
        const auto numbers = zl::VersionsFile::parse(c.text);
        EXPECT_EQ(numbers.build, c.build) << c.text;
        EXPECT_EQ(numbers.zlkit, c.zlkit) << c.text;
    }
}

TEST_F(UpdaterTest, TheVersionsFileIsReadThroughTheSearchPathsByUpdaterAndNotice) {
    EXPECT_EQ(zl::VersionsFile::read().build, 121);
    EXPECT_EQ(zl::ReleaseNotesDialog::packagedBuildNumber(), 121);
    // With the file gone the numbers are 0 and nothing is thrown. It also shows that the numbers
    // read a moment ago are not kept between calls.
    fs::remove(package.path() / "zlother/versions.txt");
    EXPECT_EQ(zl::VersionsFile::read().build, 0);
    EXPECT_EQ(zl::VersionsFile::read().zlkit, 0);
}

// checkName returns the reason for a refusal, and an empty string for an accepted name.
TEST(UpdaterNames, OnlyNamesThatStayInsideTheirSetAreAccepted) {
    struct Case {
        std::string name;
        // With this set, one ".downloaded" is taken off the end before the other rules apply. That
        // is why ".downloaded" counts as empty, "/.ready.downloaded" as reserved, and a doubled
        // suffix is still a staging name.
        bool staged;
        std::string why;
    };
    // The reserved names apply only to the first component, and only as a whole: "/.ready/x" is
    // refused, "/x/.ready" and "/.readyx" pass. Two dots in a row are refused anywhere, even
    // inside "a..b.png". The name with a NUL is built with an explicit length, as the literal
    // would otherwise end at "x".
    for (const Case& c : {Case{"/img/x.png", false, ""}, Case{"img/x.png", false, ""},
                          Case{"a..b.png", false, "contains .."}, Case{"/../x", false, "contains .."},
                          Case{"", false, "empty"}, Case{"/.ready", false, "reserved name"},
                          Case{".ready", false, "reserved name"}, Case{"/.cache", false, "reserved name"},
                          Case{".cache", false, "reserved name"}, Case{std::string("x\0y", 3), false, "control character"},
                          Case{"x\ny", false, "control character"},
                          Case{"/x.png.downloaded", false, "staging name"},
                          Case{"/x.png.downloaded", true, ""}, Case{"/.ready.downloaded", true, "reserved name"},
                          Case{".downloaded", true, "empty"}, Case{"/x.downloaded.downloaded", true, "staging name"},
                          Case{"/SD/", false, "names a folder"}, Case{"/SD/.", false, "names a folder"},
                          Case{".", false, "names a folder"}, Case{"/./x", false, ""},
                          Case{"/.ready/x", false, "reserved name"}, Case{".cache/x", false, "reserved name"},
                          Case{"/x/.ready", false, ""}, Case{"/.readyx", false, ""}}) {
        EXPECT_EQ(Updater::checkName(c.name, c.staged), c.why) << c.name;
    }
}

TEST_F(UpdaterTest, ManifestNamesMapToTheirSetFolder) {
    auto updater = makeUpdater();
    const std::string r = root().string();
    // The leading slash is optional: both spellings give the same path, and neither makes it
    // absolute.
    EXPECT_EQ(updater->pathOf({"/img/x.png", false}), r + "/all/img/x.png");
    EXPECT_EQ(updater->pathOf({"img/x.png", false}), r + "/all/img/x.png");
    EXPECT_EQ(updater->pathOf({"/img/x.png", true}), r + "/fr/img/x.png");
    for (const std::string& name : {std::string("/.ready"), std::string("x\0y", 3), std::string("")}) {
        // JSON has to carry the NUL as an escape, so the parser accepts the text itself and the
        // refusal must come from the check on the decoded name.
        const std::string body = "{\"files\":[{\"filename\":\"" + (name.size() == 3 && name[1] == 0 ? std::string("x\\u0000y") : name) +
                                 "\",\"sha1\":\"" + kSha + "\",\"size\":0}]}";
        EXPECT_THROW((void)Updater::parseManifest(body), std::runtime_error) << body;
    }
    // Both numbers are quoted here: the build number and the size must be accepted as strings as
    // well as plain numbers.
    const auto manifest = Updater::parseManifest(
        "{\"currentBuildNumber\":\"121\",\"files\":[{\"filename\":\"/SD/x.png\",\"sha1\":\"" + kSha + "\",\"size\":\"0\"}]}");
    EXPECT_EQ(manifest.currentBuildNumber, 121);
    ASSERT_EQ(manifest.files.size(), 1u);
    EXPECT_EQ(manifest.files[0].name, "/SD/x.png");
}

TEST_F(UpdaterTest, MultigetBodiesEscapeWhatTheManifestGave) {
    Updater::Requests requests;
    // Indexing alone inserts the key with a default value, which is enough because the body lists
    // nothing but keys.
    requests[kSha2];
    requests[kSha];
    EXPECT_EQ(Updater::multigetBody(requests), "{\"files\":[\"" + kSha2 + "\",\"" + kSha + "\"]}");
    EXPECT_EQ(Updater::multigetBody({}), "{\"files\":[]}");
    Updater::Requests hostile;
    // The key contains quotes, a comma and a trailing backslash. Unescaped, it would split into
    // further array elements or swallow the closing quote; escaped, it stays a single JSON string.
    hostile["a\",\"b\\"];
    EXPECT_EQ(Updater::multigetBody(hostile), "{\"files\":[\"a\\\",\\\"b\\\\\"]}");
}

TEST_F(UpdaterTest, CacheFilesOfTheOlderAppLoadAndOursLoadBack) {
    fs::create_directories(root() / "all");
    fs::create_directories(root() / "fr");
    // As the older app wrote them (archive version 15).
    std::ofstream(root() / "all/.cache") << "22 serialization::archive 15 0 0 2 0 0 0 13 /images/x.png 0 0 40 " << kSha
                                         << " 1234 23 /lang/fr.res.downloaded 40 " << kSha2 << " 7\n";
    std::ofstream(root() / "fr/.cache") << "22 serialization::archive 15 0 0 0 0\n";
    auto updater = makeUpdater();
    updater->loadFileCache();
    // Both keys carry false because they come from the "all" file; the set is not part of the
    // stored text.
    const Updater::FileCache expected = {{{"/images/x.png", false}, {kSha, 1234}},
                                         {{"/lang/fr.res.downloaded", false}, {kSha2, 7}}};
    EXPECT_EQ(updater->fileCache(), expected);

    updater->saveFileCache();
    // Saving writes archive version 18 whatever version was loaded. Apart from that number the
    // text is the same as the older one.
    EXPECT_EQ(read(root() / "all/.cache"), "22 serialization::archive 18 0 0 2 0 0 0 13 /images/x.png 0 0 40 " + kSha +
                                               " 1234 23 /lang/fr.res.downloaded 40 " + kSha2 + " 7\n");
    EXPECT_EQ(read(root() / "fr/.cache"), "22 serialization::archive 18 0 0 0 0\n");
    auto again = makeUpdater();
    again->loadFileCache();
    EXPECT_EQ(again->fileCache(), expected);
}

// The loader keeps what it has read in full, drops the entry where the damage begins, and reports
// it by a line on stdout instead of an exception.
TEST_F(UpdaterTest, ADamagedCacheKeepsTheEntriesReadBeforeTheDamage) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t kept;
    };
    const std::string head = "22 serialization::archive 18 0 0 ";
    // One complete entry named "a", with the class information that a first entry carries. Each
    // case that expects one kept entry starts with it.
    const std::string first = "0 0 0 1 a 0 0 40 " + kSha + " 1 ";
    for (const Case& c : {
             // A length or count from the file must not be trusted for an allocation. With a count
             // of 2^64 - 1 the loader still has to deliver entry "a" and then stop at the end of
             // the text. The last case has a size above 4294967295, which does not fit the 32-bit
             // field, so entry "b" is dropped.
             Case{"huge name length", head + "2 " + first + "99999999999999999 b 40 " + kSha + " 1\n", 1},
             Case{"huge sha1 length", head + "2 " + first + "1 b 18446744073709551615 x 1\n", 1},
             Case{"huge count", head + "18446744073709551615 " + first, 1},
             Case{"cut short", head + "3 " + first + "1 b 40 " + kSha.substr(0, 20), 1},
             Case{"huge signature length", "99999999999999 serialization::archive 18 0 0 0 0\n", 0},
             Case{"not an archive", "garbage", 0},
             Case{"newer library", "22 serialization::archive 99 0 0 0 0\n", 0},
             Case{"size beyond 32 bits", head + "2 " + first + "1 b 40 " + kSha + " 99999999999\n", 1},
         }) {
        fs::create_directories(root() / "all");
        std::ofstream(root() / "all/.cache", std::ios::binary | std::ios::trunc) << c.text;
        // A new updater for each case, so the entries counted come from this file alone.
        auto updater = makeUpdater();
        testing::internal::CaptureStdout();
        updater->loadFileCache();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(updater->fileCache().size(), c.kept) << c.what;
        // An exact match, so the warning must appear once. This test writes no fr/.cache, and that
        // absence must not print a second line.
        EXPECT_EQ(out, "Warning: can't read .cache\n") << c.what;
    }
}

TEST_F(UpdaterTest, TheDeletionWalkNeverLeavesTheRootWhateverKeysTheCacheHolds) {
    // Neighbours the walk must never touch: a sibling of the root and a
    // folder whose name starts like the root's.
    const fs::path top = writableDir.path();
    // The comma operator creates the folder first and then yields the file's path, so the stream
    // has a folder to open the file in.
    std::ofstream((fs::create_directories(top / "outside/deep"), top / "outside/deep/keep.txt")) << "k";
    std::ofstream((fs::create_directories(top / "assetsX/all"), top / "assetsX/all/keep.txt")) << "k";
    std::ofstream(top / "top.txt") << "k";
    (void)zl::ABTestingManager::getID();  // the user-defaults file, written once

    // A fixed seed, with plain remainders instead of a library distribution, repeats the same
    // names on each run, so a failing round number can be reproduced.
    std::mt19937 random(31);
    const std::vector<std::string> parts = {"a", "b", "..", ".", "", "x.png", "all", "fr", "assets", "outside",
                                            ".ready", ".cache", std::string("\0", 1), "\x01"};
    for (int round = 0; round < 25; ++round) {
        fs::remove_all(root());
        auto fresh = std::make_unique<support::AssetService>();
        // The new service knows no files of earlier rounds. The swap has to come before
        // makeUpdater(), which takes the service's address.
        service.swap(fresh);
        service->setFiles("game", "all", {{"/keep.txt", "k"}});
        service->setFiles("game", "fr", {});
        std::vector<std::tuple<std::string, std::string, unsigned>> sets[2];
        // The one entry that matches both the service and the disk; it must survive each round.
        sets[0].emplace_back("/keep.txt", support::AssetService::sha1Of("k"), 1);
        for (int k = 0; k < 12; ++k) {
            std::string name = random() % 2 ? "/" : "";
            const int depth = 1 + static_cast<int>(random() % 4);
            // Joins one to four random parts, giving names like "/../assets/x.png" or, with an
            // empty part, a doubled slash.
            for (int d = 0; d < depth; ++d) name += (d ? "/" : "") + parts[random() % parts.size()];
            if (random() % 4 == 0) name += ".downloaded";
            const int set = static_cast<int>(random() % 2);
            sets[set].emplace_back(name, kSha, 0);
            // Some of them exist on disk, under their set folder.
            const std::string clean = Updater::checkName(name, true);
            if (clean.empty() && random() % 2) {
                // relative_path() removes the leading slash; joining an absolute path would
                // replace the root instead of extending it.
                const fs::path file = root() / (set ? "fr" : "all") / fs::path(name).relative_path();
                // Random names can clash, with "a" wanted as a file by one and as a folder by
                // another. Such a file is simply not created.
                std::error_code ignored;
                fs::create_directories(file.parent_path(), ignored);
                std::ofstream(file) << "x";
            }
        }
        writeCache("all", sets[0]);
        writeCache("fr", sets[1]);
        // Comes after writeCache(), which creates the "all" folder.
        std::ofstream(root() / "all/keep.txt") << "k";
        // Taken after the preparations and directly before the run, so any difference is the
        // updater's doing.
        const auto before = treeOutside(top, root());

        auto updater = makeUpdater();
        const auto reports = runOnce(*updater);
        EXPECT_TRUE(fs::is_directory(root())) << round;
        EXPECT_TRUE(fs::is_regular_file(root() / "all/keep.txt")) << round;
        EXPECT_EQ(treeOutside(top, root()), before) << round;
        EXPECT_NE(reports.back().first, Updater::FAILED) << round;
        // Every key but the listed file is gone from the cache.
        updater->loadFileCache();
        EXPECT_EQ(updater->fileCache().size(), 1u) << round;
    }
}
