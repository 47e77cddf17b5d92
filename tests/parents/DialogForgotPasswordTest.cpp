/*
 * Drives the password reset dialog against a scripted account service and checks what it sends,
 * what it shows and when it can be closed. The fixture opens the dialog with an address typed in,
 * the test calls the click handler directly, and settle() lets the answer arrive before the result
 * is read. The scripted answers and the request record belong to the stage's service, while the
 * dialog stack is global, so a test that opens several dialogs closes them in between.
 */
#include "parents/DialogForgotPassword.h"

#include "AccountDialogStage.h"
#include "engine/Menu.h"
#include "engine/UITextField.h"
#include "parents/AccountRequest.h"
#include "parents/DialogForgotPasswordMobile.h"
#include "parents/DialogForgotPasswordTablet.h"
#include "parents/DialogLogin.h"
#include "support/AccountApi.h"
#include "text/Translator.h"
#include "ui/Button9png.h"
#include "ui/DialogManager.h"
#include "ui/Label.h"
#include "ui/StandardDialog.h"

#include <gtest/gtest.h>

namespace {

using support::AccountService;
using zl::DialogForgotPassword;

class ResetMail : public AccountDialogStage {
protected:
    // Returns null only when creation failed. The ASSERT macros cannot be used here because they
    // return no value, hence the EXPECT followed by a plain check.
    DialogForgotPassword* open(const std::string& email) {
        zl::StandardDialog* dialog = DialogForgotPassword::create();
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->open();
        auto* forgot = dynamic_cast<DialogForgotPassword*>(dialog);
        forgot->getEmailField()->setString(email);
        return forgot;
    }
    // The menu belongs to StandardDialog and the fields to DialogForgotPassword, so tests move
    // between the two views of one object with a run-time cast.
    static zl::StandardDialog* dialogOf(DialogForgotPassword* forgot) { return dynamic_cast<zl::StandardDialog*>(forgot); }
    static std::string status(DialogForgotPassword* forgot) { return forgot->getStatusLabel()->getString(); }
    static std::string text(const char* key) { return zl::tr[key].text; }
};

TEST_F(ResetMail, SendsTheAddressAsTypedAndShowsTheAnswer) {
    // Status 200 alone is not success: with an empty body it shows the undefined error, and only
    // the last case, 200 with a body, confirms the mail.
    const struct {
        AccountService::Answer answer;
        const char* key;
    } cases[] = {
        {AccountService::reply(200, ""), "LABEL_ACCOUNTS_ERROR_UNDEFINED"},
        {AccountService::reply(404), "LABEL_ACCOUNTS_ERROR_EMAILNOTFOUND"},
        {AccountService::reply(500), "LABEL_ACCOUNTS_ERROR_UNDEFINED"},
        {AccountService::reply(403), "LABEL_ACCOUNTS_ERROR_UNDEFINED"},
        {AccountService::reply(200, "{}"), "LABEL_ACCOUNTS_CHECK_YOUR_EMAIL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        SCOPED_TRACE(c.answer.status);
        service->answer("/api/user/password/forgot", c.answer);
        DialogForgotPassword* forgot = open("a+b@c.d");
        forgot->onSendClick(nullptr);
        // Busy: neither the send button nor the back chevron reacts.
        EXPECT_FALSE(dialogOf(forgot)->getMenu()->isEnabled());
        EXPECT_EQ(status(forgot), text("LABEL_ACCOUNTS_CONNECTING") + "...");
        ASSERT_TRUE(settle());
        EXPECT_TRUE(dialogOf(forgot)->getMenu()->isEnabled());
        EXPECT_EQ(status(forgot), text(c.key));
        // Success swaps the send button for a back button, so exactly one of them exists after
        // each answer. After a failure the typed address stays for another try.
        const bool sent = c.answer.status == 200 && !c.answer.body.empty();
        EXPECT_EQ(forgot->getBackButton() != nullptr, sent);
        EXPECT_EQ(forgot->getSendButton() == nullptr, sent);
        if (!sent) {
            EXPECT_EQ(forgot->getEmailField()->getString(), "a+b@c.d");
        } else {
            screenshot("login", "reset-sent-phone");
            forgot->getBackButton()->activate();
            EXPECT_TRUE(zl::DialogManager::getInstance()->getStack().empty());
        }
        // Failed cases leave their dialog open; closing it here gives the next case an empty
        // stack.
        zl::DialogManager::getInstance()->closeAllDialogs();
    }

    const auto requests = service->requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    const std::string& raw = requests.back().raw;
    // The plus sign has to travel as %2B, since a bare + in a query is commonly read as a space.
    // rfind with position 0 matches at the start of the request only.
    EXPECT_EQ(raw.rfind("POST /api/user/password/forgot?email=a%2Bb%40c.d HTTP/1.1\r\n", 0), 0u) << raw;
    EXPECT_EQ(requests.back().header("Content-Type"), "application/json");
    // The body is sent in chunks: a chunk of size 2 holding {}, then the chunk of size 0 that ends
    // it.
    EXPECT_NE(raw.find("\r\n\r\n2\r\n{}\r\n0\r\n\r\n"), std::string::npos) << raw;

    // Swapped in after the recorded requests were checked. A service that cannot be reached has
    // its own message, apart from the one for error statuses.
    zl::AccountRequest::api = support::unreachableAccountApi();
    DialogForgotPassword* forgot = open("a+b@c.d");
    forgot->onSendClick(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(status(forgot), text("LABEL_ACCOUNTS_ERROR_NOINTERNET"));
}

TEST_F(ResetMail, AnEmptyFieldSendsNothing) {
    DialogForgotPassword* forgot = open("");
    forgot->onSendClick(nullptr);
    EXPECT_EQ(status(forgot), text("LABEL_ACCOUNTS_ERROR_EMAILNOTFOUND"));
    EXPECT_EQ(forgot->getStatusLabel()->getColor(), engine::Color3B(200, 0, 0));
    EXPECT_TRUE(dialogOf(forgot)->getMenu()->isEnabled());
    // Nothing pending and a menu still enabled show that the empty address was refused before the
    // busy state began.
    EXPECT_EQ(zl::AccountRequest::pendingCount(), 0u);
    frames(2);
    screenshot("login", "reset-phone");
    // The device kind is read when a dialog is created, so it is switched before the next open().
    device(false);
    zl::DialogManager::getInstance()->closeAllDialogs();
    ASSERT_NE(dynamic_cast<zl::DialogForgotPasswordTablet*>(open("")), nullptr);
    frames(2);
    screenshot("login", "reset-tablet");
}

TEST_F(ResetMail, TheBackKeyClosesItDuringARequestAndTheLateAnswerChangesNothing) {
    AccountService::Answer late = AccountService::reply(200, "{}");
    // The delay keeps the request under way while the back key is pressed; an immediate answer
    // could arrive first.
    late.delay = std::chrono::milliseconds(300);
    service->answer("/api/user/password/forgot", late);
    zl::StandardDialog* login = zl::DialogLogin::create(1);
    login->open();
    dynamic_cast<zl::DialogLogin*>(login)->onForgotPasswordClick(nullptr);
    auto* forgot = dynamic_cast<DialogForgotPassword*>(zl::DialogManager::getInstance()->getStack().back());
    ASSERT_NE(forgot, nullptr);
    forgot->getEmailField()->setString("a@b.c");
    forgot->onSendClick(nullptr);
    support::pressBack();
    frames(2);  // the reset dialog is freed
    // From here on forgot points to a freed dialog and must not be used.
    ASSERT_EQ(zl::DialogManager::getInstance()->getStack().size(), 1u);
    EXPECT_EQ(zl::DialogManager::getInstance()->getStack().back(), login);
    // The answer arrives now, with its dialog gone. It must neither reach the freed object nor
    // open or close anything, so the stack still holds the sign-in dialog alone.
    ASSERT_TRUE(settle());
    EXPECT_EQ(service->requests().size(), 1u);
    EXPECT_EQ(zl::DialogManager::getInstance()->getStack().size(), 1u);
}

} // namespace
