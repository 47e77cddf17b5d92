#include "platform/VideoManager.h"

#include "engine/Log.h"

namespace zl {

VideoManager* VideoManager::shared() {
    static VideoManager* instance = new VideoManager();
    return instance;
}

bool VideoManager::hasCamera() {
    engine::log("hasCameraJNI");
    return false;
}

void VideoManager::showCameraView(int, const std::string&) { callSuccess(false); }

void VideoManager::setSuccessEvent(engine::Ref* target, std::function<void(bool)> callback) {
    successTarget_ = target;
    success_ = std::move(callback);
}

void VideoManager::setCancelEvent(engine::Ref* target, std::function<void()> callback) {
    cancelTarget_ = target;
    cancel_ = std::move(callback);
}

void VideoManager::callSuccess(bool saved) {
    if (!successTarget_ || !success_) return;
    success_(saved);
    engine::log("video saved succesfully");
}

void VideoManager::callCancel() {
    if (!cancel_ || !cancelTarget_) return;
    engine::log("camera cancel button clicked");
    cancel_();
}

} // namespace zl
