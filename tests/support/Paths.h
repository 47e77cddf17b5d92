#pragma once

#include <filesystem>

namespace support {

// The built package root (the asset tree the system reads as "assets/...").
[[nodiscard]] std::filesystem::path assetDir();
// The repository and the build tree, for fixtures that read sources or tools.
[[nodiscard]] std::filesystem::path sourceDir();
[[nodiscard]] std::filesystem::path buildDir();

// An asset-service base URL on a loopback port where nothing listens: the
// stage and package fixtures point the updater at it.
inline constexpr const char* kNoAssetService = "http://127.0.0.1:1/asset/application";

} // namespace support
