#pragma once

#include "support/Paths.h"

#include <filesystem>
#include <string>
#include <vector>

namespace assets {

// The languages the app offers, as its info plist lists them.
inline const std::vector<std::string> kLanguages{"en", "cs", "de", "es", "es_MX", "fr", "ru", "zh", "ja", "vi"};

// Where the app finds a packaged name once its search paths are set: the
// game's folder, then the framework's, then the package root.
inline std::filesystem::path packaged(const std::string& name) {
    for (const char* folder : {"SD/", "zlSD/", ""}) {
        const auto path = support::assetDir() / (folder + name);
        if (std::filesystem::is_regular_file(path)) return path;
    }
    return {};
}

std::string readFile(const std::filesystem::path& path);

struct PngSize {
    int width = 0;
    int height = 0;
};
// False when the file is not a readable PNG.
bool pngSize(const std::filesystem::path& path, PngSize& size);

} // namespace assets
