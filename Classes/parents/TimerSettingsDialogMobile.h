#pragma once

#include "parents/TimerSettingsDialog.h"
#include "ui/StandardDialog.h"

namespace zl {

// The phone's play-time limit dialog: the whole screen, with a back glyph.
class TimerSettingsDialogMobile : public StandardDialogLarge, public TimerSettingsDialog {
public:
    [[nodiscard]] static TimerSettingsDialogMobile* create();

    // Every way out but start switches the limit off.
    void close() override;
    void onStart() override;

    void generateSettings();
};

} // namespace zl
