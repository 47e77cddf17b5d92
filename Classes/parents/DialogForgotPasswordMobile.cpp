/*
 * Gives the shared password-reset dialog its phone measurements and its phone input row, and
 * silences the request when the node leaves the scene.
 */
#include "parents/DialogForgotPasswordMobile.h"

#include "engine/Director.h"
#include "parents/DialogLogin.h"

namespace zl {

DialogForgotPasswordMobile* DialogForgotPasswordMobile::create() {
    static const Layout layout{true, 50, 30, 160, -10, "images/settings/button_phone.png", 39.5f, 50, {50, 15}};
    auto* dialog = new DialogForgotPasswordMobile();
    // A failed init happens before autorelease, so the object is deleted directly.
    if (!dialog->StandardDialogLarge::init(DialogSystem::Back)) {
        delete dialog;
        return nullptr;
    }
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    dialog->setPosition({visible.getMidX(), visible.getMidY()});
    dialog->autorelease();
    // Needs the header, body and menu, so it follows init; it calls back into initEmail, which
    // relies on emailAt_ being set by then.
    dialog->initContent(*dialog, layout);
    return dialog;
}

DialogForgotPasswordMobile::~DialogForgotPasswordMobile() = default;

void DialogForgotPasswordMobile::initEmail() { emailField_ = DialogLogin::addInputRow(getBody(), emailAt_, true, false); }

void DialogForgotPasswordMobile::initAfterResponse() { showMailboxHint(); }

void DialogForgotPasswordMobile::onExit() {
    // Closing all dialogs or a scene change runs no close callback.
    onClose();
    StandardDialogLarge::onExit();
}

} // namespace zl
