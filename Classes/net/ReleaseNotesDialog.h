#pragma once

#include "ui/StandardDialog.h"

namespace zl {

// Announces a newer store version than the last one announced, once per
// build, with a button that leads behind the adult gate to the store.
class ReleaseNotesDialog {
public:
    virtual ~ReleaseNotesDialog() = default;

    // Compares the newest build the updater has seen ("currentBuildNumber")
    // with the last one announced ("lastNotificatedBuildNumber", which starts
    // from the packaged "zlother/versions.txt"); a newer one is stored and
    // announced.  True when it announced.
    static bool checkUpdate();
    // The layout for this device (not open), or null.
    [[nodiscard]] static StandardDialog* create();
    // The close glyph's analytics.
    static void logExit();
    // The build number of the "build: N" lines (the last one wins); 0 without one.
    [[nodiscard]] static int packagedBuildNumber();

    // The update button: the adult gate, then the store page.
    virtual void updateButtonCallback();

protected:
    struct Layout {
        float titleSize;
        const char* illustration;
        float widthShift, parentsSize, margin, firstOffset, paragraphSize, secondOffset, bottom;
        const char* buttonImage;
        float insets, buttonLabelSize, marginX, marginY;
        bool plainUpdateText;
    };
    void initContent(StandardDialog& dialog, const Layout& layout);
};

class ReleaseNotesMobile : public StandardDialogLarge, public ReleaseNotesDialog {
public:
    [[nodiscard]] static ReleaseNotesMobile* create();
    void initContent();
};

class ReleaseNotesTablet : public StandardDialogMedium, public ReleaseNotesDialog {
public:
    [[nodiscard]] static ReleaseNotesTablet* create();
    void initContent();
};

} // namespace zl
