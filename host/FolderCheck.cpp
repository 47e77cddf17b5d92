/*
 * Tries a folder out by really using it: canCreate makes the folder, and canHoldData then writes,
 * renames and removes a small file in it. Each check stops at its first failure and leaves the
 * reason in error.
 */
#include "FolderCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace host {
namespace {

namespace fs = std::filesystem;

std::string reason() { return std::strerror(errno); }

} // namespace

bool FolderCheck::canCreate(const std::string& folder, std::string& error) {
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
        error = "it is a file, not a folder";
        return false;
    }
    fs::create_directories(folder, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        error = "it is not a folder";
        return false;
    }
    return true;
}

bool FolderCheck::canHoldData(const std::string& folder, std::string& error) {
    if (!canCreate(folder, error)) return false;
    // The process id keeps two launchers that check the same folder at once off each other's
    // files.
    const fs::path base = fs::path(folder) / (".launcher-check-" + std::to_string(getpid()));
    const std::string written = base.string() + ".tmp";
    const std::string renamed = base.string();
    std::FILE* file = std::fopen(written.c_str(), "wb");
    if (!file) {
        error = "cannot write a file in it: " + reason();
        return false;
    }
    const bool ok = std::fputs("check\n", file) >= 0;
    // fclose below may change errno, so the reason for a failed write is kept here.
    const int savedErrno = errno;
    // Buffered data may reach the disk only at fclose, so a full disk can first show up here.
    if (std::fclose(file) != 0 || !ok) {
        error = "cannot write a file in it: " + (ok ? reason() : std::string(std::strerror(savedErrno)));
        std::remove(written.c_str());
        return false;
    }
    if (std::rename(written.c_str(), renamed.c_str()) != 0) {
        error = "cannot rename a file in it: " + reason();
        std::remove(written.c_str());
        return false;
    }
    std::remove(renamed.c_str());
    return true;
}

} // namespace host
