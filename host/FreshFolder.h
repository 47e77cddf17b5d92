#pragma once

#include <string>

namespace host {

// An empty writable folder that is the run's own and goes with it.  Its name
// carries the owner's process id ("eggpaint-fresh-PID-XXXXXX" in the
// temporary folder), so a later run can remove what a crashed one left.
class FreshFolder {
public:
    FreshFolder() = default;
    ~FreshFolder();
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;

    // Creates the folder; false (reason in error) when it cannot.
    [[nodiscard]] bool create(std::string& error);
    // The folder with a trailing slash; empty before create().
    [[nodiscard]] const std::string& path() const { return path_; }

    // Removes this user's fresh folders whose owning process no longer runs;
    // returns how many went.
    static int removeStale();

private:
    std::string path_;
};

} // namespace host
