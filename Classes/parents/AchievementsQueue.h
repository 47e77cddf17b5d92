#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "parents/AchievementQueueItem.h"

namespace zl {

// Achievement uploads that failed and wait to be sent again, in key order
// (owner followed directly by the id).  Kept in "achievements.dat" of the
// writable folder as a Boost text archive of the map from key to
// (owner, id).  Main thread only.
class AchievementsQueue {
public:
    static constexpr const char* kFileName = "achievements.dat";

    static AchievementsQueue* shared();

    // Keeps an entry already under the item's key; rewrites the file either way.
    void add(const AchievementQueueItem& item);
    // Rewrites the file only when an entry went.
    void remove(const AchievementQueueItem& item);
    // Takes the entry with the smallest key and rewrites the file; nothing
    // when the queue is empty (a caller's slip: asserts in debug builds).
    std::optional<AchievementQueueItem> get();
    // Forgets every entry and rewrites the file.
    void empty();
    [[nodiscard]] std::size_t getSize() const { return queue_.size(); }

    // Reads the file again: a missing or empty file keeps the entries, a
    // damaged one starts the queue empty.
    void syncIn();
    // Replaces the file; when that fails the entries stay in memory only.
    void syncOut() const;

private:
    AchievementsQueue();
    [[nodiscard]] static std::string path();

    std::map<std::string, std::pair<std::string, std::string>> queue_;
};

} // namespace zl
