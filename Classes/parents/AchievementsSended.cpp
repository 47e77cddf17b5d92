/*
 * Remembers which achievements were already sent for which owner, so a caller can ask before
 * sending again. Entries are looked up by owner and id joined together, while the owner is also
 * stored as the value; add and the removal by owner both write the whole map back to disk.
 */
#include "parents/AchievementsSended.h"

#include <fstream>

#include "core/DataStorage.h"
#include "engine/Log.h"
#include "parents/AchievementArchive.h"

namespace zl {

AchievementsSended* AchievementsSended::shared() {
    static AchievementsSended* instance = new AchievementsSended();
    return instance;
}

AchievementsSended::AchievementsSended() {
    std::fstream probe(path(), std::ios::in | std::ios::out);
    if (probe.is_open()) {
        probe.close();
        syncIn();
    }
}

std::string AchievementsSended::path() { return DataStorage::getWritablePath() + kFileName; }

bool AchievementsSended::isSended(const AchievementQueueItem& item) const {
    return sended_.count(item.first + item.second) != 0;
}

void AchievementsSended::add(const AchievementQueueItem& item) {
    sended_.emplace(item.first + item.second, item.first);
    syncOut();
}

void AchievementsSended::removeAllAchievementsForUUID(const std::string& owner) {
    for (auto it = sended_.begin(); it != sended_.end();) {
        // Compares the stored owner, not the start of the key: removing "ann" must leave the
        // entries of "anna".
        if (it->second == owner) {
            // erase returns the next entry, as the erased iterator is no longer valid.
            it = sended_.erase(it);
        } else {
            ++it;
        }
    }
    syncOut();
}

void AchievementsSended::syncIn() { (void)AchievementArchive::read(path(), sended_); }

void AchievementsSended::syncOut() const {
    // Through a temporary file: a write cut short must not cost every credit.
    if (!AchievementArchive::write(path(), sended_)) engine::log("AchievementsSended: cannot write %s", kFileName);
}

} // namespace zl
