#pragma once

#include <filesystem>

namespace support {

// The built package root (the asset tree the system reads as "assets/...").
[[nodiscard]] std::filesystem::path assetDir();
// The repository and the build tree, for fixtures that read sources or tools.
[[nodiscard]] std::filesystem::path sourceDir();
[[nodiscard]] std::filesystem::path buildDir();

} // namespace support
