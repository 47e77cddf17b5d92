#include "parents/AccountRequest.h"

#include "core/Shared.h"
#include "engine/Log.h"
#include "platform/ZLocalytics.h"

namespace zl {

bool AccountRequest::isLoggedIn() {
    const bool loggedIn = !Shared::getLoginEmail().empty() && !Shared::getLoginPassword().empty();
    ZLocalytics::setDimension(loggedIn ? "Registered" : "Unregistered", 3);
    return loggedIn;
}

void AccountRequest::achievementRequest(const std::string& id) {
    if (id.empty()) return;
    const std::string child = Shared::getProfileNumberOfChilds() == 0 ? "UUID_FAMILY" : Shared::getSelectedProfileId();
    // The upload (request kind 1004 on a worker of its own) needs the account
    // client, which this build does not have yet.
    engine::log("AccountRequest: achievement %s for %s not sent (no account client)", id.c_str(), child.c_str());
}

} // namespace zl
