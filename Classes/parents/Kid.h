#pragma once

#include <cstdint>
#include <string>

namespace zl {

// One child of the parent's account, as the cached account document lists
// it.  An empty record (no uuid) stands for "no such child".
struct Kid {
    std::string uuid;
    std::string name;
    std::string birthDay;
    std::string gender;
    int points = 0;
    std::string avatarUrl;
    int avatarId = -1;
    // Alpha in the top byte, then blue, green and red.
    std::uint32_t color = 0;
};

} // namespace zl
