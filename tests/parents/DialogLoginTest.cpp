/*
 * Drives the sign-in dialog through its whole exchange with a scripted account service. A sign-in
 * takes two requests in turn: /api/user/me checks and stores the typed sign-in, then /api/child
 * loads the children, whose answer is saved to a file named after the address before the dialogs
 * close and the menu is shown. The tests stop this chain at different points and check what is
 * shown, what is stored and whether another tap is possible. Handlers are called directly, and
 * settle() carries the pending requests to their end.
 */
#include "parents/DialogLogin.h"

#include "AccountDialogStage.h"
#include "engine/Director.h"
#include "engine/IMEDispatcher.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/UITextField.h"
#include "parents/AccountRequest.h"
#include "parents/DialogForgotPassword.h"
#include "parents/DialogLoginMobile.h"
#include "parents/DialogLoginTablet.h"
#include "platform/NativeManager.h"
#include "support/AccountApi.h"
#include "support/Jvm.h"
#include "text/Translator.h"
#include "ui/DialogManager.h"
#include "ui/Label.h"
#include "ui/MenuItemText.h"
#include "ui/StandardDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using support::AccountService;
using zl::DialogLogin;

constexpr const char* kEmail = "anna@example.com";
// The plus sign is deliberate: its escaped form is %2B, so the password looks different in a URL
// and a log check has to search for both forms.
constexpr const char* kPassword = "S3cr3t+pw";
constexpr const char* kChildren = R"({"children":[{"uuid":"u1","name":"Ann"}]})";

