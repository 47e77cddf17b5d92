#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Vec2.h"

// The camera family's Java calls ("CameraBridge" logs their failures).
void showCameraViewJNI(const std::string& name, int mode);
void showLibraryViewJNI();
bool hasCameraJNI();

namespace zl {

// Photos from the device camera or photo library: Java shows its view and
// hands the picture back through CameraEventHandlerBridge.  Each kind of
// answer has a target and a callback; a callback runs only while its target
// is set.  Targets are neither owned nor retained.
class CameraManager : public engine::Ref {
public:
    // RGBA pixels, allocated with new[]: the receiver of a Photo owns them.
    struct Photo {
        unsigned char* data = nullptr;
        unsigned width = 0;
        unsigned height = 0;
    };
    struct AnimationInfo {
        bool frontCamera = false;
        float scale = 1.f;
        float rotation = 0.f;
        engine::Vec2 position;
    };

    static CameraManager* shared();

    void showCameraView(int, int, int, int mode, int, const std::string& name);
    void showCameraViewWithAnimation(int, int mode, const std::string&, int, const std::string& name);
    void showLibraryView(int, int, int, int, int);
    bool hasCamera();

    void setSuccessEvent(engine::Ref* target, std::function<void(Photo)> callback);
    void setCancelEvent(engine::Ref* target, std::function<void()> callback);
    void setSuccessEvent2(engine::Ref* target, std::function<void(Photo, AnimationInfo)> callback);
    void setCameraDrawFunction(std::function<void()> callback) { draw_ = std::move(callback); }
    void setCameraPhotoTookFunction(std::function<void()> callback) { photoTook_ = std::move(callback); }
    void setCameraZoomFunction(std::function<void(float)> callback) { zoom_ = std::move(callback); }
    void setCameraRotationFunction(std::function<void(float)> callback) { rotation_ = std::move(callback); }
    void setCameraPositionFunction(std::function<void(float, float)> callback) { position_ = std::move(callback); }

    // Take over `data` (new[]): handed to the receiver, or freed when there is none.
    void callSuccess(unsigned char* data, unsigned width, unsigned height);
    void callSuccess2(unsigned char* data, unsigned width, unsigned height, bool frontCamera, float scale,
                      float rotation, engine::Vec2 position);
    void callCancel();
    void callCameraDrawFunction();
    void callCameraPhotoTookFunction();
    void callCameraZoomFunction(float zoom);
    void callCameraRotationFunction(float rotation);
    void callCameraPositionFunction(float x, float y);

private:
    CameraManager() = default;

    engine::Ref* successTarget_ = nullptr;
    std::function<void(Photo)> success_;
    engine::Ref* cancelTarget_ = nullptr;
    std::function<void()> cancel_;
    engine::Ref* success2Target_ = nullptr;
    std::function<void(Photo, AnimationInfo)> success2_;
    std::function<void()> draw_;
    std::function<void(float)> zoom_;
    std::function<void(float, float)> position_;
    std::function<void(float)> rotation_;
    std::function<void()> photoTook_;
};

} // namespace zl
