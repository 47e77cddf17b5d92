/*
 * Holds the waiting uploads in a sorted map and mirrors it to disk: a change is made in memory
 * first, then syncOut writes the whole map again. The file is loaded once, when shared() first
 * creates the queue.
 */
#include "parents/AchievementsQueue.h"

#include <cassert>
#include <fstream>

#include "core/DataStorage.h"
#include "engine/Log.h"
#include "parents/AchievementArchive.h"

namespace zl {

AchievementsQueue* AchievementsQueue::shared() {
    static AchievementsQueue* instance = new AchievementsQueue();
    return instance;
}

AchievementsQueue::AchievementsQueue() {
    // Opening for both reading and writing does not create a missing file, so a first run starts
    // empty.
    std::fstream probe(path(), std::ios::in | std::ios::out);
    if (probe.is_open()) {
        probe.close();
        syncIn();
    }
}

std::string AchievementsQueue::path() { return DataStorage::getWritablePath() + kFileName; }

void AchievementsQueue::add(const AchievementQueueItem& item) {
    // ("UUID_FAMILY", "a1") gets the key "UUID_FAMILYa1".
    queue_.emplace(item.first + item.second, item);
    syncOut();
}

void AchievementsQueue::remove(const AchievementQueueItem& item) {
    if (queue_.erase(item.first + item.second) != 0) syncOut();
}

std::optional<AchievementQueueItem> AchievementsQueue::get() {
    assert(!queue_.empty() && "AchievementsQueue::get on an empty queue");
    if (queue_.empty()) return std::nullopt;
    const auto first = queue_.begin();
    // Copied before the erase, which destroys the map's own entry.
    AchievementQueueItem item = first->second;
    queue_.erase(first);
    syncOut();
    return item;
}

void AchievementsQueue::empty() {
    queue_.clear();
    syncOut();
}

void AchievementsQueue::syncIn() { (void)AchievementArchive::read(path(), queue_); }

void AchievementsQueue::syncOut() const {
    if (!AchievementArchive::write(path(), queue_)) engine::log("AchievementsQueue: cannot write %s", kFileName);
}

} // namespace zl
