#pragma once

#include <string>
#include <string_view>

namespace zl {

// Files of the writable folder named after outside input (the typed login
// e-mail, a uuid from the account service).  A name part is used only when it
// cannot lead out of the folder; every real e-mail or uuid passes unchanged.
class AccountFileName {
public:
    AccountFileName() = delete;

    static constexpr std::size_t kMaxLength = 200;

    // Non-empty, at most kMaxLength bytes, no "/", "\\" or NUL, not "." or "..".
    [[nodiscard]] static bool isSafe(std::string_view part);
    // The writable folder + part + ".dat", or "" (with a log line that does not
    // show the part) when the part is refused.
    [[nodiscard]] static std::string dataFile(const std::string& part);
};

} // namespace zl
