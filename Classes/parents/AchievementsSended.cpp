#include "parents/AchievementsSended.h"

#include <fstream>
#include <sstream>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>

#include "core/DataStorage.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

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
        if (it->second == owner) {
            it = sended_.erase(it);
        } else {
            ++it;
        }
    }
    syncOut();
}

void AchievementsSended::syncIn() {
    std::ifstream in(path());
    if (!in.is_open() || in.peek() == std::ifstream::traits_type::eof()) return;
    std::map<std::string, std::string> read;
    try {
        boost::archive::text_iarchive archive(in);
        archive >> read;
    } catch (const std::exception& e) {
        // A damaged file starts the set empty; the next change rewrites it.
        engine::log("AchievementsSended: cannot read %s: %s", kFileName, e.what());
        sended_.clear();
        return;
    }
    sended_ = std::move(read);
}

void AchievementsSended::syncOut() const {
    // Through a temporary file: a write cut short must not cost every credit.
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
        archive << sended_;
    }
    if (!engine::FileUtils::writeFileAtomically(path(), out.str()))
        engine::log("AchievementsSended: cannot write %s", kFileName);
}

} // namespace zl
