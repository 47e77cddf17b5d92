/*
 * Builds the phone form of sign-in by joining the StandardDialogLarge frame with the form code of
 * DialogLogin. The factory sets up the frame first and only then has the content laid out from a
 * fixed table of sizes, offsets and pictures. The row methods add the two text fields to the
 * dialog's body and keep them in the form's fields, and leaving the stage runs the form's closing
 * step.
 */
#include "parents/DialogLoginMobile.h"

namespace zl {

DialogLoginMobile* DialogLoginMobile::create(int closeButtonType) {
    static const Layout layout{true,
                               50,
                               "accounts/connect_icon_mobile.png",
                               90,
                               "accounts/zelto-world-phone.png",
                               150,
                               30,
                               125,
                               30,
                               -80,
                               "images/settings/button_phone.png",
                               39.5f,
                               50,
                               {50, 15},
                               420,
                               150,
                               30,
                               30,
                               {50, 50},
                               "images/settings/button2_phone.png",
                               30,
                               30,
                               {30, 10}};
    auto* dialog = new DialogLoginMobile();
    // Until autorelease() the dialog belongs to this function alone, so a failed frame is deleted
    // directly.
    if (!dialog->StandardDialogLarge::init(closeButtonType)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    dialog->initContent(*dialog, layout);
    return dialog;
}

DialogLoginMobile::~DialogLoginMobile() = default;

void DialogLoginMobile::initEmail() { emailField_ = addInputRow(getBody(), emailAt_, true, false); }

void DialogLoginMobile::initPassword() { passwordField_ = addInputRow(getBody(), passwordAt_, true, true); }

void DialogLoginMobile::onExit() {
    // Closing all dialogs or a scene change runs no close callback.
    onClose();
    StandardDialogLarge::onExit();
}

} // namespace zl
