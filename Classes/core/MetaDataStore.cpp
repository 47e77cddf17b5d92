#include "core/MetaDataStore.h"

#include "core/TimestampTimer.h"
#include "engine/UserDefault.h"

namespace zl {

void MetaDataStore::init() {
    auto* store = engine::UserDefault::getInstance();
    const bool first = store->getBoolForKey("isFirstLaunch", true);
    const int now = TimestampTimer::getCurrentTimestamp();
    store->setIntegerForKey("currentSessionTimestamp", now);
    if (first) {
        store->setIntegerForKey("firstSessionTimestamp", now);
        store->setBoolForKey("isFirstLaunch", false);
    }
}

int MetaDataStore::getCurrentSessionTimestamp() {
    return engine::UserDefault::getInstance()->getIntegerForKey("currentSessionTimestamp", 0);
}

int MetaDataStore::getFirstSessionTimestamp() {
    return engine::UserDefault::getInstance()->getIntegerForKey("firstSessionTimestamp", 0);
}

} // namespace zl
