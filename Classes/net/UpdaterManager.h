#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/KeyDelegate.h"
#include "engine/Node.h"
#include "net/UpdaterDialog.h"

namespace zl {

class StandardDialog;

// A user-driven content update as a scene runs it: an invisible node that
// starts the worker, polls its (state, progress) every frame and answers each
// state with the updater dialogs, stored values, analytics and the caller's
// callbacks.  The main menu runs it for most languages; the pre-game scene in
// direct mode (download without asking, leave through onCancel).
class UpdaterManager : public engine::Node, public KeyDelegate {
public:
    // An empty language means the current one.  Null when the node cannot
    // be made; an updater whose folders cannot be made is logged, and the
    // flow then ends through its callback at update().
    [[nodiscard]] static UpdaterManager* create(const std::string& appId, engine::Node* parent,
                                                bool notifyInPreparation, bool dlcMode, bool directMode,
                                                const std::string& language);
    ~UpdaterManager() override;

    void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }
    void setOnCancelCallback(std::function<void()> callback) { onCancel_ = std::move(callback); }
    void setOnSuccessCallback(std::function<void()> callback) { onSuccess_ = std::move(callback); }
    void setOnLoadedCallback(std::function<void()> callback) { onLoaded_ = std::move(callback); }
    void setDownloadedCallback(std::function<void()> callback) { downloadedCallback_ = std::move(callback); }
    void setLocalyticsInfo(const std::string& where, const std::string& iap);

    // Checks the connection and starts the worker without dialogs until it
    // asks; downloadDirectly shows the download dialog at once.
    void update();
    void downloadDirectly();
    // The per-frame poll.
    void updateProgress(float dt);

    // Dialog answers of the flow.
    void confirmDownload(bool ok);
    void downloadConfirmed(bool ok);
    void checkInternetConnection(bool check, bool preConfirmed);
    void dialogClosedByBtn(const std::string& reason);
    void closeDialogCallback();
    void closeDialog(StandardDialog* dialog);
    void startDownloadContent();

    void onExitTransitionDidStart() override;

    // Whether the device is online (zl::connectedToNetwork, always true on
    // this platform); tests replace it to reach the offline answers.
    static std::function<bool()> connectionCheck;

    [[nodiscard]] StandardDialog* getDialog() const { return dialog_; }
    [[nodiscard]] const std::string& getLanguage() const { return language_; }
    [[nodiscard]] bool isInteractive() const { return interactive_; }

private:
    UpdaterManager(bool notifyInPreparation, bool dlcMode, bool directMode, const std::string& language);
    // Opens a new updater dialog and makes it the flow's dialog.
    StandardDialog* openDialog(MessageType type, UpdaterDialog::Callback answer, const Translator::Result& text,
                               bool dlc, std::function<void()> closeCallback, std::function<void()> closeButton);
    void setDialog(StandardDialog* dialog);
    void forgetDialog(StandardDialog* dialog);
    // Closes the flow's dialog through the dialog system and forgets it.
    void closeFlowDialog();
    // Starts the worker, or ends the flow when it cannot run.
    void startWorker(bool preConfirmed);
    // Calls the end-of-flow callback.
    void endFlow();
    void extraContentEvent(const std::string& action);
    [[nodiscard]] Translator::Result flowText(const std::string& key) const;
    static void call(const std::function<void()>& f) {
        if (f) f();
    }
    // A function that runs `f` only while this node is alive.
    template <class F>
    auto guarded(F f) {
        return [alive = std::weak_ptr<bool>(alive_), f](auto&&... args) {
            if (alive.lock()) f(std::forward<decltype(args)>(args)...);
        };
    }

    std::string language_;
    StandardDialog* dialog_ = nullptr;  // retained while the flow refers to it
    std::function<void()> callback_;
    std::function<void()> onSuccess_;
    std::function<void()> onCancel_;
    std::function<void()> onLoaded_;
    std::function<void()> downloadedCallback_;
    bool interactive_ = false;
    bool notifyInPreparation_ = false;
    bool dlcMode_ = false;
    bool directMode_ = false;
    std::string analyticsWhere_;
    std::string analyticsIap_;
    bool usesCurrentLanguage_ = false;
    bool asked_ = false;
    bool usable_ = true;  // false when the updater could not be made
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace zl