class SignIn : public AccountDialogStage {
protected:
    // The dialog as the settings open it, typed into.
    DialogLogin* open(const std::string& email = kEmail, const std::string& password = kPassword) {
        zl::StandardDialog* dialog = DialogLogin::create(1);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->open();
        auto* login = dynamic_cast<DialogLogin*>(dialog);
        login->getEmailField()->setString(email);
        login->getPasswordField()->setString(password);
        return login;
    }
    static std::string status(DialogLogin* login) { return login->getStatusLabel()->getString(); }
    static bool red(DialogLogin* login) { return login->getStatusLabel()->getColor() == engine::Color3B(200, 0, 0); }
    static std::string text(const char* key) { return zl::tr[key].text; }
    // Counts the requests the service received for one exact path; each comparison adds 0 or 1.
    std::size_t sent(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& request : service->requests()) n += request.path == path;
        return n;
    }
    // Gives the saved children file for kEmail as raw bytes, or an empty string when there is
    // none.
    [[nodiscard]] std::string document() const {
        std::ifstream in(writableDir.withSlash() + kEmail + ".dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SignIn, CreateGivesThePhoneOrTabletDialog) {
    // The kind of device must be set before create(), which picks the phone or the tablet class
    // from it.
    device(true);
    zl::StandardDialog* phone = DialogLogin::create(1);
    ASSERT_NE(dynamic_cast<zl::DialogLoginMobile*>(phone), nullptr);
    // The back chevron on the left, as the settings ask for.
    EXPECT_LT(phone->getCloseButton()->getPositionX(), phone->getContentSize().width / 2);
    auto* login = dynamic_cast<DialogLogin*>(phone);
    EXPECT_FALSE(login->isBusy());
    EXPECT_TRUE(login->getPasswordField()->isPasswordEnabled());
    EXPECT_FALSE(login->getEmailField()->isPasswordEnabled());
    EXPECT_EQ(login->getEmailField()->getPlaceHolder(), text("LABEL_ACCOUNTS_PLACEHOLDER_EMAILADRESS"));
    EXPECT_EQ(status(login), text("LABEL_ACCOUNTS_TITLE_LOGIN"));
    phone->open();
    // Typing through the input method; the password shows as bullets only.
    tap(login->getEmailField());
    engine::IMEDispatcher::getInstance()->dispatchInsertText(kEmail);
    tap(login->getPasswordField());
    engine::IMEDispatcher::getInstance()->dispatchInsertText("pw");
    EXPECT_EQ(login->getEmailField()->getString(), kEmail);
    EXPECT_EQ(login->getPasswordField()->getString(), "pw");
    // The bytes are U+2022 in UTF-8, once for each of the two letters of pw. getString() still
    // returns the real text, which is what gets sent.
    EXPECT_EQ(login->getPasswordField()->getVirtualRenderer()->getDisplayedString(), "\xe2\x80\xa2\xe2\x80\xa2");
    login->getPasswordField()->detachWithIME();
    frames(2);
    screenshot("login", "sign-in-phone");
    zl::DialogManager::getInstance()->closeAllDialogs();

    device(false);
    zl::StandardDialog* tablet = DialogLogin::create(1);
    ASSERT_NE(dynamic_cast<zl::DialogLoginTablet*>(tablet), nullptr);
    // The tablet always has the close cross at the right.
    EXPECT_GT(tablet->getCloseButton()->getPositionX(), tablet->getContentSize().width / 2);
    tablet->open();
    frames(2);
    screenshot("login", "sign-in-tablet");
}

TEST_F(SignIn, SignsInLoadsTheChildrenAndClosesEveryDialog) {
    service->answer("/api/user/me", AccountService::reply(200, R"({"points":3})"));
    service->answer("/api/child", AccountService::reply(200, kChildren));
    engine::LogCapture log;
    DialogLogin* login = open();
    auto* dialog = dynamic_cast<zl::StandardDialog*>(login);
    // A successful sign-in closes the dialog and would free it. The extra reference keeps it alive
    // for the checks after settle(), and the release() at the end gives it back.
    dialog->retain();
    login->onLoginClick(nullptr);
    login->onLoginClick(nullptr);  // busy: starts nothing
    EXPECT_TRUE(login->isBusy());
    ASSERT_NE(login->getSpinner(), nullptr);
    EXPECT_EQ(status(login), text("LABEL_ACCOUNTS_CONNECTING") + "...");
    // One pending request after two taps: the children are asked for only once the first answer is
    // in.
    EXPECT_EQ(zl::AccountRequest::pendingCount(), 1u);
    ASSERT_TRUE(settle());

    EXPECT_EQ(sent("/api/user/me"), 1u);
    EXPECT_EQ(sent("/api/child"), 1u);
    EXPECT_EQ(menuCalls, 1);
    EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
    // Leaving the stack is not enough; the dialog must also be off the scene, although the test
    // still holds it.
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(zl::NativeManager::shared()->getLoginEmail(), kEmail);
    EXPECT_EQ(zl::NativeManager::shared()->getLoginPassword(), kPassword);
    // The answer is saved byte for byte, not parsed and written again.
    EXPECT_EQ(document(), kChildren);
    // The password reached neither the log nor the screen.
    EXPECT_FALSE(log.contains(kPassword));
    EXPECT_FALSE(log.contains("S3cr3t%2Bpw"));
    // The field still holds the password, so its drawn text is checked for any readable part of
    // it.
    EXPECT_EQ(login->getPasswordField()->getVirtualRenderer()->getDisplayedString().find("S3cr3t"), std::string::npos);
    dialog->release();
}

TEST_F(SignIn, FailedSignInsShowTheirMessageAndAllowAnotherTap) {
    const struct {
        AccountService::Answer answer;
        std::string password;
        const char* key;
    } cases[] = {
        {AccountService::reply(403), kPassword, "LABEL_ACCOUNTS_ERROR_WRONGLOGIN"},
        {AccountService::reply(500), kPassword, "LABEL_ACCOUNTS_ERROR_UNDEFINED"},
        {AccountService::reply(404), kPassword, "LABEL_ACCOUNTS_ERROR_UNDEFINED"},
        {AccountService::reply(200, ""), kPassword, "LABEL_ACCOUNTS_ERROR_UNDEFINED"},
        // Not JSON: nothing was stored, so there is no sign-in to go on with.
        {AccountService::reply(200, "welcome"), kPassword, "LABEL_ACCOUNTS_ERROR_UNDEFINED"},
        // An empty field stores nothing either.
        {AccountService::reply(200, "{}"), "", "LABEL_ACCOUNTS_ERROR_UNDEFINED"},
        // JSON, but no object: stored by the client, still no sign-in here.
        {AccountService::reply(200, "[1]"), kPassword, "LABEL_ACCOUNTS_ERROR_UNDEFINED"},
    };
    // A sign-in already stored must not pass for the typed one.
    signIn("old@example.com", "old");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.status);
        SCOPED_TRACE(c.answer.body);
        service->answer("/api/user/me", c.answer);
        DialogLogin* login = open(kEmail, c.password);
        login->onLoginClick(nullptr);
        ASSERT_TRUE(settle());
        EXPECT_EQ(status(login), text(c.key));
        EXPECT_TRUE(red(login));
        EXPECT_FALSE(login->isBusy());
        EXPECT_EQ(login->getSpinner(), nullptr);
        EXPECT_EQ(login->getEmailField()->getString(), kEmail);
        // The [1] answer does store the typed address, so the old one cannot be expected
        // afterwards. That case must stay last, because the check would fail for a case following
        // it.
        if (c.answer.body != "[1]") {
            EXPECT_EQ(zl::NativeManager::shared()->getLoginEmail(), "old@example.com");
        }
        zl::DialogManager::getInstance()->closeAllDialogs();
    }
    // No failed case may go on to the second request, not even the one whose answer was stored.
    EXPECT_EQ(sent("/api/child"), 0u);
    EXPECT_EQ(menuCalls, 0);

    // No service at all.
    zl::AccountRequest::api = support::unreachableAccountApi();
    DialogLogin* login = open();
    login->onLoginClick(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(status(login), text("LABEL_ACCOUNTS_ERROR_NOINTERNET"));
    EXPECT_FALSE(login->isBusy());
}

