#include "net/AutoUpdateManager.h"

#include "engine/Log.h"

namespace zl {

AutoUpdateManager* AutoUpdateManager::shared() {
    static AutoUpdateManager* instance = new AutoUpdateManager;  // never destroyed
    return instance;
}

// The updater's worker (manifest checks and downloads against the asset
// service) comes with the content updater; until then the start is recorded
// so that it happens once, with the key start-up gave.
void AutoUpdateManager::run(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    key_ = key;
    engine::log("AutoUpdateManager: background updater started");
}

bool AutoUpdateManager::isStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

std::string AutoUpdateManager::getKey() const {
    std::lock_guard lock(mutex_);
    return key_;
}

} // namespace zl
