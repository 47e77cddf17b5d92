#pragma once

#include <string>

#include "engine/Vec2.h"

namespace engine {
class Label;
class Node;
class Ref;
namespace ui {
class TextField;
}
} // namespace engine

namespace zl {

class AccountRequest;
class Label;
class StandardDialog;

// The parent's sign-in: e-mail and password against the account service,
// then the children list, then every dialog closes and the main menu comes
// back.  A mix-in: the phone and tablet classes put it on a standard dialog
// and build its two input rows.
//
// Both requests are silenced (deliver cleared) however the dialog goes:
// through its close button, a close of all dialogs or a scene change, so no
// answer reaches a freed dialog.  The account client still interprets their
// answers, so a late sign-in is stored and a late children list saved.
class DialogLogin {
public:
    // The gateway app's store pages, opened by the gateway button when the
    // app is not installed.
    struct Settings {
        std::string amazonStoreUrl = "https://www.amazon.com/s?k=Zelto&i=mobile-apps";
        std::string googlePlayStoreUrl = "https://play.google.com/store/search?q=Zelto&c=apps";
    };
    static Settings& settings();

    static constexpr const char* kGatewayCreateAccount = "radurevavadoz://create-account";

    // The phone layout with that close button, or the tablet one (always the
    // close cross); built, autoreleased and not yet open.
    [[nodiscard]] static StandardDialog* create(int closeButtonType);

    DialogLogin(const DialogLogin&) = delete;
    DialogLogin& operator=(const DialogLogin&) = delete;
    virtual ~DialogLogin();

    virtual void initEmail() = 0;
    virtual void initPassword() = 0;

    void onLoginClick(engine::Ref* sender);
    void onForgotPasswordClick(engine::Ref* sender);
    void onGatewayClick(engine::Ref* sender);
    void afterLogin(AccountRequest* request, const std::string& body, long status);
    void afterChilds(AccountRequest* request, const std::string& body, long status);
    // Silences both requests.
    void onClose();

    [[nodiscard]] bool isBusy() const { return busy_; }
    [[nodiscard]] Label* getStatusLabel() const { return statusLabel_; }
    [[nodiscard]] engine::Node* getSpinner() const { return spinner_; }
    [[nodiscard]] engine::ui::TextField* getEmailField() const { return emailField_; }
    [[nodiscard]] engine::ui::TextField* getPasswordField() const { return passwordField_; }
    [[nodiscard]] AccountRequest* getLoginRequest() const { return loginRequest_; }
    [[nodiscard]] AccountRequest* getChildsRequest() const { return childsRequest_; }

    // One input row of the account dialogs: the grey box, the icon glyph and
    // the text field, centred at `at` in `parent`; the field, or null.
    [[nodiscard]] static engine::ui::TextField* addInputRow(engine::Node* parent, const engine::Vec2& at, bool phone,
                                                            bool password);

protected:
    struct Layout {
        bool phone;
        float titleSize;
        const char* connectPicture;
        float connectBelowTop;
        const char* worldPicture;
        float iconWidth;
        float statusSize;
        float statusBelowConnect;
        float emailRaise;
        float passwordRaise;
        const char* buttonImage;
        float buttonInsets;
        float buttonLabelSize;
        engine::Vec2 buttonMargins;
        float buttonHalfSpan;
        float buttonHeight;
        float linkSize;
        float hintSize;
        engine::Vec2 hintAt;
        const char* gatewayImage;
        float gatewayInsets;
        float gatewayLabelSize;
        engine::Vec2 gatewayMargins;
    };

    DialogLogin() = default;
    // The content of `dialog` (this object's own dialog side).
    void initContent(StandardDialog& dialog, const Layout& layout);
    void setStatus(const std::string& text, bool error);
    void showError(const std::string& key);
    void removeSpinner();
    void silenceLogin();
    void silenceChilds();

    StandardDialog* dialog_ = nullptr;  // this object's dialog side
    bool phone_ = false;
    bool busy_ = false;
    AccountRequest* loginRequest_ = nullptr;  // retained
    Label* statusLabel_ = nullptr;
    engine::Node* spinner_ = nullptr;
    engine::ui::TextField* emailField_ = nullptr;
    engine::ui::TextField* passwordField_ = nullptr;
    AccountRequest* childsRequest_ = nullptr;  // retained
    std::string typedEmail_;
    std::string typedPassword_;
    engine::Vec2 emailAt_;
    engine::Vec2 passwordAt_;
};

} // namespace zl
