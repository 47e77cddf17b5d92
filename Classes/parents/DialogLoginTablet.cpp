/*
 * Builds the tablet form of sign-in on the StandardDialogMedium frame, with the shared form code
 * coming from DialogLogin. The factory makes the frame, centres it and then has the content laid
 * out from a table of smaller measures than the phone's. The row methods put the two text fields
 * into the dialog's body, and leaving the stage runs the form's closing step before the frame's
 * own.
 */
#include "parents/DialogLoginTablet.h"

#include "engine/Director.h"

namespace zl {
namespace {

// Uses the middle of the visible rectangle, which takes in its origin, so an offset visible area
// still centres correctly.
engine::Vec2 visibleCentre() {
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    return {visible.getMidX(), visible.getMidY()};
}

} // namespace

DialogLoginTablet* DialogLoginTablet::create() {
    static const Layout layout{false,
                               43,
                               "accounts/connect_icon_tablet.png",
                               75,
                               "accounts/zelto-world.png",
                               114,
                               20,
                               100,
                               10,
                               -70,
                               "images/settings/button_tablet.png",
                               32.5f,
                               33,
                               {40, 16},
                               288,
                               110,
                               20,
                               20,
                               {50, 40},
                               "images/settings/button2_tablet.png",
                               16.5f,
                               20,
                               {20, 6}};
    auto* dialog = new DialogLoginTablet();
    if (!dialog->StandardDialogMedium::init(DialogSystem::Close)) {
        // The dialog is not yet autoreleased here, so it has to be deleted by hand.
        delete dialog;
        return nullptr;
    }
    dialog->setPosition(visibleCentre());
    dialog->autorelease();
    dialog->initContent(*dialog, layout);
    return dialog;
}

DialogLoginTablet::~DialogLoginTablet() = default;

void DialogLoginTablet::initEmail() { emailField_ = addInputRow(getBody(), emailAt_, false, false); }

void DialogLoginTablet::initPassword() { passwordField_ = addInputRow(getBody(), passwordAt_, false, true); }

void DialogLoginTablet::onExit() {
    // Closing all dialogs or a scene change runs no close callback.
    onClose();
    StandardDialogMedium::onExit();
}

} // namespace zl
