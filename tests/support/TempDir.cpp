/*
 * Gives a test a uniquely named folder under the system's temporary path, with helpers that write
 * and read whole files in it as raw bytes. The constructor creates the folder and the destructor
 * deletes it.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace support {

TempDir::TempDir() {
    std::random_device rd;
    std::mt19937_64 gen(rd());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << "egg-test-" << std::hex << gen();
        auto candidate = base / name.str();
        std::error_code ec;
        // True only if this call made the folder; a name already taken gives false and another is
        // tried, so two processes cannot share one.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("TempDir: cannot create a folder under " + base.string());
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::withSlash() const { return path_.string() + "/"; }

std::filesystem::path TempDir::write(std::string_view relative, std::string_view contents) const {
    // An absolute path here would replace the folder, not extend it.
    const auto target = path_ / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) throw std::runtime_error("TempDir: cannot write " + target.string());
    return target;
}

std::string TempDir::read(std::string_view relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    if (!in) throw std::runtime_error("TempDir: cannot read " + (path_ / relative).string());
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

} // namespace support
