/*
 * Builds the password-reset dialog, sends the typed address to the account service and shows the
 * outcome. The layout class picked in create passes its measurements to initContent, which lays
 * out the title, status line, e-mail row and send button. A press runs onSendClick; the answer
 * arrives in afterRecived, which either has the content swapped for the mailbox hint or writes an
 * error to the status line. At most one request is held at a time, and silence gives it up on an
 * answer, a new send, a close or destruction.
 */
#include "parents/DialogForgotPassword.h"

#include "engine/Menu.h"
#include "engine/UITextField.h"
#include "parents/AccountRequest.h"
#include "parents/DialogForgotPasswordMobile.h"
#include "parents/DialogForgotPasswordTablet.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"
#include "text/Translator.h"
#include "ui/Button9png.h"
#include "ui/Label.h"
#include "ui/StandardDialog.h"

namespace zl {
namespace {

constexpr const char* kBold = "zlfonts/DAVirIror-Bold.ttf";
constexpr const char* kNotoBold = "zlfonts/NotoSans-Bold.ttf";
const engine::Color3B kText(85, 85, 85);
const engine::Color3B kError(200, 0, 0);

} // namespace

StandardDialog* DialogForgotPassword::create() {
    StandardDialog* dialog = nullptr;
    DialogForgotPassword* forgot = nullptr;
    if (NativeManager::shared()->isPhone()) {
        auto* phone = DialogForgotPasswordMobile::create();
        dialog = phone;
        forgot = phone;
    } else {
        auto* tablet = DialogForgotPasswordTablet::create();
        dialog = tablet;
        forgot = tablet;
    }
    // Both pointers name one object through its two bases: callers get the dialog side, while the
    // close callback needs the side that holds the request.
    if (dialog) dialog->setCloseCallback([forgot] { forgot->onClose(); });
    return dialog;
}

DialogForgotPassword::~DialogForgotPassword() { silence(); }

void DialogForgotPassword::initContent(StandardDialog& dialog, const Layout& layout) {
    // These two come first because makeButton reads both of them further down.
    dialog_ = &dialog;
    layout_ = layout;
    engine::Node* header = dialog.getHeader();
    engine::Node* body = dialog.getBody();
    const float W = body->getContentSize().width;
    const float H = body->getContentSize().height;

    if (Label* title = Label::create(tr["LABEL_DIALOG_TITLE_FORGOT_PASSWORD"], getFont(kBold), layout.titleSize)) {
        title->setColor(engine::Color3B::WHITE);
        title->setPosition({header->getContentSize().width / 2, header->getContentSize().height / 2});
        header->addChild(title);
    }
    statusLabel_ = Label::create(tr["LABEL_ACCOUNTS_TITLE_FORGOT_PASSWORD"], getFont(kNotoBold), layout.statusSize);
    if (statusLabel_) {
        statusLabel_->setColor(kText);
        statusLabel_->setPosition({W / 2, H - layout.statusBelowTop});
        body->addChild(statusLabel_);
    }
    // Set before initEmail, whose override reads it. In a body 1000 high, the phone's raise of -10
    // puts the row at 490 and the tablet's 10 puts it at 510.
    emailAt_ = {W / 2, H / 2 + layout.emailRaise};
    initEmail();
    sendButton_ = makeButton("LABEL_ACCOUNTS_BUTTON_SEND");
    if (sendButton_) {
        sendButton_->setCallbackFunction([this](engine::Ref* sender) { onSendClick(sender); });
        dialog.getMenu()->addChild(sendButton_);
    }
}

// Serves the send and the back button, which take the same place in turn. The caller sets the
// callback and adds the button to the menu; null when the button can't be created.
Button9png* DialogForgotPassword::makeButton(const char* key) {
    const engine::Rect insets(layout_.buttonInsets, layout_.buttonInsets, 1, 1);
    Button9png* button =
        Button9png::create(layout_.buttonImage, layout_.buttonImage, Button9png::Callback(), engine::Rect::ZERO, insets);
    if (!button) return nullptr;
    button->setNormalColor(engine::Color3B(0, 167, 181), true);
    if (Label* label = Label::create(tr[key], getFont(kBold), layout_.buttonLabelSize))
        button->setLabel(label, layout_.buttonMargins.x, layout_.buttonMargins.y, true);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition({dialog_->getBody()->getContentSize().width / 2, 150});
    return button;
}

void DialogForgotPassword::setStatus(const std::string& text, bool error) {
    // The label is null when its creation failed, and the dialog then works without a status line.
    if (!statusLabel_) return;
    statusLabel_->setColor(error ? kError : kText);
    statusLabel_->setString(text);
}

// Delivery goes off before the release, because release gives up only this object's reference and
// the callback holds a raw pointer to this dialog. With no request held it does nothing, so
// repeated calls are harmless.
void DialogForgotPassword::silence() {
    if (!request_) return;
    request_->setDeliver(false);
    request_->release();
    request_ = nullptr;
}

void DialogForgotPassword::onSendClick(engine::Ref*) {
    ZLocalytics::tagEvent("Forgot password sent");
    const std::string email = emailField_ ? emailField_->getString() : std::string();
    // An empty address, or a missing field, is answered here without a request; the menu stays
    // enabled for another try.
    if (email.empty()) {
        setStatus(tr["LABEL_ACCOUNTS_ERROR_EMAILNOTFOUND"].text, true);
        return;
    }
    // Keeps the button from starting a second request; afterRecived enables the menu again.
    dialog_->getMenu()->setEnabled(false);
    silence();
    request_ = AccountRequest::forgotRequest(
        [this](AccountRequest* request, const std::string& body, long status) { afterRecived(request, body, status); },
        email);
    if (request_) request_->retain();
    setStatus(tr["LABEL_ACCOUNTS_CONNECTING"].text + "...", false);
}

void DialogForgotPassword::afterRecived(AccountRequest*, const std::string& body, long status) {
    silence();
    dialog_->getMenu()->setEnabled(true);
    if (status == 200 && !body.empty()) {
        initAfterResponse();
        return;
    }
    // The default holds for other codes, such as 500, and for a 200 with an empty body.
    const char* key = "LABEL_ACCOUNTS_ERROR_UNDEFINED";
    if (status == 0) key = "LABEL_ACCOUNTS_ERROR_NOINTERNET";
    if (status == 404) key = "LABEL_ACCOUNTS_ERROR_EMAILNOTFOUND";
    setStatus(tr[key].text, true);
}

void DialogForgotPassword::showMailboxHint() {
    engine::Node* body = dialog_->getBody();
    const float W = body->getContentSize().width;
    const float H = body->getContentSize().height;
    body->removeAllChildren();
    // The label and the field were children of the body and went with it, so their pointers are
    // cleared. The send button sits in the menu and is removed separately.
    statusLabel_ = nullptr;
    emailField_ = nullptr;
    if (sendButton_) {
        sendButton_->removeFromParent();
        sendButton_ = nullptr;
    }
    statusLabel_ = Label::create(tr["LABEL_ACCOUNTS_CHECK_YOUR_EMAIL"], getFont(kNotoBold), layout_.statusSize);
    if (statusLabel_) {
        statusLabel_->setColor(kText);
        statusLabel_->setPosition({W / 2, H - 140});
        body->addChild(statusLabel_);
    }
    backButton_ = makeButton("BUTTON_BACK");
    if (backButton_) {
        StandardDialog* dialog = dialog_;
        backButton_->setCallbackFunction([dialog](engine::Ref*) { dialog->close(); });
        dialog_->getMenu()->addChild(backButton_);
    }
}

void DialogForgotPassword::onClose() { silence(); }

} // namespace zl
