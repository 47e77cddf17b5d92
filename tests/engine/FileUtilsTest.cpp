/*
 * Checks how file names are resolved, read and written, using two temporary directories: one
 * stands for the read-only package and one for the writable area. A name is tried against the
 * search paths in order and then against the package root. Hits in the package are reported with
 * the "assets/" prefix, hits in the writable area as absolute paths. FileUtils is a single shared
 * object, so each test sets its roots afresh and resets it at the end. The last test reads from
 * several threads while the search paths are being replaced.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test left in the shared object before the new roots are set.
        files->reset();
        files->setPackageRoot(package.path().string());
        files->setWritablePath(writable.withSlash());
    }
    // Runs before the temporary directories are destroyed, so the shared object does not keep
    // pointing at them.
    void TearDown() override { files->reset(); }

    FileUtils* files = FileUtils::getInstance();
    support::TempDir package;
    support::TempDir writable;
};

TEST_F(FileUtilsTest, SearchPathsFirstHitWinsAndPackagedHitsAreNamedAssets) {
    package.write("SD/shared.txt", "packaged SD");
    package.write("zlSD/shared.txt", "packaged zlSD");
    package.write("zlSD/only-zl.txt", "zl");
    package.write("root-only.txt", "root");
    package.write("SD/images/a.png", "png");
    writable.write("tmp/assets/all/SD/shared.txt", "downloaded");
    const std::string T = writable.withSlash() + "tmp";
    const std::string W = writable.withSlash();
    // The order decides: shared.txt exists under three roots and the downloaded copy wins because
    // its path is listed first. The second path names a directory that does not exist and is
    // simply passed over. Entries work with or without a trailing slash.
    files->setSearchPaths({T + "/assets/all/SD", W + "/assets/all/SD", "SD", "zlSD/"});

    struct Case {
        std::string name;
        std::string fullPath;
        std::string contents;
    };
    const Case cases[] = {
        {"shared.txt", T + "/assets/all/SD/shared.txt", "downloaded"},
        {"only-zl.txt", "assets/zlSD/only-zl.txt", "zl"},
        {"images/a.png", "assets/SD/images/a.png", "png"},
        // No search path holds it: the package root answers.
        {"root-only.txt", "assets/root-only.txt", "root"},
        {"missing.txt", "", ""},
        // Full paths of both kinds resolve to themselves.
        {"assets/zlSD/shared.txt", "assets/zlSD/shared.txt", "packaged zlSD"},
        {T + "/assets/all/SD/shared.txt", T + "/assets/all/SD/shared.txt", "downloaded"},
        {"assets/nothing.txt", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string full = files->fullPathForFilename(c.name);
        EXPECT_EQ(full, c.fullPath);
        EXPECT_EQ(files->isFileExist(c.name), !c.fullPath.empty());
        EXPECT_EQ(files->getStringFromFile(c.name), c.contents);
        // Resolving must be repeatable: a full path handed back by the lookup has to open the same
        // file when used as a name.
        if (!full.empty()) {
            EXPECT_EQ(files->getStringFromFile(full), c.contents);
        }
    }
    // The packaged full path minus its prefix is the file under the package root.
    const std::string full = files->fullPathForFilename("only-zl.txt");
    // The prefix is only a marker in the name and not a directory on disk, so it is cut off before
    // joining with the package root.
    EXPECT_TRUE(std::filesystem::exists(package.path() / full.substr(FileUtils::kPackagePrefix.size())));
}

TEST_F(FileUtilsTest, BeforeAnySearchPathThePackageRootIsTheOnlyEntry) {
    package.write("zllists/Languages.plist", "x");
    // The list reads as empty even though lookups work: the package root is a built-in last
    // resort, not an entry in the list.
    EXPECT_TRUE(files->getSearchPaths().empty());
    EXPECT_EQ(files->fullPathForFilename("zllists/Languages.plist"), "assets/zllists/Languages.plist");
    EXPECT_TRUE(files->isDirectoryExist("zllists"));
    EXPECT_FALSE(files->isFileExist("zllists"));
    EXPECT_FALSE(files->isDirectoryExist("zllists/Languages.plist"));
}

TEST_F(FileUtilsTest, BytesAreReadExactlyAndMissingDiffersFromEmpty) {
    // The length is passed explicitly because the text contains a zero byte, at which the
    // constructor would otherwise stop. The carriage return and 0xff catch any text conversion.
    const std::string bytes("a\0b\r\n\xff", 6);
    package.write("bin.dat", bytes);
    package.write("empty.txt", "");
    const std::vector<unsigned char> data = files->getDataFromFile("bin.dat");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);

    std::string out = "stale";
    EXPECT_TRUE(files->readFile("empty.txt", out));
    EXPECT_EQ(out, "");
    // Only the return value of readFile tells a missing file from an empty one; getDataFromFile
    // gives an empty vector for both.
    EXPECT_FALSE(files->readFile("missing.txt", out));
    EXPECT_TRUE(files->getDataFromFile("missing.txt").empty());
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreated) {
    const std::string nested = (writable.path() / "deep" / "er").string();
    // Neither directory level exists yet and the path has no final slash; the setter creates both
    // levels and adds the slash, so callers can append a file name directly.
    files->setWritablePath(nested);
    EXPECT_EQ(files->getWritablePath(), nested + "/");
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST_F(FileUtilsTest, FileAndDirectoryOperations) {
    const std::string dir = writable.withSlash() + "a/b/c";
    EXPECT_TRUE(files->createDirectory(dir));
    EXPECT_TRUE(files->createDirectory(dir));  // already there
    EXPECT_TRUE(files->isDirectoryExist(dir));

    const std::string first = dir + "/one.txt";
    const std::string second = dir + "/two.txt";
    EXPECT_TRUE(files->writeStringToFile("1", first));
    EXPECT_TRUE(files->writeStringToFile("2", second));
    EXPECT_TRUE(files->renameFile(first, second));  // replaces the target
    // The contents come from the first file, which shows that the existing target was overwritten
    // and did not block the rename.
    EXPECT_EQ(files->getStringFromFile(second), "1");
    EXPECT_FALSE(files->isFileExist(first));
    // This form takes a directory and two names inside it instead of two full paths.
    EXPECT_TRUE(files->renameFile(dir, "two.txt", "three.txt"));
    EXPECT_TRUE(files->removeFile(dir + "/three.txt"));
    EXPECT_FALSE(files->removeFile(dir + "/three.txt"));

    // The file makes the tree non-empty, so removeDirectory has to delete recursively. A second
    // call returns false because nothing is left to remove.
    EXPECT_TRUE(files->writeStringToFile("x", dir + "/keep.txt"));
    EXPECT_TRUE(files->removeDirectory(writable.withSlash() + "a"));
    EXPECT_FALSE(files->isDirectoryExist(writable.withSlash() + "a"));
    EXPECT_FALSE(files->removeDirectory(writable.withSlash() + "a"));

    // Only the file itself is left: no temporary beside it.
    EXPECT_TRUE(files->writeStringToFile("only", writable.withSlash() + "solo.txt"));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(writable.path())) ++entries;
    // The count also depends on the tree "a" having been removed above; solo.txt is the single
    // entry left.
    EXPECT_EQ(entries, 1u);
}

TEST_F(FileUtilsTest, WritesNeverGoToThePackageOrRelativePaths) {
    engine::LogCapture capture;
    package.write("SD/a.txt", "original");
    EXPECT_FALSE(files->writeStringToFile("changed", "assets/SD/a.txt"));
    // A relative name is refused even though reading the same name could find a file, since it
    // does not say which root to write to.
    EXPECT_FALSE(files->writeStringToFile("changed", "SD/a.txt"));
    EXPECT_EQ(files->getStringFromFile("assets/SD/a.txt"), "original");
    // Writing does not create missing parent directories; callers must call createDirectory first.
    EXPECT_FALSE(files->writeStringToFile("x", writable.withSlash() + "no/such/dir/f.txt"));
    EXPECT_TRUE(capture.contains("cannot write"));
}

// Workers read while the main thread rebuilds the search paths (a language
// change, a finished download); every read sees one whole arrangement.
TEST_F(FileUtilsTest, ReadsStayConsistentWhileSearchPathsChange) {
    package.write("en/SD/text.txt", "english");
    package.write("de/SD/text.txt", "deutsch");
    // The writable entries do not exist on disk, so each lookup has to go past the first path and
    // find the file through the second.
    const std::vector<std::string> english{writable.withSlash() + "assets/en/SD", "en/SD"};
    const std::vector<std::string> german{writable.withSlash() + "assets/de/SD", "de/SD"};
    files->setSearchPaths(english);

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::atomic<int> reads{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            while (!stop.load()) {
                const std::string text = files->getStringFromFile("text.txt");
                const std::string full = files->fullPathForFilename("text.txt");
                // An empty or mixed result means that a reader saw a half-changed list. Text and
                // path are checked separately and not against each other, because a swap may fall
                // between the two calls.
                if (text != "english" && text != "deutsch") ++bad;
                if (full != "assets/en/SD/text.txt" && full != "assets/de/SD/text.txt") ++bad;
                ++reads;
            }
        });
    // Swaps at least 200 times, then goes on until 2000 reads are done, with 20000 swaps as the
    // upper limit so that slow workers cannot hold the test up forever.
    for (int i = 0; i < 20000 && (i < 200 || reads.load() < 2000); ++i) {
        files->setSearchPaths(i % 2 ? english : german);
        std::this_thread::yield();
    }
    stop = true;
    // The workers use local variables by reference, so they must be joined before the function
    // returns.
    for (auto& w : workers) w.join();
    EXPECT_EQ(bad.load(), 0);
}

} // namespace
