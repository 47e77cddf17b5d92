/*
 * Lays out the parents' sign-in dialog and runs its two requests in sequence. onLoginClick sends
 * the typed credentials; afterLogin checks the answer and asks for the children list; afterChilds
 * then calls the menu callback and closes the dialogs. A failure at either step ends in showError,
 * which makes the sign-in button usable again. busy_ spans both requests, and each request pointer
 * owns one reference that its silence method gives back. The input row built here also serves the
 * password-reset dialogs.
 */
#include "parents/DialogLogin.h"

#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/UITextField.h"
#include "parents/AccountRequest.h"
#include "parents/DialogForgotPassword.h"
#include "parents/DialogLoginMobile.h"
#include "parents/DialogLoginTablet.h"
#include "parents/SettingsAnalyticsController.h"
#include "parents/ZeltoAccountController.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"
#include "text/Translator.h"
#include "ui/BlendMode.h"
#include "ui/Button9png.h"
#include "ui/DialogManager.h"
#include "ui/Label.h"
#include "ui/MenuItemSpriteBlended.h"
#include "ui/MenuItemText.h"
#include "ui/StandardDialog.h"
#include "ui/UniversalTextFieldEventHandler.h"

namespace zl {
namespace {

constexpr const char* kBold = "zlfonts/DAVirIror-Bold.ttf";
constexpr const char* kNotoBold = "zlfonts/NotoSans-Bold.ttf";
constexpr const char* kNotoRegular = "zlfonts/NotoSans-Regular.ttf";
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";
constexpr const char* kEnvelope = "\xef\x80\x83";  // U+F003
constexpr const char* kPadlock = "\xef\x80\xa3";   // U+F023
constexpr const char* kSpinner = "\xef\x80\xa1";   // U+F021

const engine::Color3B kText(85, 85, 85);
const engine::Color3B kError(200, 0, 0);
const engine::Color3B kTeal(0, 167, 181);

// Codes without a text of their own, such as 500, read as undefined, and so does a 200 that comes
// here because its body was empty.
const char* errorFor(long status) {
    if (status == 0) return "LABEL_ACCOUNTS_ERROR_NOINTERNET";
    if (status == 403) return "LABEL_ACCOUNTS_ERROR_WRONGLOGIN";
    return "LABEL_ACCOUNTS_ERROR_UNDEFINED";
}

// Wider than the plain flag: Hebrew and Arabic count even while rtlActive is off. addInputRow uses
// this test, whereas initContent mirrors by the flag alone.
bool rightToLeft() { return Shared::rtlActive || Shared::langString == "he" || Shared::langString == "ar"; }

} // namespace

// One instance for the whole program, handed out by reference, so a changed address applies from
// the next press of the gateway button.
DialogLogin::Settings& DialogLogin::settings() {
    static Settings value;
    return value;
}

StandardDialog* DialogLogin::create(int closeButtonType) {
    ZLocalytics::screenFlow("Log In");
    StandardDialog* dialog = nullptr;
    DialogLogin* login = nullptr;
    if (NativeManager::shared()->isPhone()) {
        auto* phone = DialogLoginMobile::create(closeButtonType);
        dialog = phone;
        login = phone;
    } else {
        auto* tablet = DialogLoginTablet::create();
        dialog = tablet;
        login = tablet;
    }
    // Must come before login is used, since both pointers are null when the layout failed to
    // build.
    if (!dialog) return nullptr;
    login->busy_ = false;
    login->silenceLogin();
    dialog->setCloseCallback([login] { login->onClose(); });
    return dialog;
}

DialogLogin::~DialogLogin() {
    silenceLogin();
    silenceChilds();
    typedPassword_.assign(typedPassword_.size(), '\0');
}

// Static, so that dialogs which aren't a DialogLogin can use it. A missing box or icon costs only
// decoration and the field is still built; null comes back only when the field itself fails. The
// parent owns what is added, so the returned pointer is good only while the field stays in the
// tree.
engine::ui::TextField* DialogLogin::addInputRow(engine::Node* parent, const engine::Vec2& at, bool phone,
                                                bool password) {
    const engine::Size boxSize = phone ? engine::Size(840, 80) : engine::Size(576, 40);
    if (auto* background = engine::Scale9Sprite::create("images/settings/text_box_gray.png", engine::Rect::ZERO,
                                                        engine::Rect(9, 9, 4.5f, 2.5f))) {
        background->setPreferredSize(boxSize);
        background->setPosition(at);
        parent->addChild(background);
        if (auto* icon = Label::create(password ? kPadlock : kEnvelope, kIconFont, phone ? 40.f : 20.f)) {
            icon->setColor(engine::Color3B(153, 153, 153));
            const float inset = phone ? 60.f : 30.f;
            // The icon is a child of the box, so this is in box coordinates: on a phone, 840 - 60
            // = 780 left-to-right and 60 right-to-left.
            icon->setPosition({rightToLeft() ? inset : boxSize.width - inset, boxSize.height / 2});
            background->addChild(icon);
        }
    }

    const float fontSize = phone ? 30.f : 24.f;
    // Languages for which useSystemFont holds get no font file, leaving the choice of font to the
    // text field.
    const std::string font =
        StandardDialog::useSystemFont(Shared::langString) ? std::string() : getFont(kNotoRegular);
    const std::string placeholder =
        tr[password ? "LABEL_ACCOUNTS_PLACEHOLDER_PASSWORD" : "LABEL_ACCOUNTS_PLACEHOLDER_EMAILADRESS"].text;
    auto* field = engine::ui::TextField::create(placeholder, font, fontSize);
    if (!field) return nullptr;
    engine::Size size = phone ? engine::Size(820, 90) : engine::Size(550, 45);
    engine::Vec2 position = at;
    if (rightToLeft()) {
        position.x -= phone ? 50.f : 25.f;
        size = phone ? engine::Size(720, 90) : engine::Size(500, 45);
    }
    // Without this the field would size itself to its text and the size set next would not hold.
    field->ignoreContentAdaptWithSize(false);
    field->setContentSize(size);
    field->setTextColor(engine::Color4B(85, 85, 85, 255));
    field->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    field->setPosition(position);
    if (password) {
        field->setPasswordEnabled(true);
    }
    field->addEventListener(&UniversalTextFieldEventHandler::handleEvent);
    // Order 1 draws the field above the box, which was added to the same parent with the default
    // order.
    parent->addChild(field, 1);
    return field;
}

// Runs once the dialog side has its header, body and menu. Each element is skipped when its
// creation fails, so the rest of the dialog still appears. Texts and pictures go into the header
// or body, while whatever can be pressed goes into the menu.
void DialogLogin::initContent(StandardDialog& dialog, const Layout& layout) {
    dialog_ = &dialog;
    phone_ = layout.phone;
    const bool rtl = Shared::rtlActive;
    engine::Node* header = dialog.getHeader();
    engine::Node* body = dialog.getBody();
    engine::Menu* menu = dialog.getMenu();
    const float W = body->getContentSize().width;
    const float H = body->getContentSize().height;
    // Left-to-right x mirrored in right-to-left mode, and so are anchors.
    const auto x = [rtl, W](float value) { return rtl ? W - value : value; };
    // Position and anchor have to be mirrored together. With W at 1000, an item at 300 with anchor
    // 0 grows rightwards from 300; mirrored, it sits at 700 with anchor 1 and grows leftwards.
    const auto anchorX = [rtl](float value) { return rtl ? 1.f - value : value; };

    if (Label* title = Label::create(tr["LABEL_ACCOUNTS_CONNECT_TITLE"], getFont(kBold), layout.titleSize)) {
        title->setColor(engine::Color3B::WHITE);
        title->setPosition({header->getContentSize().width / 2, header->getContentSize().height / 2});
        header->addChild(title);
    }

    engine::Vec2 connectAt(W / 2, H - layout.connectBelowTop);
    // Stays 0 when the picture is missing, and the icon and the globe then meet at the centre
    // line.
    float connectHalf = 0.f;
    if (engine::Sprite* connect = engine::Sprite::create(layout.connectPicture)) {
        connect->setPosition(connectAt);
        body->addChild(connect);
        connectHalf = connect->getContentSize().width / 2;
    }
    engine::Sprite* icon = engine::Sprite::create("icon.webp");
    if (!icon) icon = engine::Sprite::create("icon.png");
    if (icon) {
        // The width test avoids a division by zero. A picture 200 wide with iconWidth 100 is
        // scaled by 0.5, its height in proportion.
        if (icon->getContentSize().width > 0) icon->setScale(layout.iconWidth / icon->getContentSize().width);
        icon->setAnchorPoint({anchorX(1.f), 0.5f});
        // The icon touches one side of the connecting picture and the world button the other. With
        // W at 1000 and a picture 200 wide, the icon ends at 400 and the button starts at 600;
        // right-to-left swaps the sides.
        icon->setPosition({rtl ? W / 2 + connectHalf : W / 2 - connectHalf, connectAt.y});
        body->addChild(icon);
    }
    if (engine::Sprite* world = engine::Sprite::create(layout.worldPicture)) {
        auto* item = MenuItemSpriteBlended::create(world, [this](engine::Ref* sender) { onGatewayClick(sender); },
                                                   BlendOverlay(engine::Color4F(0.2f, 0.2f, 0.2f, 0.5f)),
                                                   BlendDesaturate(0.8f));
        if (item) {
            item->setAnchorPoint({anchorX(0.f), 0.5f});
            item->setPosition({rtl ? W / 2 - connectHalf : W / 2 + connectHalf, connectAt.y});
            menu->addChild(item);
        }
    }

    statusLabel_ = Label::create(tr["LABEL_ACCOUNTS_TITLE_LOGIN"], getFont(kNotoBold), layout.statusSize);
    if (statusLabel_) {
        statusLabel_->setColor(kText);
        statusLabel_->setPosition({W / 2, connectAt.y - layout.statusBelowConnect});
        body->addChild(statusLabel_);
    }

    // Both centres are stored before the two virtual calls so that the overrides can place their
    // rows by them.
    emailAt_ = {W / 2, H / 2 + layout.emailRaise};
    passwordAt_ = {W / 2, H / 2 + layout.passwordRaise};
    initEmail();
    initPassword();

    const engine::Rect insets(layout.buttonInsets, layout.buttonInsets, 1, 1);
    if (Button9png* login = Button9png::create(layout.buttonImage, layout.buttonImage,
                                               [this](engine::Ref* sender) { onLoginClick(sender); },
                                               engine::Rect::ZERO, insets)) {
        login->setNormalColor(kTeal, true);
        if (Label* label = Label::create(tr["FP2_LOGIN"], getFont(kBold), layout.buttonLabelSize))
            login->setLabel(label, layout.buttonMargins.x, layout.buttonMargins.y, true);
        login->setAnchorPoint({anchorX(0.f), 0.5f});
        // This button and the link below share a height and fill one span from its two ends: with
        // W at 1000 and a half span of 300, the button starts at 200 and the link ends at 800.
        login->setPosition({x(W / 2 - layout.buttonHalfSpan), layout.buttonHeight});
        menu->addChild(login);
    }
    if (MenuItemText* forgot = MenuItemText::create(tr["LABEL_ACCOUNTS_BUTTON_FORGOT_PASSWORD"],
                                                    [this](engine::Ref* sender) { onForgotPasswordClick(sender); },
                                                    layout.linkSize, kText, getFont(kNotoRegular))) {
        forgot->setAnchorPoint({anchorX(1.f), 0.5f});
        forgot->setPosition({x(W / 2 + layout.buttonHalfSpan), layout.buttonHeight});
        menu->addChild(forgot);
    }
    if (Label* hint = Label::create(tr["LABEL_REGISTER_TO_CONNECT"], getFont(kNotoRegular), layout.hintSize)) {
        hint->setColor(kText);
        hint->setAnchorPoint({anchorX(0.f), 0.5f});
        hint->setPosition({x(layout.hintAt.x), layout.hintAt.y});
        body->addChild(hint);
    }
    const engine::Rect gatewayInsets(layout.gatewayInsets, layout.gatewayInsets, 1, 1);
    if (Button9png* gateway = Button9png::create(layout.gatewayImage, layout.gatewayImage,
                                                 [this](engine::Ref* sender) { onGatewayClick(sender); },
                                                 engine::Rect::ZERO, gatewayInsets)) {
        gateway->setNormalColor(kTeal, true);
        if (Label* label =
                Label::create(tr["LABEL_ACCOUNTS_BUTTON_GOTO_GATEWAY"], getFont(kNotoBold), layout.gatewayLabelSize)) {
            label->setColor(kTeal);
            gateway->setLabel(label, layout.gatewayMargins.x, layout.gatewayMargins.y, true);
        }
        gateway->setAnchorPoint({anchorX(1.f), 0.5f});
        // Ends 50 short of the body's edge, level with the hint: at 950 for a W of 1000, or
        // starting at 50 when mirrored.
        gateway->setPosition({x(W - 50), layout.hintAt.y});
        menu->addChild(gateway);
    }
}

// Takes text that is already translated, unlike showError, which takes a key.
void DialogLogin::setStatus(const std::string& text, bool error) {
    if (!statusLabel_) return;
    statusLabel_->setColor(error ? kError : kText);
    statusLabel_->setString(text);
}

// The common end of a failed attempt. Clearing busy_ is what lets onLoginClick accept a press
// again.
void DialogLogin::showError(const std::string& key) {
    removeSpinner();
    setStatus(tr[key].text, true);
    busy_ = false;
}

// The parent node owns the spinner, so the pointer is cleared as soon as the node is removed.
void DialogLogin::removeSpinner() {
    if (!spinner_) return;
    spinner_->removeFromParent();
    spinner_ = nullptr;
}

// Delivery is switched off before the reference is released, because the request's callback
// captures this dialog. Clearing the pointer makes a second call do nothing.
void DialogLogin::silenceLogin() {
    if (!loginRequest_) return;
    loginRequest_->setDeliver(false);
    loginRequest_->release();
    loginRequest_ = nullptr;
}

// The same steps for the children request, kept separate so that one request can be dropped while
// the other goes on.
void DialogLogin::silenceChilds() {
    if (!childsRequest_) return;
    childsRequest_->setDeliver(false);
    childsRequest_->release();
    childsRequest_ = nullptr;
}

void DialogLogin::onLoginClick(engine::Ref*) {
    // Covers the whole sequence, so a press during the children request is ignored too.
    if (busy_) return;
    // Copies are kept because afterLogin compares them with the stored sign-in, and the fields may
    // have been edited by then. A missing field counts as empty, which afterLogin refuses.
    typedEmail_ = emailField_ ? emailField_->getString() : std::string();
    typedPassword_ = passwordField_ ? passwordField_->getString() : std::string();
    // Gives back the reference to an earlier request before the pointer is overwritten.
    silenceLogin();
    loginRequest_ = AccountRequest::loginRequest(
        [this](AccountRequest* request, const std::string& body, long status) { afterLogin(request, body, status); },
        typedEmail_, typedPassword_);
    if (loginRequest_) loginRequest_->retain();
    setStatus(tr["LABEL_ACCOUNTS_CONNECTING"].text + "...", false);

    // An old spinner goes first so that two never turn side by side. The new one is placed after
    // setStatus because its position depends on the width of the new text.
    removeSpinner();
    if (statusLabel_ && statusLabel_->getParent()) {
        if (Label* spinner = Label::create(kSpinner, kIconFont, 20.f)) {
            spinner->setColor(kTeal);
            const engine::Rect box = statusLabel_->getBoundingBox();
            // The spinner's centre lies 15 outside the text on its leading side: for a text from
            // 400 to 600 that is 385, or 615 right-to-left.
            spinner->setPosition({Shared::rtlActive ? box.getMaxX() + 15 : box.getMinX() - 15, box.getMidY()});
            // 5 degrees each 0.1 seconds is 50 degrees a second, one full turn in 7.2 seconds.
            spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 5.f)));
            statusLabel_->getParent()->addChild(spinner);
            spinner_ = spinner;
        }
    }
    busy_ = true;
}

