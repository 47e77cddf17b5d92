// A manifest body from the asset service, parsed and compared with a cache:
// every name it accepts must name a file inside its set folder, and the
// removal set only ever holds cache keys nobody listed.
//
// Input: the manifest JSON, then optionally a 0xFF byte and the cache, one
// "name\tsha1" line per entry (odd lines in the language set).
#include "UpdaterFuzz.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace {

std::unique_ptr<zl::Updater> updater;

bool acceptable(const std::string& name, bool lang, bool staged) {
    if (name.find('\0') != std::string::npos || name.find("..") != std::string::npos) return false;
    const auto set = fuzzing::updaterRoot() / (lang ? "fr" : "all");
    if (!fuzzing::inside(updater->pathOf({name, lang}), set)) return false;
    return staged || fuzzing::inside(updater->pathOf({name + ".downloaded", lang}), set);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    updater = fuzzing::freshUpdater();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\xff');
    const std::string body = input.substr(0, split);

    zl::Updater::FileCache cache;
    if (split != std::string::npos) {
        std::istringstream lines(input.substr(split + 1));
        std::string line;
        for (bool lang = false; std::getline(lines, line); lang = !lang) {
            const auto tab = line.find('\t');
            cache[{line.substr(0, tab), lang}] = {tab == std::string::npos ? "" : line.substr(tab + 1), 1};
        }
    }

    for (int pass = 0; pass < 2; ++pass) {
        const bool lang = pass == 1;
        zl::Updater::Manifest manifest;
        try {
            manifest = zl::Updater::parseManifest(body);
        } catch (const std::exception&) {
            continue;
        }
        for (const auto& file : manifest.files) fuzzing::require(acceptable(file.name, lang, false), "accepted name");

        zl::Updater::Plan plan;
        zl::Updater::classify(manifest.files, lang, cache, plan);
        for (const auto& [key, sha1] : plan.downloads) fuzzing::require(acceptable(key.name, key.lang, false), "download");
        for (const auto& key : plan.renames) fuzzing::require(cache.count({key.name + ".downloaded", key.lang}) == 1, "rename");

        for (const auto& key : zl::Updater::removals(cache, plan)) {
            fuzzing::require(cache.count(key) == 1 && plan.listed.count(key) == 0, "removal listed");
            // The deletion walk skips what the name check refuses.
            if (zl::Updater::checkName(key.name, true).empty())
                fuzzing::require(acceptable(key.name, key.lang, true), "removal path");
        }
    }
    return 0;
}
