/*
 * Creates the shared ZipManager on first use and passes a result to the stored callback while a
 * target is set.
 */
#include "platform/ZipManager.h"

namespace zl {

ZipManager* ZipManager::shared() {
    static ZipManager* instance = new ZipManager();
    return instance;
}

void ZipManager::setZipEndedEvent(engine::Node* target, std::function<void(int)> callback) {
    target_ = target;
    callback_ = std::move(callback);
}

void ZipManager::callZipEnded(int result) {
    if (target_ && callback_) callback_(result);
}

} // namespace zl