void DialogLogin::afterLogin(AccountRequest* request, const std::string& body, long status) {
    if (status == 200 && !body.empty()) {
        // Only an answer that was read, and stored the very sign-in typed,
        // may go on: anything else would report success for old (or no)
        // credentials.
        const bool parsed = request && !request->getAnswer().HasParseError() && request->getAnswer().IsObject();
        NativeManager* bridge = NativeManager::shared();
        const bool stored = !typedEmail_.empty() && !typedPassword_.empty() && bridge->getLoginEmail() == typedEmail_ &&
                            bridge->getLoginPassword() == typedPassword_;
        // Comes after parsed is worked out, because this may drop the last reference to the
        // request.
        silenceLogin();
        if (!parsed || !stored) {
            showError("LABEL_ACCOUNTS_ERROR_UNDEFINED");
            return;
        }
        // busy_ stays set and the spinner keeps turning, so both steps look like one wait to the
        // user.
        silenceChilds();
        childsRequest_ = AccountRequest::create(
            [this](AccountRequest* r, const std::string& b, long s) { afterChilds(r, b, s); }, AccountRequest::CHILDS);
        if (childsRequest_) childsRequest_->retain();
        return;
    }
    silenceLogin();
    showError(errorFor(status));  // an empty 200 reads as undefined
}

