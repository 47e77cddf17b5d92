/*
 * Runs the share flow's dialogs through a single remembered pointer. The question and the
 * in-progress note go through remember, which hooks their closing so that the pointer is cleared.
 * Results first close the remembered dialog, then open one that is not remembered: success at
 * once, failure after a short delay. closeDialog and updateProgress therefore act on the question
 * or the note, not on a result.
 */
#include "parents/ShareUIHandler.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/Scene.h"
#include "parents/ShareDialog.h"
#include "platform/ZLocalytics.h"
#include "ui/StandardDialog.h"

namespace ZeltoSocial {

using zl::ShareDialog;

ShareUIHandler* ShareUIHandler::getInstance() {
    // Lives until the program ends, so the close callbacks can hold a plain pointer to it.
    static ShareUIHandler instance;
    return &instance;
}

void ShareUIHandler::remember(zl::StandardDialog* dialog) {
    current_ = dialog;
    if (!dialog) return;
    // Forgets this dialog only: a question replaced by a later one may close after it.
    dialog->setCloseCallback([this, dialog] { forget(dialog); });
    dialog->open();
}

void ShareUIHandler::showWillShareDialog(std::function<void(bool)> answer) {
    // Replaces the remembered pointer without closing the dialog it named, which is why forget
    // compares before clearing.
    remember(ShareDialog::create(ShareDialog::kConfirm, std::move(answer), zl::tr["SHARE_CONTENT"]));
}

void ShareUIHandler::showStartedSharingDialog() {
    closeDialog();
    remember(ShareDialog::create(ShareDialog::kInProgress, nullptr, zl::tr["SHARING_IN_PROGRESS"]));
}

void ShareUIHandler::showSharingFinishedDialog(bool success) {
    closeDialog();
    if (!success) {
        showLater(ShareDialog::kFailed, "SOMETHING_WENT_WRONG");
        return;
    }
    if (zl::StandardDialog* dialog = ShareDialog::create(ShareDialog::kCompleted, nullptr, zl::tr["SHARE_COMPLETED"]))
        dialog->open();
    // Reached on success only; a failed share has returned above and is not counted.
    zl::ZLocalytics::tagEvent("Video Sharing successful", "How", shareMethod_);
    zl::ZLocalytics::incrementValue("Videos Shared", 1, zl::Localytics_Scope_Application);
}

void ShareUIHandler::showVideoDownloadedToDeviceFinishedDialog(bool success) {
    closeDialog();
    if (!success) {
        showLater(ShareDialog::kFailed, "NO_ACCESS_PHOTOS");
        return;
    }
    if (zl::StandardDialog* dialog = ShareDialog::create(ShareDialog::kCompleted, nullptr, zl::tr["VIDEO_DOWNLOADED"]))
        dialog->open();
}

void ShareUIHandler::showShareNoFBAccountOnDevice() {
    closeDialog();
    showLater(ShareDialog::kFailed, "NO_FB_ACCOUNT");
}

void ShareUIHandler::updateProgress(float progress) {
    // Casts across from the dialog base to its share part; with nothing remembered the cast gives
    // null and the value is dropped.
    if (auto* dialog = dynamic_cast<ShareDialog*>(current_)) dialog->setProgress(progress);
}

void ShareUIHandler::closeDialog() {
    zl::StandardDialog* dialog = current_;
    // Cleared before close, so a close callback that runs at once finds nothing left to forget and
    // cannot clear a dialog remembered later.
    current_ = nullptr;
    if (dialog) dialog->close();
}

void ShareUIHandler::closeDialogCallback() { current_ = nullptr; }

void ShareUIHandler::forget(zl::StandardDialog* dialog) {
    if (current_ == dialog) current_ = nullptr;
}

void ShareUIHandler::showLater(zl::MessageType type, const char* key) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // With no scene to run the delay on, the message is dropped.
    if (!scene) return;
    // Copied because the lambda runs after this call has returned; the translation is looked up
    // only then.
    const std::string name = key;
    scene->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([type, name] {
                                                  if (zl::StandardDialog* dialog =
                                                          ShareDialog::create(type, nullptr, zl::tr[name]))
                                                      dialog->open();
                                              }),
                                              nullptr));
}

} // namespace ZeltoSocial
