#include "net/ReleaseNotesDialog.h"

#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "net/VersionsFile.h"
#include "platform/ZLocalytics.h"

namespace zl {

int ReleaseNotesDialog::packagedBuildNumber() { return VersionsFile::read().build; }

bool ReleaseNotesDialog::checkUpdate() {
    auto* defaults = engine::UserDefault::getInstance();
    int announced = defaults->getIntegerForKey("lastNotificatedBuildNumber", 0);
    if (announced == 0) announced = packagedBuildNumber();
    const int newest = defaults->getIntegerForKey("currentBuildNumber", 0);
    if (newest <= announced) return false;
    defaults->setIntegerForKey("lastNotificatedBuildNumber", newest);
    defaults->flush();
    // The dialog itself (text, store link behind the adult gate) comes with
    // the dialog framework; the announcement is logged until then.
    engine::log("ReleaseNotesDialog: build %d is available", newest);
    ZLocalytics::screenFlow("Game Updater");
    ZLocalytics::tagEvent("Game Updater Started");
    return true;
}

} // namespace zl
