// Arbitrary bytes as either achievement store's file ("achievements.dat",
// "achievementsSended.dat"): the first byte picks the store.  Reading never
// throws or asks for more memory than the file could describe; a file that
// reads is written and read back to the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "AccountFuzz.h"
#include "parents/AchievementArchive.h"
#include "parents/AchievementsQueue.h"
#include "parents/AchievementsSended.h"

namespace {

template <class Map>
void roundTrip(const std::string& path) {
    Map map;
    if (zl::AchievementArchive::read(path, map) != zl::AchievementArchive::Read::Loaded) {
        if (!map.empty()) std::abort();  // refused or missing: nothing half-read stays
        return;
    }
    if (!zl::AchievementArchive::write(path, map)) std::abort();
    Map again;
    if (zl::AchievementArchive::read(path, again) != zl::AchievementArchive::Read::Loaded || again != map) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string dir = fuzzing::accountWritable();
    const bool queue = data[0] & 1;
    const std::string path = dir + (queue ? zl::AchievementsQueue::kFileName : zl::AchievementsSended::kFileName);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    if (queue) {
        zl::AchievementsQueue::shared()->syncIn();
        roundTrip<zl::AchievementArchive::QueueMap>(path);
    } else {
        zl::AchievementsSended::shared()->syncIn();
        roundTrip<zl::AchievementArchive::SendedMap>(path);
    }
    return 0;
}
