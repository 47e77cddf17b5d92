#pragma once

#include <string>

namespace zl {

// Requests to the parents' account service.  Only what the framework's
// progress code calls exists so far; the account client (request kinds,
// worker threads, answers, the retry queue) comes with the parents' area.
class AccountRequest {
public:
    AccountRequest() = delete;

    // Both sign-in values are present.  Also sets analytics dimension 3 to
    // "Registered" or "Unregistered".
    [[nodiscard]] static bool isLoggedIn();
    // Uploads one earned achievement for the selected child or, without
    // children, the family.  Until the account client exists the request is
    // logged and dropped.
    static void achievementRequest(const std::string& id);
};

} // namespace zl