TEST_F(SignIn, ChildrenRefusedShowsWrongLoginWithTheSignInStored) {
    service->answer("/api/user/me", AccountService::reply(200, "{}"));
    service->answer("/api/child", AccountService::reply(403));
    DialogLogin* login = open();
    login->onLoginClick(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(status(login), text("LABEL_ACCOUNTS_ERROR_WRONGLOGIN"));
    EXPECT_FALSE(login->isBusy());
    EXPECT_EQ(menuCalls, 0);
    // The first answer had already stored the sign-in, and a refusal of the children does not take
    // it back. The dialog stays open with the error, and the menu is not shown.
    EXPECT_EQ(zl::NativeManager::shared()->getLoginEmail(), kEmail);
    EXPECT_EQ(zl::NativeManager::shared()->getLoginPassword(), kPassword);
    EXPECT_FALSE(zl::DialogManager::getInstance()->getStack().empty());
}

TEST_F(SignIn, ClosingWhileTheChildrenLoadSavesThemButShowsNoMenu) {
    service->answer("/api/user/me", AccountService::reply(200, "{}"));
    AccountService::Answer late = AccountService::reply(200, kChildren);
    // The delay leaves time to remove the dialog between the two requests' answers.
    late.delay = std::chrono::milliseconds(300);
    service->answer("/api/child", late);
    // The scene swap comes second because it replaces the stage that the first pass still needs to
    // open its dialog.
    for (const bool byScene : {false, true}) {
        SCOPED_TRACE(byScene);
        DialogLogin* login = open();
        login->onLoginClick(nullptr);
        // Waits for the first answer to be handled. Closing any earlier would end the chain before
        // the children are requested, and there would be nothing to save.
        ASSERT_TRUE(framesUntil([login] { return login->getChildsRequest() != nullptr; }));
        // Neither way runs the dialog's close callback.
        if (byScene) {
            director()->replaceScene(engine::Scene::create());
            // The director changes scenes on a later frame, so frames must run before the old
            // scene and its dialog are gone. login must not be used after either branch.
            frames(2);
        } else {
            zl::DialogManager::getInstance()->closeAllDialogs();
            frames();  // the dialog is freed
        }
        ASSERT_TRUE(settle());
        EXPECT_EQ(menuCalls, 0);
        // Saving does not depend on the dialog, so the file is written even though nobody is left
        // to show the menu.
        EXPECT_EQ(document(), kChildren);
        // Removed so that the second pass cannot succeed on the file written by the first.
        std::filesystem::remove(writableDir.withSlash() + kEmail + ".dat");
    }
}

TEST_F(SignIn, ForgotPasswordAndGatewaySilenceTheSignInAndLeaveItBusy) {
    AccountService::Answer late = AccountService::reply(403);
    // The answer has to come after both clicks below, or the sign-in would end normally and show
    // the error for status 403.
    late.delay = std::chrono::milliseconds(200);
    service->answer("/api/user/me", late);
    support::setDeviceFact("manufacturer", "Amazon");
    DialogLogin* login = open();
    login->onLoginClick(nullptr);
    // The gateway works while the dialog is busy, unlike the sign-in button. The manufacturer set
    // above selects the Amazon store address.
    login->onGatewayClick(nullptr);
    EXPECT_EQ(support::journalOf("HelperExt.openUrl"),
              (std::vector<std::string>{"HelperExt.openUrl(" + DialogLogin::settings().amazonStoreUrl + ")"}));
    login->onForgotPasswordClick(nullptr);
    ASSERT_EQ(zl::DialogManager::getInstance()->getStack().size(), 2u);
    EXPECT_NE(dynamic_cast<zl::DialogForgotPassword*>(zl::DialogManager::getInstance()->getStack().back()), nullptr);
    ASSERT_TRUE(settle());
    // The answer reached nobody: still busy, the spinner turning.
    EXPECT_TRUE(login->isBusy());
    ASSERT_NE(login->getSpinner(), nullptr);
    EXPECT_GT(login->getSpinner()->getNumberOfRunningActions(), 0);
    EXPECT_EQ(status(login), text("LABEL_ACCOUNTS_CONNECTING") + "...");
    // The dialog still counts as busy, so this tap must start no request, although none is running
    // any more.
    login->onLoginClick(nullptr);
    EXPECT_EQ(zl::AccountRequest::pendingCount(), 0u);

    // With the gateway app installed it opens there; Google Play otherwise.
    support::clearJournal();
    support::setDeviceFact("schemes", "radurevavadoz://");
    // The manufacturer is still Amazon here, which shows that an installed app takes precedence
    // over the store.
    login->onGatewayClick(nullptr);
    support::setDeviceFact("schemes", "");
    // With the scheme withdrawn the choice falls back to the manufacturer, and this value leads to
    // the Google Play address.
    support::setDeviceFact("manufacturer", "Google");
    login->onGatewayClick(nullptr);
    EXPECT_EQ(support::journalOf("HelperExt.openUrl"),
              (std::vector<std::string>{"HelperExt.openUrl(radurevavadoz://create-account)",
                                        "HelperExt.openUrl(" + DialogLogin::settings().googlePlayStoreUrl + ")"}));
}

} // namespace
