#pragma once

#include <map>
#include <string>

#include "parents/AchievementQueueItem.h"

namespace zl {

// Every (owner, achievement) pair already credited on this device, so an
// achievement's points go to an owner once.  Kept in "achievementsSended.dat"
// of the writable folder as a Boost text archive of the map from key (owner
// followed directly by the id) to owner.  Main thread only.
class AchievementsSended {
public:
    static constexpr const char* kFileName = "achievementsSended.dat";

    static AchievementsSended* shared();

    [[nodiscard]] bool isSended(const AchievementQueueItem& item) const;
    void add(const AchievementQueueItem& item);
    void removeAllAchievementsForUUID(const std::string& owner);

    // Reads the file again: a missing or empty file keeps the entries, a
    // damaged one starts the set empty.
    void syncIn();
    // Replaces the file; when that fails the entries stay in memory only.
    void syncOut() const;
    [[nodiscard]] std::size_t size() const { return sended_.size(); }

private:
    AchievementsSended();
    [[nodiscard]] static std::string path();

    std::map<std::string, std::string> sended_;
};

} // namespace zl
