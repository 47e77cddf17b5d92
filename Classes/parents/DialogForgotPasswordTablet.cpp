/*
 * Gives the shared password-reset dialog its tablet measurements and its tablet input row, and
 * silences the request when the node leaves the scene.
 */
#include "parents/DialogForgotPasswordTablet.h"

#include "engine/Director.h"
#include "parents/DialogLogin.h"

namespace zl {

DialogForgotPasswordTablet* DialogForgotPasswordTablet::create() {
    // Values follow the member order of Layout, so a new member there shifts the ones after it
    // here.
    static const Layout layout{false, 43, 20, 140, 10, "images/settings/button_tablet.png", 32.5f, 33, {40, 16}};
    auto* dialog = new DialogForgotPasswordTablet();
    if (!dialog->StandardDialogMedium::init(DialogSystem::Back)) {
        delete dialog;
        return nullptr;
    }
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    dialog->setPosition({visible.getMidX(), visible.getMidY()});
    dialog->autorelease();
    // The object passes itself as the dialog side; initContent then calls initEmail on the same
    // object.
    dialog->initContent(*dialog, layout);
    return dialog;
}

DialogForgotPasswordTablet::~DialogForgotPasswordTablet() = default;

void DialogForgotPasswordTablet::initEmail() { emailField_ = DialogLogin::addInputRow(getBody(), emailAt_, false, false); }

void DialogForgotPasswordTablet::initAfterResponse() { showMailboxHint(); }

void DialogForgotPasswordTablet::onExit() {
    // Closing all dialogs or a scene change runs no close callback.
    onClose();
    StandardDialogMedium::onExit();
}

} // namespace zl
