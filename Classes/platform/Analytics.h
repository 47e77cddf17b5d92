#pragma once

#include <string>

namespace zl {

class Analytics {
public:
    // The advertising identifier; this platform has none, so always "".
    [[nodiscard]] static std::string getIDFA();
};

} // namespace zl
