#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace support {

// A fresh, empty folder that is removed with everything in it when the
// object goes away.  Each test gets its own, so tests can run in parallel.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // The folder as the engine's writable path spells it: ending with "/".
    [[nodiscard]] std::string withSlash() const;
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes a file below the folder (creating sub-folders) and returns its path.
    std::filesystem::path write(std::string_view relative, std::string_view contents) const;
    [[nodiscard]] std::string read(std::string_view relative) const;

private:
    std::filesystem::path path_;
};

// Base fixture for tests that need a writable folder.
class TempDirTest : public ::testing::Test {
protected:
    TempDir temp;
};

} // namespace support
