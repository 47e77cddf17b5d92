// Arbitrary bytes as the multiget answer, for one requested file (the SHA-1
// of "abc" as "/x/a.txt" in both sets): no crash, progress on the bar, files
// written only where the requested keys stage, and the cache vouching only
// for staged files that are complete and match their hash.
#include "UpdaterFuzz.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>



namespace {

const std::string kSha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";  // "abc"

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto updater = fuzzing::freshUpdater();
    const zl::Updater::FileKey all{"/x/a.txt", false};
    const zl::Updater::FileKey lang{"/x/a.txt", true};
    zl::Updater::Requests requests{{kSha1, {all, lang}}};

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::set<zl::Updater::FileKey> renames;
    std::set<std::string> delivered;
    const auto callback = [](zl::Updater::State state, double progress) {
        fuzzing::require(state == zl::Updater::PROGRESS && progress >= 0.0 && progress <= 0.75, "progress");
    };
    try {
        updater->receiveMultiget(in, requests, callback, renames, delivered);
    } catch (const std::exception&) {
    }

    const auto root = fuzzing::updaterRoot();
    const std::set<std::filesystem::path> allowed = {root / "all", root / "fr", root / "all/x", root / "fr/x",
                                                     root / "all/x/a.txt.downloaded", root / "fr/x/a.txt.downloaded",
                                                     root / "all/.cache", root / "fr/.cache"};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        fuzzing::require(allowed.count(entry.path()) == 1, "a file nobody asked for");
    for (const auto& [key, entry] : updater->fileCache()) {
        fuzzing::require(key.name == "/x/a.txt.downloaded", "cache key");
        fuzzing::require(entry.sha1 == kSha1 && contentOf(updater->pathOf(key)) == "abc", "vouched-for content");
    }
    return 0;
}
