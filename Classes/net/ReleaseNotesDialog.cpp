#include "net/ReleaseNotesDialog.h"

#include <cstdio>
#include <sstream>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "platform/ZLocalytics.h"

namespace zl {

int ReleaseNotesDialog::packagedBuildNumber() {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile("zlother/versions.txt");
    int build = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int value = 0;
        if (!line.empty() && line[0] == 'b' && std::sscanf(line.c_str(), "build: %i", &value) == 1) build = value;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return build;
}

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
