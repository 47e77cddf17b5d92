/*
 * Builds the phone layout of the limit dialog and handles its two ways out. create() initialises
 * the large dialog base before generateSettings() fills it with phone measures and artwork.
 * close() and onStart() each run the shared timer step first and the base's close last, holding a
 * reference throughout.
 */
#include "parents/TimerSettingsDialogMobile.h"

#include "engine/Ref.h"

namespace zl {

TimerSettingsDialogMobile* TimerSettingsDialogMobile::create() {
    return engine::createAutoreleasedWith<TimerSettingsDialogMobile>([](TimerSettingsDialogMobile* dialog) {
        if (!dialog->StandardDialogLarge::init(DialogSystem::Back)) return false;
        dialog->generateSettings();
        return true;
    });
}

void TimerSettingsDialogMobile::generateSettings() {
    generateContent(this, Layout{50.f, 30.f, 80.f, 30.f, 80.f, 250.f, "images/settings/button_phone.png",
                                 engine::Rect(39.5f, 39.5f, 1, 1), 50.f, engine::Size(50, 15)});
}

void TimerSettingsDialogMobile::close() {
    engine::RefGuard keep(this);  // the display's refresh may drop the last outside hold
    onClose();
    StandardDialogLarge::close();
}

void TimerSettingsDialogMobile::onStart() {
    engine::RefGuard keep(this);
    TimerSettingsDialog::onStart();
    // Calls the base directly, since this class's own close() would also run onClose().
    StandardDialogLarge::close();
}

} // namespace zl
