// Arbitrary bytes as the two ".cache" files of an updater's sets: loading
// never crashes and never takes memory by a length the file declares, and
// whatever it loads saves and loads back to the same cache.
//
// Input: the "all" file, then optionally a 0xFF byte and the language file.
#include "UpdaterFuzz.h"

#include <fstream>
#include <iostream>

namespace {

void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader's warning for a damaged file would flood the output.
    std::cout.setstate(std::ios::failbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\xff');
    auto updater = fuzzing::freshUpdater();
    write(fuzzing::updaterRoot() / "all/.cache", input.substr(0, split));
    if (split != std::string::npos) write(fuzzing::updaterRoot() / "fr/.cache", input.substr(split + 1));

    updater->loadFileCache();
    const zl::Updater::FileCache loaded = updater->fileCache();
    updater->saveFileCache();
    updater->loadFileCache();
    fuzzing::require(updater->fileCache() == loaded, "save then load");
    return 0;
}
