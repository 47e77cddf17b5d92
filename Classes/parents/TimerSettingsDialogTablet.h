#pragma once

#include "parents/TimerSettingsDialog.h"
#include "ui/StandardDialog.h"

namespace zl {

class GameplayTimerSettingsComponent;

// The tablet's play-time limit dialog, with the on/off switch row in an
// orange footer below its body.  The dialog lets touches through to that
// footer, which claims every one of them, so nothing beneath gets a tap.
class TimerSettingsDialogTablet : public StandardDialogMedium, public TimerSettingsDialog {
public:
    [[nodiscard]] static TimerSettingsDialogTablet* create();

    // Every way out but start switches the limit off.
    void close() override;
    void onStart() override;
    void onEnter() override;

    void generateSettings();
    void generateFooter();

    [[nodiscard]] GameplayTimerSettingsComponent* getFooterComponent() const { return footer_; }

private:
    GameplayTimerSettingsComponent* footer_ = nullptr;  // in the footer holder, a child
};

} // namespace zl
