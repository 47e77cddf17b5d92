#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Image;
class Scene;
} // namespace engine

namespace zl {

// The one way to the app's Java side: links, device facts, native dialogs,
// videos, the keyboard, files and notifications, the stored parent
// credentials and scene changes.  Java answers asynchronous requests through
// the native methods of HandlerExt and VolumeChecker, which reach the
// callback stored for that kind of request; a newer request of a kind
// replaces the stored one.  Main thread, except the plain Java calls, which
// attach any thread.
class NativeManager : public engine::Ref {
public:
    // The answer of saveImageToLibrary: a member function of the target.
    using SaveSelector = void (engine::Ref::*)(bool);
    using Callback = std::function<void()>;
    using BoolCallback = std::function<void(bool)>;
    using Button = std::pair<std::string, Callback>;

    static constexpr const char* kLoginEmailKey = "x10_settings";
    static constexpr const char* kLoginPasswordKey = "x11_settings";

    static NativeManager* shared();

    // --- Java ---------------------------------------------------------------
    bool openUrl(const std::string& url);
    bool canOpenUrl(const std::string& url);
    std::string getManufacturer();
    bool isAmazon();
    // The image and the flag stay here (Java is handed the file); the target
    // is retained until Java answers or a newer request replaces it.
    void saveImageToLibrary(engine::Image* image, bool flag, engine::Ref* target, SaveSelector selector,
                            const std::string& path);
    void saveImageToLibrary(engine::Image* image, bool flag, engine::Ref* target, SaveSelector selector);
    void showDialog(const std::string& title, const std::string& text, const std::string& button);
    void showDialog(const std::string& title, const std::string& text, const std::string& button, Callback ok);
    // The two buttons' callbacks replace any earlier dialog's.
    void showDialog(const std::string& title, const std::string& text, Button first, Button second);
    // Java is asked to play the name without its last extension.
    void playVideo(const std::string& name, Callback finished, bool, bool, bool, bool);
    void playVideo(const std::string& name, bool, bool, bool, BoolCallback finished, bool);
    void setKeyboardType(int type);
    void closeKeyboard();
    void presentLocalNotification(const std::string& title, const std::string& text,
                                  const std::pair<std::string, std::string>& keyValue, const std::string& unused,
                                  bool repeat, int day, int hour, int minute, const std::string& sound);
    void cancelLocalNotification(const std::pair<std::string, std::string>& keyValue);
    std::string getBundleVersion();
    bool copyAssets(const std::string& from, const std::string& to);
    void replaceFile(const std::string& from, const std::string& to);
    bool replaceInFile(const std::string& path, const std::map<std::string, std::string>& replacements);
    void shareFile(const std::string& path, const std::string& mime, const std::string& subject,
                   const std::string& text);
    bool isConnected();
    void isMuteHWButton(BoolCallback callback);
    int getAndroidVersion();
    bool removeUserDefault();

    // --- answered here ------------------------------------------------------
    // (frame width / dpi) x (frame height / dpi) below 15.346 square inches.
    bool isPhone();
    std::string getCurrentLanguageCode();
    std::vector<std::string> getListOfLanguageCodes();
    // The code carries no meaning.
    void replaceScene(engine::Scene* scene, int code);
    int getKeyboardHeight() const { return keyboardHeight_; }
    void reciveKeyboardHeight(int height) { keyboardHeight_ = height; }

    // The parent's sign-in, stored sealed (platform/CredentialCipher.h).
    // "" when none is stored or the stored value cannot be opened.
    std::string getLoginEmail();
    std::string getLoginPassword();
    // False (and nothing changed) when the value could not be sealed.
    bool setLoginEmail(const std::string& email);
    bool setLoginPassword(const std::string& password);

    // --- answers from Java --------------------------------------------------
    void callSave(bool saved);
    void videoFinished(bool result);
    void dialogClick(int index);
    void dialogOkClick();
    void hardwareMuteChanged(bool muted);

    // --- other platforms' operations: nothing here ----------------------------
    int getDeviceModel() { return 0; }
    bool isIphone5() { return false; }
    float getSystemVolume() { return 1.0f; }
    void setAVAudioSessionCategoryPlayback() {}
    void setAVAudioSessionCategoryRecord() {}
    void hwcallback_invalidate() {}
    void micNoiseDetectorCreate() {}
    void micNoiseDetectorStart() {}
    void micNoiseDetectorStop() {}
    bool isHeadphonesPluggedIn() { return false; }
    void setVolumeOfVideoPlayer(float) {}
    void createEmail(const std::string&, const std::string&, const std::string&) {}
    void changeAppseeSceneId(const std::string&) {}
    void setAutotestingText(const std::string&) {}
    void showShareClose() {}
    void hideShareClose() {}
    void deleteFileFromLibraryOrDocuments(const std::string&, BoolCallback) {}
    void saveFileFromLibraryToPhotoGalery(const std::string&, BoolCallback) {}
    void saveImgFileFromDocumentDirectoryToPhotoGalery(const std::string&, BoolCallback) {}
    void setBoolForKey(const std::string&, bool) {}
    int getOSVersion() { return 0; }
    void startIgnoringHeadphonesPlayButton() {}
    void getOnDemandResources(const std::vector<std::string>&, BoolCallback) {}
    void facebookLoginBtn() {}
    void hideFacebookLoginBtn() {}
    std::string getFacebookEmail() { return {}; }

private:
    NativeManager() = default;
    ~NativeManager() override;
    void setSaveTarget(engine::Ref* target, SaveSelector selector);
    std::string readCredential(const char* key);
    bool writeCredential(const char* key, const std::string& value);

    engine::Ref* saveTarget_ = nullptr;  // retained while stored
    SaveSelector saveSelector_ = nullptr;
    Callback videoFinished_;
    BoolCallback videoFinishedWithResult_;
    Callback dialogOk_;
    BoolCallback hardwareMute_;
    std::vector<Callback> dialogButtons_;
    int keyboardHeight_ = -1;
    // Per credential key, the stored form that last failed to open, so the
    // same damaged value is neither decrypted nor reported again.
    std::map<std::string, std::string> unreadableCredentials_;
    std::mutex credentialMutex_;
};

} // namespace zl
