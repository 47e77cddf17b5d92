#pragma once

#include <string>
#include <utility>

namespace zl {

// (owner, achievement id); the owner is a child's uuid, a login e-mail or
// "UUID_FAMILY".
using AchievementQueueItem = std::pair<std::string, std::string>;

} // namespace zl
