#include "platform/InstagramShareManager.h"

namespace zl {

InstagramShareManager* InstagramShareManager::shared() {
    static InstagramShareManager* instance = new InstagramShareManager();
    return instance;
}

void InstagramShareManager::setCallback(engine::Ref* target, std::function<void(bool)> callback) {
    target_ = target;
    callback_ = std::move(callback);
}

void InstagramShareManager::callback(bool shared) {
    if (target_ && callback_) callback_(shared);
}

} // namespace zl