void DialogLogin::afterChilds(AccountRequest*, const std::string& body, long status) {
    silenceChilds();
    if (status == 200 && !body.empty()) {
        busy_ = false;
        // Closing every dialog frees this one; nothing of it is used after.
        if (dialog_) dialog_->retain();
        // A local copy, so that the final lines need not read a member once the dialogs are
        // closed.
        StandardDialog* self = dialog_;
        // The callback is optional; when set, it runs before the dialogs close.
        if (const auto gotoMenu = ZeltoAccountController::getGotoMenuCallback()) gotoMenu();
        ZLocalytics::setDimension("Registered", 3);
        ZLocalytics::tagEvent("Log in");
        SettingsAnalyticsController::getInstance()->setClosedFrom("login");
        DialogManager::getInstance()->closeAllDialogs();
        // Balances the retain above. autorelease puts the release off until the pool is drained,
        // so the object outlives this method, which is still running on it.
        if (self) self->autorelease();
        return;
    }
    // The sign-in stays stored.
    showError(errorFor(status));
}

// Only the sign-in request is dropped. A children request already under way still delivers, and
// its success closes every dialog, the reset one included.
void DialogLogin::onForgotPasswordClick(engine::Ref*) {
    // The sign-in goes quiet but busy stays set and the spinner turns: the
    // sign-in button waits until the dialog is opened again.
    silenceLogin();
    if (StandardDialog* forgot = DialogForgotPassword::create()) forgot->open();
}

// Shared by the world picture and the gateway button. With the gateway app present its account
// page is opened, otherwise the store page for this build; busy_ is left as it was.
void DialogLogin::onGatewayClick(engine::Ref*) {
    silenceLogin();
    NativeManager* bridge = NativeManager::shared();
    if (ZeltoAccountController::hasGtw()) {
        bridge->openUrl(kGatewayCreateAccount);
    } else {
        bridge->openUrl(bridge->isAmazon() ? settings().amazonStoreUrl : settings().googlePlayStoreUrl);
    }
}

// Can run more than once for one dialog, since each call clears its pointer and finds nothing the
// next time.
void DialogLogin::onClose() {
    silenceLogin();
    silenceChilds();
}

} // namespace zl
