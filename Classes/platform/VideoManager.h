#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"

namespace zl {

// The camera's video counterpart; on this platform it answers at once,
// without reaching Java.  Targets are neither owned nor retained.
class VideoManager : public engine::Ref {
public:
    static VideoManager* shared();

    bool hasCamera();
    // Answers with callSuccess(false) before returning.
    void showCameraView(int mode, const std::string& name);
    void setSuccessEvent(engine::Ref* target, std::function<void(bool)> callback);
    void setCancelEvent(engine::Ref* target, std::function<void()> callback);
    void callSuccess(bool saved);
    void callCancel();

private:
    VideoManager() = default;

    engine::Ref* successTarget_ = nullptr;
    std::function<void(bool)> success_;
    engine::Ref* cancelTarget_ = nullptr;
    std::function<void()> cancel_;
};

} // namespace zl
