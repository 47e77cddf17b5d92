/*
 * Runs a content update as a state machine fed from two sides: updateProgress reads the worker's
 * state, and the user's answers come back through dialog callbacks. A flow starts in update() or
 * downloadDirectly(), passes the connection check, starts the worker and leaves through one of the
 * caller's callbacks, chosen by outcome and mode. dialog_ is the one dialog the flow refers to,
 * counted through setDialog. interactive_, dlcMode_ and directMode_ decide which dialogs and
 * callbacks a state leads to. Lambdas that use this node are wrapped in guarded(), so they do
 * nothing once it is destroyed.
 */
#include "net/UpdaterManager.h"

#include <exception>
#include <map>

#include "core/Shared.h"
#include "core/Utils.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "net/UpdaterWrapper.h"
#include "platform/ZLocalytics.h"
#include "ui/DialogManager.h"
#include "ui/StandardDialog.h"

namespace zl {

std::function<bool()> UpdaterManager::connectionCheck = [] { return connectedToNetwork(); };

namespace {

// Adds a slash only where one is missing: "/data/x" and "/data/x/" both give "/data/x/assets". The
// empty test comes first because back() on an empty string is undefined.
std::string userRoot() {
    std::string root = engine::FileUtils::getInstance()->getWritablePath();
    if (root.empty() || root.back() != '/') root += "/";
    return root + "assets";
}

// Used for logging only. With no default case, compilers can warn when a new MessageType is not
// handled.
const char* dialogName(MessageType type) {
    switch (type) {
    case UPDATE_FINISHED: return "finished";
    case ASK_DOWNLOAD: return "ask";
    case DOWNLOADING: return "downloading";
    case SERVER_FAILURE: return "server failure";
    case IN_PREPARATION: return "in preparation";
    case NO_CONNECTION: return "no connection";
    case WORKING: return "working";
    }
    return "unknown";
}

// Runs after a finished download and also when there was nothing to download, so both outcomes
// record the server's build number.
void storeServerVersion() {
    auto* defaults = engine::UserDefault::getInstance();
    defaults->setIntegerForKey("currentBuildNumber", serverGameVersion.load());
    defaults->flush();
}

} // namespace

// usesCurrentLanguage_ records whether the argument was empty, not whether the languages match.
// Passing the current language by name therefore still makes flowText return the empty result.
UpdaterManager::UpdaterManager(bool notifyInPreparation, bool dlcMode, bool directMode, const std::string& language)
    : language_(language.empty() ? Shared::langString : language),
      notifyInPreparation_(notifyInPreparation),
      dlcMode_(dlcMode),
      directMode_(directMode),
      usesCurrentLanguage_(language.empty()) {}

// The parent argument is not used and the node is autoreleased, so the caller must add it to a
// parent or retain it. If UpdaterWrapper::set throws, a node is still returned; startWorker later
// sees usable_ and ends the flow.
UpdaterManager* UpdaterManager::create(const std::string& appId, engine::Node*, bool notifyInPreparation,
                                       bool dlcMode, bool directMode, const std::string& language) {
    auto* manager = new UpdaterManager(notifyInPreparation, dlcMode, directMode, language);
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    UpdaterWrapper::setLang(manager->language_);
    // An updater whose folders cannot be made must not end the scene that
    // asked for it: the flow ends through its callback instead.
    try {
        UpdaterWrapper::set(appId, dlcMode);
    } catch (const std::exception& e) {
        engine::log("UpdaterManager: %s", e.what());
        manager->usable_ = false;
    }
    return manager;
}

UpdaterManager::~UpdaterManager() {
    *alive_ = false;
    // Dropping the only shared_ptr expires the weak_ptr inside each guarded() function. The dialog
    // is not closed here; it just loses its callbacks and the flow's reference.
    alive_.reset();
    if (dialog_) {
        dialog_->setCloseCallback({});
        dialog_->setCloseButtonCallback({});
        dialog_->release();
        dialog_ = nullptr;
    }
}

void UpdaterManager::endFlow() {
    // The callback may remove this node from its parent: it must live on
    // until the frame ends.
    retain();
    autorelease();
    // Runs from a copy, because the callback may call setCallback and so overwrite the function
    // being executed.
    const std::function<void()> callback = callback_;
    call(callback);
}

void UpdaterManager::setLocalyticsInfo(const std::string& where, const std::string& iap) {
    analyticsWhere_ = where;
    analyticsIap_ = iap;
}

Translator::Result UpdaterManager::flowText(const std::string& key) const {
    // Texts of another language than the flow's would mislead.
    return usesCurrentLanguage_ ? tr[key] : Translator::emptyResult;
}

void UpdaterManager::extraContentEvent(const std::string& action) {
    const int viewed = engine::UserDefault::getInstance()->getIntegerForKey("pages_visited_counter", 0);
    ZLocalytics::tagEvent("Additional content downloader", std::map<std::string, std::string>{
                                                               {"where", analyticsWhere_},
                                                               {"action", action},
                                                               {"iap", analyticsIap_},
                                                               {"viewed", std::to_string(viewed)}});
}

// --- dialogs -----------------------------------------------------------------------

void UpdaterManager::setDialog(StandardDialog* dialog) {
    if (dialog == dialog_) return;
    if (dialog) dialog->retain();
    if (dialog_) dialog_->release();
    dialog_ = dialog;
}

// Compares first, so a late close of an earlier dialog cannot drop the one that has since replaced
// it. A null argument does nothing.
void UpdaterManager::forgetDialog(StandardDialog* dialog) {
    if (dialog && dialog == dialog_) setDialog(nullptr);
}

StandardDialog* UpdaterManager::openDialog(MessageType type, UpdaterDialog::Callback answer,
                                           const Translator::Result& text, bool dlc,
                                           std::function<void()> closeCallback, std::function<void()> closeButton) {
    StandardDialog* dialog = UpdaterDialog::create(type, std::move(answer), text, dlc);
    if (!dialog) return nullptr;
    // Every close by the user (glyph or back key) passes here: the flow
    // forgets the dialog before anything else can reach it.
    dialog->setCloseCallback(guarded([this, dialog, closeCallback] {
        forgetDialog(dialog);
        call(closeCallback);
    }));
    // Tested before wrapping, because guarded() calls what it holds without checking whether it is
    // empty.
    if (closeButton) dialog->setCloseButtonCallback(guarded(closeButton));
    setDialog(dialog);
    dialog->open();
    engine::log("UpdaterManager: %s dialog open", dialogName(type));
    return dialog;
}

// The temporary reference keeps the dialog valid through both steps: forgetDialog may give up the
// flow's reference, and closing may give up another.
void UpdaterManager::closeDialog(StandardDialog* dialog) {
    if (!dialog) return;
    dialog->retain();
    DialogManager::getInstance()->closeDialog(dialog);
    forgetDialog(dialog);
    dialog->release();
}

void UpdaterManager::closeFlowDialog() { closeDialog(dialog_); }

// --- starting ----------------------------------------------------------------------

void UpdaterManager::update() {
    engine::log("UpdaterManager: content update for %s", language_.c_str());
    interactive_ = false;
    checkInternetConnection(true, false);
}

void UpdaterManager::downloadDirectly() {
    interactive_ = true;
    checkInternetConnection(true, true);
}

// The return inside the try means that a thrown exception and an unusable updater share the ending
// below. preConfirmed is passed on to the worker.
void UpdaterManager::startWorker(bool preConfirmed) {
    if (usable_) {
        try {
            UpdaterWrapper::update(this, preConfirmed);
            return;
        } catch (const std::exception& e) {
            engine::log("UpdaterManager: %s", e.what());
        }
    }
    // No worker: the flow ends here, as if nothing were to do.
    closeFlowDialog();
    endFlow();
}

// Doubles as the answer handler of the retry dialogs, with `check` as the user's answer: true
// tests the connection again, false ends the flow.
void UpdaterManager::checkInternetConnection(bool check, bool preConfirmed) {
    if (!check) {
        endFlow();
        return;
    }
    // An empty connectionCheck counts as online.
    if (!connectionCheck || connectionCheck()) {
        if (interactive_) {
            if (dlcMode_) {
                startDownloadContent();
            } else {
                openDialog(DOWNLOADING, guarded([this](bool ok) { confirmDownload(ok); }),
                           flowText("UPDATER_DOWNLOADING"), false, guarded([this] { closeDialogCallback(); }), {});
            }
            // In an interactive flow the download dialog is already up, so the worker is started
            // as confirmed. A retry after a server error passes false, but becomes true here once
            // the flow is interactive.
            preConfirmed = true;
        }
        startWorker(preConfirmed);
        return;
    }
    // Captures preConfirmed so that a retry goes on with the same setting as the failed attempt.
    const auto retry = guarded([this, preConfirmed](bool ok) { checkInternetConnection(ok, preConfirmed); });
    if (interactive_) {
        openDialog(NO_CONNECTION, retry, tr["UPDATER_NEED_INTERNET_CONNECTION"], false, {}, {});
        return;
    }
    // The flow is not ended in this mode: the dialog stays up and its retry or close button
    // decides what follows.
    if (dlcMode_) {
        openDialog(NO_CONNECTION, retry, tr["DLC_NO_INTERNET"], true, {}, onCancel_);
        call(onLoaded_);
        return;
    }
    if (Shared::rtlActive)
        openDialog(NO_CONNECTION, retry, tr["DLC_NO_INTERNET"], true, {}, onCancel_);
    else if (directMode_)
        call(onCancel_);
    // Reached with or without a dialog. A plain update that finds no connection shows nothing and
    // just calls the end-of-flow callback.
    endFlow();
}

// --- the poll ----------------------------------------------------------------------

void UpdaterManager::updateProgress(float) {
    // Read once per call, so the state and the progress used below come from the same snapshot.
    const UpdaterWrapper::StateAndProgress now = UpdaterWrapper::state();
    switch (now.state) {
    case Updater::ASK_CONFIRMATION: {
        // Asked once: a question closed by its glyph leaves the worker
        // waiting until the node leaves the screen.
        if (dialog_ || asked_) break;
        asked_ = true;
        // From here on the user is involved, so later errors show a dialog and a retry starts the
        // worker as confirmed.
        interactive_ = true;
        const auto answer = guarded([this](bool ok) { confirmDownload(ok); });
        if (dlcMode_) {
            openDialog(ASK_DOWNLOAD, answer, tr["DLC_INFO"], true, {},
                       guarded([this] { dialogClosedByBtn("ask_to_download"); }));
            call(onLoaded_);
            // Counted before the event is sent, so "viewed" includes this opening: a stored 0
            // becomes 1 and the event reports 1.
            auto* defaults = engine::UserDefault::getInstance();
            defaults->setIntegerForKey("pages_visited_counter",
                                       defaults->getIntegerForKey("pages_visited_counter", 0) + 1);
            extraContentEvent("1_opened");
        } else if (Updater::ready(language_, userRoot())) {
            ZLocalytics::tagEvent("Language Updater Started",
                                  std::map<std::string, std::string>{{"status", "Update"}, {"language", language_}});
            openDialog(ASK_DOWNLOAD, answer, tr["UPDATER_ASK_UPDATE"], false, {}, {});
        } else {
            ZLocalytics::tagEvent("Language Updater Started",
                                  std::map<std::string, std::string>{{"status", "New"}, {"language", language_}});
            // Direct mode skips the question; startDownloadContent opens the download dialog and
            // confirms to the worker itself.
            if (directMode_) {
                startDownloadContent();
            } else {
                std::function<void()> closeButton =
                    Shared::rtlActive ? std::function<void()>(guarded([this] { dialogClosedByBtn(""); })) : onCancel_;
                openDialog(ASK_DOWNLOAD, answer, tr["UPDATER_ASK_DOWNLOAD"], false, {}, closeButton);
            }
        }
        break;
    }
    case Updater::PROGRESS:
        // UpdaterDialog is not derived from StandardDialog but sits beside it as a second base, so
        // only a dynamic_cast can cross over. With no dialog open the cast gives null and the
        // progress is dropped.
        if (auto* updaterDialog = dynamic_cast<UpdaterDialog*>(dialog_))
            updaterDialog->setProgress(static_cast<float>(now.progress));
        break;
    case Updater::FINISHED: {
        UpdaterWrapper::done();
        storeServerVersion();
        if (dlcMode_) {
            engine::UserDefault::getInstance()->setBoolForKey("addContentDownloaded", true);
            engine::UserDefault::getInstance()->flush();
        }
        closeFlowDialog();
        // Direct mode shows no completion dialog and leaves through onCancel_ even though the
        // download succeeded.
        if (directMode_) {
            call(onCancel_);
            break;
        }
        if (interactive_ && !dlcMode_) {
            openDialog(UPDATE_FINISHED, {}, flowText("UPDATER_DOWNLOADED"), false, {}, callback_);
            ZLocalytics::tagEvent("Language Updater Finished");
        }
        if (dlcMode_) {
            openDialog(UPDATE_FINISHED, {}, tr["DLC_COMPLETE"], true, onSuccess_, {});
            extraContentEvent("4_downloading completed");
        }
        // Set last, so that downloadedCallback_ takes the place of the close button handler given
        // to openDialog, for example callback_ in the plain mode.
        if (dialog_ && downloadedCallback_) dialog_->setCloseButtonCallback(guarded(downloadedCallback_));
        break;
    }
    case Updater::SERVER_ERROR: {
        UpdaterWrapper::abort();
        closeFlowDialog();
        const auto retry = guarded([this](bool ok) { checkInternetConnection(ok, false); });
        bool opened = false;
        if (interactive_) {
            // In direct mode the flow still has to leave: through this
            // dialog's close button.
            openDialog(SERVER_FAILURE, retry, tr["UPDATER_ERROR_SERVER"], false, {},
                       directMode_ ? onCancel_ : std::function<void()>());
            opened = true;
        }
        if (dlcMode_) {
            openDialog(SERVER_FAILURE, retry, tr["UPDATER_ERROR_SERVER"], true, {}, onCancel_);
            call(onLoaded_);
            opened = true;
        }
        // An open dialog carries onCancel_ on its close button; without one, direct mode has to
        // leave here.
        if (directMode_ && !opened) call(onCancel_);
        break;
    }
    case Updater::FAILED: {
        UpdaterWrapper::abort();
        if (dialog_) {
            StandardDialog* old = dialog_;
            if (auto* updaterDialog = dynamic_cast<UpdaterDialog*>(old)) {
                updaterDialog->close();  // the bar only
                // The delayed close runs on the old dialog and not on this node, so stopAllActions
                // in onExitTransitionDidStart does not cancel it. The flow forgets the dialog at
                // once, which frees dialog_ for the connection dialog opened below.
                old->runAction(engine::Sequence::create(
                    engine::DelayTime::create(0.05f),
                    engine::CallFunc::create([old] { DialogManager::getInstance()->closeDialog(old); })));
                forgetDialog(old);
            } else {
                closeFlowDialog();
            }
        }
        const auto retry = guarded([this](bool ok) { checkInternetConnection(ok, false); });
        const Translator::Result text = tr["UPDATER_ERROR_CONNECTION"];
        if (directMode_) {
            StandardDialog* dialog = openDialog(NO_CONNECTION, retry, text, dlcMode_, {},
                                                guarded([this] { dialogClosedByBtn("autoUpdate"); }));
            if (dialog) {
                // Pressed for the user after 3 s, while it is still open.
                runAction(engine::Sequence::create(
                    engine::DelayTime::create(3.f), engine::CallFunc::create(guarded([this, dialog] {
                        // The pointer is compared before it is used. If it still equals dialog_,
                        // the flow holds a reference and the dialog is valid; if the user closed
                        // it or retried into another dialog, nothing is pressed. The press leads
                        // to dialogClosedByBtn("autoUpdate") and so to onCancel_.
                        if (dialog_ == dialog) dialog->onCloseButton();
                    }))));
            }
        } else if (dlcMode_) {
            // Built by hand instead of through openDialog, because here onLoaded_ runs before the
            // dialog opens. The close callback must still forget the dialog, as openDialog's
            // would.
            StandardDialog* dialog = UpdaterDialog::create(NO_CONNECTION, retry, text, true);
            if (dialog) {
                dialog->setCloseCallback(guarded([this, dialog] { forgetDialog(dialog); }));
                dialog->setCloseButtonCallback(guarded(onCancel_));
                setDialog(dialog);
                call(onLoaded_);
                dialog->open();
            }
        } else if (Shared::rtlActive) {
            openDialog(NO_CONNECTION, retry, text, false, {}, guarded([this] { dialogClosedByBtn(""); }));
        } else if (interactive_) {
            openDialog(NO_CONNECTION, retry, text, false, {}, {});
        }
        break;
    }
    case Updater::NOTHING_AVAILABLE:
        UpdaterWrapper::abort();
        storeServerVersion();
        closeFlowDialog();
        if (notifyInPreparation_) openDialog(IN_PREPARATION, {}, tr["UPDATER_INPREPARATION"], false, {}, onCancel_);
        break;
    default:
        break;
    }
}

// --- answers -----------------------------------------------------------------------

void UpdaterManager::confirmDownload(bool ok) {
    if (ok) {
        if (dlcMode_) extraContentEvent("2_download clicked");
        downloadConfirmed(true);
        return;
    }
    UpdaterWrapper::abort();
    endFlow();
    // Reading members after endFlow is possible because endFlow holds this node until the frame
    // ends.
    if (dlcMode_)
        extraContentEvent("3_download canceled");
    else
        ZLocalytics::tagEvent("Language Updater Closed");
}

// Unlike confirmDownload, a false answer here only aborts the worker and does not call the
// end-of-flow callback.
void UpdaterManager::downloadConfirmed(bool ok) {
    if (!ok) {
        UpdaterWrapper::abort();
        return;
    }
    closeFlowDialog();
    if (dlcMode_) {
        startDownloadContent();
        return;
    }
    openDialog(DOWNLOADING, guarded([this](bool answer) { confirmDownload(answer); }), flowText("UPDATER_DOWNLOADING"),
               false, guarded([this] { closeDialogCallback(); }),
               Shared::rtlActive ? std::function<void()>(guarded([this] { dialogClosedByBtn(""); }))
                                 : std::function<void()>());
    // Confirmed after the dialog is open, so the bar is in place when the poll first reports
    // progress.
    UpdaterWrapper::confirm();
}

void UpdaterManager::startDownloadContent() {
    StandardDialog* dialog =
        openDialog(DOWNLOADING, guarded([this](bool ok) { downloadConfirmed(ok); }), tr["DLC_DOWNLOADING"], dlcMode_,
                   guarded([this] { closeDialogCallback(); }), guarded([this] { dialogClosedByBtn("downloading"); }));
    // The dialog now holds this node while dialog_ holds the dialog. forgetDialog breaks that
    // circle, so a new way of closing must also reach it.
    if (auto* updaterDialog = dynamic_cast<UpdaterDialog*>(dialog)) updaterDialog->hold(this);
    UpdaterWrapper::confirm();
}

// When it comes from a dialog opened by openDialog, that dialog is already forgotten and the first
// line does nothing.
void UpdaterManager::closeDialogCallback() {
    forgetDialog(dialog_);
    UpdaterWrapper::abort();
    call(downloadedCallback_);
}

// The reason only selects the analytics event. Others, such as "autoUpdate", send none, and
// onCancel_ runs in each case.
void UpdaterManager::dialogClosedByBtn(const std::string& reason) {
    if (reason == "ask_to_download") extraContentEvent("3_download canceled");
    else if (reason == "downloading") extraContentEvent("5_downloading canceled");
    call(onCancel_);
}

void UpdaterManager::onExitTransitionDidStart() {
    engine::Node::onExitTransitionDidStart();
    // Nothing of this flow may run once its scene is going.
    unscheduleAllCallbacks();
    // Also cancels the pending 3 s press of the connection dialog's close button.
    stopAllActions();
    try {
        UpdaterWrapper::abort();
    } catch (const std::exception& e) {
        engine::log("UpdaterWrapper::abort() thrown an exception: %s", e.what());
    }
}

} // namespace zl
