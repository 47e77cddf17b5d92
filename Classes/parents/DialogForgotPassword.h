#pragma once

#include <string>

#include "engine/Vec2.h"

namespace engine {
class Ref;
namespace ui {
class TextField;
}
} // namespace engine

namespace zl {

class AccountRequest;
class Button9png;
class Label;
class StandardDialog;

// Asks the account service to mail a password reset to a typed address; on
// success the content becomes a hint to look in the mailbox and a back
// button.  A mix-in of the phone and tablet classes, which build the e-mail
// row and the success content.  Its request is silenced however the dialog
// goes, so a late answer changes nothing.
class DialogForgotPassword {
public:
    // The phone or tablet layout at the centre of the visible area, with the
    // back chevron; built, autoreleased and not yet open.
    [[nodiscard]] static StandardDialog* create();

    DialogForgotPassword(const DialogForgotPassword&) = delete;
    DialogForgotPassword& operator=(const DialogForgotPassword&) = delete;
    virtual ~DialogForgotPassword();

    virtual void initEmail() = 0;
    virtual void initAfterResponse() = 0;

    void onSendClick(engine::Ref* sender);
    void afterRecived(AccountRequest* request, const std::string& body, long status);
    // Silences the request.
    void onClose();

    [[nodiscard]] Label* getStatusLabel() const { return statusLabel_; }
    [[nodiscard]] engine::ui::TextField* getEmailField() const { return emailField_; }
    [[nodiscard]] AccountRequest* getRequest() const { return request_; }
    [[nodiscard]] Button9png* getSendButton() const { return sendButton_; }
    // After success.
    [[nodiscard]] Button9png* getBackButton() const { return backButton_; }

protected:
    struct Layout {
        bool phone;
        float titleSize;
        float statusSize;
        float statusBelowTop;
        float emailRaise;
        const char* buttonImage;
        float buttonInsets;
        float buttonLabelSize;
        engine::Vec2 buttonMargins;
    };

    DialogForgotPassword() = default;
    void initContent(StandardDialog& dialog, const Layout& layout);
    // The success content, common to both layouts.
    void showMailboxHint();
    [[nodiscard]] Button9png* makeButton(const char* key);
    void setStatus(const std::string& key, bool error);
    void silence();

    StandardDialog* dialog_ = nullptr;  // this object's dialog side
    Layout layout_{};
    Label* statusLabel_ = nullptr;
    engine::ui::TextField* emailField_ = nullptr;
    AccountRequest* request_ = nullptr;  // retained
    Button9png* sendButton_ = nullptr;
    Button9png* backButton_ = nullptr;
    engine::Vec2 emailAt_;
};

} // namespace zl
