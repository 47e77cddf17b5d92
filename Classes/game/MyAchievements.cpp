#include "game/MyAchievements.h"

#include <array>

namespace {

// Fixed identifiers the account service knows the game's awards by.
constexpr std::array<const char*, 12> kPackIds = {
    "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40001", "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40002",
    "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40003", "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40004",
    "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40005", "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40006",
    "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40007", "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40008",
    "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40009", "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40010",
    "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40011", "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40012",
};
constexpr std::array<std::pair<int, const char*>, 4> kExtraIds = {{
    {3, "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40103"},
    {6, "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40106"},
    {9, "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40109"},
    {12, "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40112"},
}};
constexpr const char* kLoginId = "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40200";
constexpr const char* kFinalId = "5d0f3a3e-7c41-4f0b-9a52-01e6c1a40300";

} // namespace

void MyAchievements::generate() {
    zl::Achievements::generate();
    for (const char* id : kPackIds) {
        levelIds.emplace_back(id);
        points[id] = 8;
    }
    // Only the pack and sign-in awards carry points.
    for (const auto& [count, id] : kExtraIds) {
        extraIds[count] = id;
        points[id] = 0;
    }
    loginId = kLoginId;
    points[kLoginId] = 100;
    finalId = kFinalId;
    points[kFinalId] = 0;
}
