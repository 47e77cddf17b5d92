#pragma once

namespace zl {

// Announces a newer store version than the last one announced.
class ReleaseNotesDialog {
public:
    // Compares the newest build the updater has seen ("currentBuildNumber")
    // with the last one announced ("lastNotificatedBuildNumber", which starts
    // from the packaged "zlother/versions.txt"); a newer one is stored and
    // announced.  True when it announced.
    static bool checkUpdate();
    // The build number of the "build: N" lines (the last one wins); 0 without one.
    [[nodiscard]] static int packagedBuildNumber();
};

} // namespace zl
