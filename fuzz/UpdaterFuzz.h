#pragma once

// What the updater harnesses share: one updater over a scratch root.
#include "FuzzFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "net/Updater.h"

namespace fuzzing {

inline std::filesystem::path updaterRoot() { return scratchDir() / "assets"; }

// A fresh updater for "game/fr/android"; its set folders emptied first.
inline std::unique_ptr<zl::Updater> freshUpdater() {
    std::error_code ignored;
    std::filesystem::remove_all(updaterRoot(), ignored);
    return std::make_unique<zl::Updater>("http://127.0.0.1:1/asset/application", "game/fr/android",
                                         updaterRoot().string(), false);
}

// Aborts (a finding) when `holds` is false.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// `path`, lexically normalised, lies strictly inside `folder`.
inline bool inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto p = path.lexically_normal();
    const auto f = folder.lexically_normal();
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *fi) return false;
    }
    for (; pi != p.end(); ++pi)
        if (!pi->empty()) return true;
    return false;
}

} // namespace fuzzing
