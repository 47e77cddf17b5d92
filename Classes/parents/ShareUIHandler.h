#pragma once

#include <functional>
#include <string>

#include "net/UpdaterDialog.h"

namespace zl {
class StandardDialog;
}

namespace ZeltoSocial {

// Shows the share flow's dialogs and remembers at most one of them: the
// will-share question or the in-progress note.  Every operation but the
// question first closes the remembered dialog.
class ShareUIHandler {
public:
    static ShareUIHandler* getInstance();

    void showWillShareDialog(std::function<void(bool)> answer);
    void showStartedSharingDialog();
    void showSharingFinishedDialog(bool success);
    void showVideoDownloadedToDeviceFinishedDialog(bool success);
    void showShareNoFBAccountOnDevice();
    void updateProgress(float progress);
    void closeDialog();
    void closeDialogCallback();
    // A share dialog being destroyed.
    void forget(zl::StandardDialog* dialog);

    [[nodiscard]] zl::StandardDialog* getCurrentDialog() const { return current_; }
    // How a share was made, for the analytics; nothing sets it.
    [[nodiscard]] const std::string& getShareMethod() const { return shareMethod_; }

private:
    ShareUIHandler() = default;
    void remember(zl::StandardDialog* dialog);
    // A dialog with no answer, opened half a second later on the running scene.
    static void showLater(zl::MessageType type, const char* key);

    zl::StandardDialog* current_ = nullptr;
    std::string shareMethod_;
};

} // namespace ZeltoSocial
