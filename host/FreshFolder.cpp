/*
 * Ties a temporary folder's life to one object: create makes it with mkdtemp and the destructor
 * deletes it with its contents. A process that dies without running the destructor leaves its
 * folder behind, so removeStale reads the owner's process id back out of the names it finds. The
 * name built in create and the parsing in ownerOf must therefore change together.
 */
#include "FreshFolder.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "eggpaint-fresh-";

// The owner's process id of a fresh folder's name, 0 when the name is not one.
pid_t ownerOf(std::string_view name) {
    if (name.substr(0, kPrefix.size()) != kPrefix) return 0;
    name.remove_prefix(kPrefix.size());
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    const std::string_view rest(end, static_cast<size_t>(name.data() + name.size() - end));
    // "eggpaint-fresh-4321-Ab12Cd" leaves "4321-Ab12Cd" after the prefix; from_chars stops at the
    // dash with 4321, and the rest, "-Ab12Cd", has the 7 characters asked for.
    if (ec != std::errc() || pid <= 0 || rest.size() != 7 || rest[0] != '-') return 0;
    return pid;
}

} // namespace

FreshFolder::~FreshFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

bool FreshFolder::create(std::string& error) {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return false;
    }
    std::string pattern = (temp / (std::string(kPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot create a fresh folder in " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    path_ = pattern + "/";
    return true;
}

int FreshFolder::removeStale() {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (ec) return 0;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = ownerOf(name);
        if (owner == 0 || owner == getpid()) continue;
        struct stat info {};
        // lstat does not follow links, so a link with a matching name is passed over, as is
        // another user's folder.
        if (lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) continue;
        // A process that runs (even one we may not signal) keeps its folder.
        if (kill(owner, 0) == 0 || errno != ESRCH) continue;
        // Paths are collected first, so this loop does not change the temporary folder while
        // listing it.
        stale.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& path : stale) {
        std::error_code ignored;
        if (fs::remove_all(path, ignored) > 0) ++removed;
    }
    return removed;
}

} // namespace host
