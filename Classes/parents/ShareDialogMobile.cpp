/*
 * Builds the phone's share dialog in two steps: the medium dialog's own init, then the shared
 * setUp, which needs that base ready and takes the phone's sizes and pictures.
 */
#include "parents/ShareDialogMobile.h"

namespace zl {

ShareDialogMobile* ShareDialogMobile::create(MessageType type, Callback callback, const Translator::Result& text) {
    static const Layout layout{30, 70, 150, 10, "images/settings/button_phone.png", 39.5f, 50, 50, 15, 90, 55,
                               "images/internet_failed_conection_icon_mobile.png"};
    auto* dialog = new ShareDialogMobile();
    if (!dialog->StandardDialogMedium::init(DialogSystem::Close)) {
        // Not autoreleased yet, so a failed init is deleted directly.
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    dialog->setUp(*dialog, type, std::move(callback), text, layout);
    return dialog;
}

ShareDialogMobile::~ShareDialogMobile() = default;

} // namespace zl
