#include "platform/NativeManager.h"

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "platform/CredentialCipher.h"
#include "platform/NativeBridgeJni.h"

#include <jni.h>

namespace zl {

NativeManager* NativeManager::shared() {
    static NativeManager* instance = new NativeManager();  // lives as long as the process
    return instance;
}

NativeManager::~NativeManager() {
    if (saveTarget_) saveTarget_->release();
}

bool NativeManager::openUrl(const std::string& url) { return openUrlJNI(url); }

bool NativeManager::canOpenUrl(const std::string& url) { return canOpenUrlJNI(url); }

std::string NativeManager::getManufacturer() { return getManufacturerJNI(); }

bool NativeManager::isAmazon() { return getManufacturer() == "Amazon"; }

void NativeManager::setSaveTarget(engine::Ref* target, SaveSelector selector) {
    if (target) target->retain();
    if (saveTarget_) saveTarget_->release();
    saveTarget_ = target;
    saveSelector_ = selector;
}

void NativeManager::saveImageToLibrary(engine::Image*, bool, engine::Ref* target, SaveSelector selector,
                                       const std::string& path) {
    setSaveTarget(target, selector);
    saveImageToLibraryJNI(path);
}

void NativeManager::saveImageToLibrary(engine::Image* image, bool flag, engine::Ref* target, SaveSelector selector) {
    saveImageToLibrary(image, flag, target, selector, "");
}

void NativeManager::showDialog(const std::string& title, const std::string& text, const std::string& button) {
    showMDialogJNI(title, text, button);
}

void NativeManager::showDialog(const std::string& title, const std::string& text, const std::string& button,
                               Callback ok) {
    dialogOk_ = std::move(ok);
    showMDialogJNI(title, text, button);
}

void NativeManager::showDialog(const std::string& title, const std::string& text, Button first, Button second) {
    // An unanswered dialog must not lend its buttons to this one.
    dialogButtons_.clear();
    dialogButtons_.push_back(std::move(first.second));
    dialogButtons_.push_back(std::move(second.second));
    showDialogJNI(title, text, first.first, second.first);
}

void NativeManager::playVideo(const std::string& name, Callback finished, bool, bool, bool, bool) {
    videoFinished_ = std::move(finished);
    videoFinishedWithResult_ = nullptr;
    const auto dot = name.rfind('.');
    playVideoJNI(dot == std::string::npos ? name : name.substr(0, dot));
}

void NativeManager::playVideo(const std::string& name, bool a, bool b, bool c, BoolCallback finished, bool d) {
    playVideo(name, Callback(), a, b, c, d);
    videoFinishedWithResult_ = std::move(finished);
}

void NativeManager::setKeyboardType(int type) {
    engine::log("set keyboard type cpp");
    setKeyboardTypeJNI(type);
}

void NativeManager::closeKeyboard() { mcloseKeyboardJNI(); }

void NativeManager::presentLocalNotification(const std::string& title, const std::string& text,
                                             const std::pair<std::string, std::string>& keyValue,
                                             const std::string&, bool repeat, int day, int hour, int minute,
                                             const std::string& sound) {
    presentLocalNotificationJNI(title, text, keyValue.first, keyValue.second, repeat, day, hour, minute, sound);
}

void NativeManager::cancelLocalNotification(const std::pair<std::string, std::string>& keyValue) {
    cancelLocalNotificationJNI(keyValue.first, keyValue.second);
}

std::string NativeManager::getBundleVersion() { return getVersionNameJNI(); }

bool NativeManager::copyAssets(const std::string& from, const std::string& to) { return copyAssetsJNI(from, to); }

void NativeManager::replaceFile(const std::string& from, const std::string& to) { replaceFileJNI(from, to); }

bool NativeManager::replaceInFile(const std::string& path, const std::map<std::string, std::string>& replacements) {
    return replaceInFileJNI(path, replacements);
}

void NativeManager::shareFile(const std::string& path, const std::string& mime, const std::string& subject,
                              const std::string& text) {
    shareFileJNI(path, mime, subject, text);
}

bool NativeManager::isConnected() { return isNetworkConnectedJNI(); }

void NativeManager::isMuteHWButton(BoolCallback callback) {
    hardwareMute_ = std::move(callback);
    isMuteHWButtonJNI();
}

int NativeManager::getAndroidVersion() { return getAndroidVersionJNI(); }

bool NativeManager::removeUserDefault() { return removeUserDefaultJNI(); }

bool NativeManager::isPhone() {
    engine::Size frame;
    if (auto* view = engine::Director::getInstance()->getOpenGLView()) frame = view->getFrameSize();
    const float dpi = static_cast<float>(engine::Device::getDPI());
    const float squareInches = (frame.width / dpi) * (frame.height / dpi);
    return static_cast<double>(squareInches) < 15.346;
}

std::string NativeManager::getCurrentLanguageCode() { return engine::Device::getLanguageCode(); }

std::vector<std::string> NativeManager::getListOfLanguageCodes() { return {getCurrentLanguageCode()}; }

void NativeManager::replaceScene(engine::Scene* scene, int) {
    auto* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

std::string NativeManager::readCredential(const char* key) {
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(key, "");
    {
        std::lock_guard lock(credentialMutex_);
        const auto known = unreadableCredentials_.find(key);
        if (known != unreadableCredentials_.end() && known->second == stored) return {};
    }
    std::string text = getUNewMom(stored);
    std::lock_guard lock(credentialMutex_);
    // Only an unreadable value restores a non-empty stored form as "".
    if (text.empty() && !stored.empty()) {
        unreadableCredentials_[key] = stored;
    } else {
        unreadableCredentials_.erase(key);
    }
    return text;
}

bool NativeManager::writeCredential(const char* key, const std::string& value) {
    const std::string stored = url_set_mask(value);
    if (stored.empty() && !value.empty()) return false;
    auto* defaults = engine::UserDefault::getInstance();
    defaults->setStringForKey(key, stored);
    defaults->flush();
    return true;
}

std::string NativeManager::getLoginEmail() { return readCredential(kLoginEmailKey); }

std::string NativeManager::getLoginPassword() { return readCredential(kLoginPasswordKey); }

bool NativeManager::setLoginEmail(const std::string& email) { return writeCredential(kLoginEmailKey, email); }

bool NativeManager::setLoginPassword(const std::string& password) {
    return writeCredential(kLoginPasswordKey, password);
}

void NativeManager::callSave(bool saved) {
    // Answered once: the target is released afterwards, so a late or second
    // answer cannot reach a scene that has gone.
    engine::Ref* target = std::exchange(saveTarget_, nullptr);
    const SaveSelector selector = std::exchange(saveSelector_, nullptr);
    if (!target) return;
    if (selector) (target->*selector)(saved);
    target->release();
}

void NativeManager::videoFinished(bool result) {
    // Taken out first: a callback that starts the next video keeps its own.
    Callback plain = std::move(videoFinished_);
    BoolCallback withResult = std::move(videoFinishedWithResult_);
    videoFinished_ = nullptr;
    videoFinishedWithResult_ = nullptr;
    if (withResult) {
        withResult(result);
    } else if (plain) {
        plain();
    }
}

void NativeManager::dialogClick(int index) {
    std::vector<Callback> buttons = std::move(dialogButtons_);
    dialogButtons_.clear();
    if (index >= 0 && static_cast<size_t>(index) < buttons.size() && buttons[static_cast<size_t>(index)]) {
        buttons[static_cast<size_t>(index)]();
    }
}

void NativeManager::dialogOkClick() {
    if (dialogOk_) {
        Callback ok = dialogOk_;  // a copy: the callback may replace itself
        ok();
    }
}

void NativeManager::hardwareMuteChanged(bool muted) {
    if (hardwareMute_) {
        BoolCallback callback = hardwareMute_;
        callback(muted);
    }
}

} // namespace zl

// Java's answers, on the main thread.

extern "C" JNIEXPORT void JNICALL Java_org_eggpaint_app_HandlerExt_callSuccess(JNIEnv*, jclass) {
    zl::NativeManager::shared()->callSave(true);
}

extern "C" JNIEXPORT void JNICALL Java_org_eggpaint_app_HandlerExt_callUnSuccess(JNIEnv*, jclass) {
    zl::NativeManager::shared()->callSave(false);
}

extern "C" JNIEXPORT void JNICALL Java_org_eggpaint_app_HandlerExt_videoFinished(JNIEnv*, jclass) {
    zl::NativeManager::shared()->videoFinished(false);
}

extern "C" JNIEXPORT void JNICALL Java_org_eggpaint_app_HandlerExt_dialogClick(JNIEnv*, jclass, jint index) {
    zl::NativeManager::shared()->dialogClick(index);
}

extern "C" JNIEXPORT void JNICALL Java_org_eggpaint_app_HandlerExt_dialogOkClick(JNIEnv*, jclass) {
    zl::NativeManager::shared()->dialogOkClick();
}

extern "C" JNIEXPORT void JNICALL Java_org_eggpaint_app_HandlerExt_changeRect(JNIEnv*, jclass, jint height) {
    zl::NativeManager::shared()->reciveKeyboardHeight(height);
}

extern "C" JNIEXPORT void JNICALL Java_org_eggpaint_app_VolumeChecker_volumeCallback(JNIEnv*, jclass, jint value) {
    zl::NativeManager::shared()->hardwareMuteChanged(value != 0);
}
