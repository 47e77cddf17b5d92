/*
 * Builds the tablet's share dialog in two steps: the small dialog's own init, then the shared
 * setUp, which needs that base ready and takes the tablet's sizes and pictures.
 */
#include "parents/ShareDialogTablet.h"

namespace zl {

ShareDialogTablet* ShareDialogTablet::create(MessageType type, Callback callback, const Translator::Result& text) {
    static const Layout layout{20, 60, 100, 30, "images/settings/button_tablet.png", 32.5f, 33, 30, 16, 80, 28,
                               "images/internet_failed_conection_icon_tablet.png"};
    auto* dialog = new ShareDialogTablet();
    if (!dialog->StandardDialogSmall::init(DialogSystem::Close)) {
        // Not autoreleased yet, so a failed init is deleted directly.
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    dialog->setUp(*dialog, type, std::move(callback), text, layout);
    return dialog;
}

ShareDialogTablet::~ShareDialogTablet() = default;

} // namespace zl
