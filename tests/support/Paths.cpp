#include "support/Paths.h"

#include <cstdlib>

namespace support {
namespace {

// CTest sets the variables; a test binary started by hand falls back to the
// paths of the build that made it.
std::filesystem::path fromEnv(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return std::filesystem::path(value && *value ? value : fallback);
}

} // namespace

std::filesystem::path assetDir() { return fromEnv("EGG_ASSET_DIR", EGG_DEFAULT_ASSET_DIR); }
std::filesystem::path sourceDir() { return fromEnv("EGG_SOURCE_DIR", EGG_DEFAULT_SOURCE_DIR); }
std::filesystem::path buildDir() { return fromEnv("EGG_BUILD_DIR", EGG_DEFAULT_BUILD_DIR); }

} // namespace support
