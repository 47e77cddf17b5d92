/*
 * Opens the camera or picture library through static Java methods and returns the outcome to
 * registered callbacks. Java's answer enters through the exported functions at the end, which go
 * to the shared manager; that manager calls the matching callback if one is set. Picture data
 * travels as a raw heap buffer, so each step either passes it on or frees it.
 */
#include "platform/CameraManager.h"

#include "android/log.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "platform/JniBridge.h"

#include <cstdio>
#include <memory>

void showCameraViewJNI(const std::string& name, int mode) {
    zl::jni::StaticMethod m(zl::jni::kTagCamera, zl::jni::kHelperExt, "showCameraView", "(Ljava/lang/String;I)V");
    if (!m) return;
    // The string is made after the lookup has succeeded, because it uses that lookup's
    // environment.
    auto jname = zl::jni::string(m.env(), name);
    m.callVoid(jname, static_cast<jint>(mode));
}

void showLibraryViewJNI() {
    zl::jni::StaticMethod m(zl::jni::kTagCamera, zl::jni::kHelperExt, "showLibraryView", "()V");
    if (m) m.callVoid();
}

bool hasCameraJNI() {
    zl::jni::StaticMethod m(zl::jni::kTagCamera, zl::jni::kHelperExt, "hasCamera", "()Z");
    return m && m.callBoolean();
}

namespace zl {

CameraManager* CameraManager::shared() {
    // Created on first use and never deleted here, so callbacks from Java find the same manager
    // for the life of the process.
    static CameraManager* instance = new CameraManager();
    return instance;
}

// Only the mode and the name reach Java; the unnamed numbers are ignored, as they are in the
// animated variant below.
void CameraManager::showCameraView(int, int, int, int mode, int, const std::string& name) {
    engine::log("showCameraView");
    showCameraViewJNI(name, mode);
}

void CameraManager::showCameraViewWithAnimation(int, int mode, const std::string&, int, const std::string& name) {
    engine::log("showCameraView");
    showCameraViewJNI(name, mode);
}

void CameraManager::showLibraryView(int, int, int, int, int) {
    engine::log("showLibraryView");
    showLibraryViewJNI();
}

bool CameraManager::hasCamera() {
    engine::log("hasCameraJNI");
    return false;
}

void CameraManager::setSuccessEvent(engine::Ref* target, std::function<void(Photo)> callback) {
    // The target is kept as a plain pointer and only tested for null later, so registering a null
    // target turns the callback off. A new registration replaces the earlier one.
    successTarget_ = target;
    success_ = std::move(callback);
}

void CameraManager::setCancelEvent(engine::Ref* target, std::function<void()> callback) {
    cancelTarget_ = target;
    cancel_ = std::move(callback);
}

void CameraManager::setSuccessEvent2(engine::Ref* target, std::function<void(Photo, AnimationInfo)> callback) {
    success2Target_ = target;
    success2_ = std::move(callback);
}

// Takes ownership of data, which must come from new[] because it is freed with delete[]. Null is
// fine there, as delete[] ignores it.
void CameraManager::callSuccess(unsigned char* data, unsigned width, unsigned height) {
    if (!successTarget_ || !success_) {
        delete[] data;  // nobody to take the picture
        return;
    }
    // From here the buffer belongs to the callback's side; this method does not touch data again
    // and logs only the size.
    success_(Photo{data, width, height});
    engine::log("successListernerW: %i, H: %i", static_cast<int>(width), static_cast<int>(height));
}

void CameraManager::callSuccess2(unsigned char* data, unsigned width, unsigned height, bool frontCamera, float scale,
                                 float rotation, engine::Vec2 position) {
    if (!success2Target_ || !success2_) {
        // The same ownership rule as in callSuccess: without a receiver the buffer is freed here.
        // This pair of target and callback is separate, so one set through setSuccessEvent does
        // not receive this picture.
        delete[] data;
        return;
    }
    success2_(Photo{data, width, height}, AnimationInfo{frontCamera, scale, rotation, position});
    engine::log("successListerner2W: %i, H: %i frontCamera:%i scale:%f rotation:%f posX:%f, posY:%f",
                static_cast<int>(width), static_cast<int>(height), frontCamera ? 1 : 0, scale, rotation,
                position.x, position.y);
}

void CameraManager::callCancel() {
    if (!cancel_ || !cancelTarget_) return;
    engine::log("camera cancel button clicked");
    cancel_();
}

void CameraManager::callCameraDrawFunction() {
    // This hook and the four below are optional and need no target. The test is needed because
    // calling an empty std::function throws.
    if (draw_) draw_();
}

void CameraManager::callCameraPhotoTookFunction() {
    if (photoTook_) photoTook_();
}

void CameraManager::callCameraZoomFunction(float zoom) {
    if (zoom_) zoom_(zoom);
}

void CameraManager::callCameraRotationFunction(float rotation) {
    if (rotation_) rotation_(rotation);
}

void CameraManager::callCameraPositionFunction(float x, float y) {
    if (position_) position_(x, y);
}

} // namespace zl

extern "C" JNIEXPORT void JNICALL Java_org_eggpaint_app_CameraEventHandlerBridge_callSuccess(JNIEnv* env, jclass,
                                                                                            jbyteArray pixels,
                                                                                            jint width, jint height) {
    const char* tag = engine::JniHelper::kLogTag;
    __android_log_print(ANDROID_LOG_DEBUG, tag, "callSuccess-Camera");
    __android_log_print(ANDROID_LOG_DEBUG, tag, "JNI MBitmap created");
    std::printf("JNI MBitmap created\n");
    std::fflush(stdout);
    __android_log_print(ANDROID_LOG_DEBUG, tag, "callSuccess-Camera2");
    // A null array counts as length 0. The buffer is then null too, and the success callback still
    // runs, so a receiver has to expect a picture without data.
    const jsize length = pixels ? env->GetArrayLength(pixels) : 0;
    std::unique_ptr<unsigned char[]> buffer(length > 0 ? new unsigned char[static_cast<size_t>(length)] : nullptr);
    // Copies the bytes out of the Java array, so the picture stays valid after this call returns
    // and the array is collected.
    if (length > 0) env->GetByteArrayRegion(pixels, 0, length, reinterpret_cast<jbyte*>(buffer.get()));
    __android_log_print(ANDROID_LOG_DEBUG, tag, "callSuccess-Camera3");
    // release() gives the buffer up to callSuccess; keeping it in the unique_ptr would free it a
    // second time on return.
    zl::CameraManager::shared()->callSuccess(buffer.release(), static_cast<unsigned>(width),
                                             static_cast<unsigned>(height));
    __android_log_print(ANDROID_LOG_DEBUG, tag, "callSuccess-Camera4");
}

extern "C" JNIEXPORT void JNICALL Java_org_eggpaint_app_CameraEventHandlerBridge_callCancel(JNIEnv*, jclass) {
    __android_log_print(ANDROID_LOG_DEBUG, "API JNI", "callCancel-Camera");
    // Does nothing unless both a cancel target and a callback are registered; no picture buffer is
    // involved on this path.
    zl::CameraManager::shared()->callCancel();
}
