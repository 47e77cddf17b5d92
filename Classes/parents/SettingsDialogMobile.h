#pragma once

#include "parents/Settings.h"
#include "parents/TimerDisplay.h"
#include "ui/StandardDialog.h"

namespace zl {

class Button9png;
class MenuItemText;

// The phone's settings: the whole screen, with the volumes, a languages
// button, the account row, the progress reset and the play-time row at the
// top right.  Shown only behind the adult gate.
class SettingsDialogMobile : public StandardDialogLarge, public Settings, public TimerDisplay {
public:
    // Null when the dialog cannot be built.
    [[nodiscard]] static SettingsDialogMobile* create();

    void open() override;
    void onEnter() override;
    void onExit() override;
    // Builds the play-time row again from the clock's state.
    void refreshTimer() override;

    void onInfoClicked();
    void onLanguagesClick();
    void showHelp();

    [[nodiscard]] MenuItemText* getInfoIcon() const { return infoIcon_; }
    [[nodiscard]] MenuItemText* getHelpIcon() const { return helpIcon_; }
    [[nodiscard]] Button9png* getTimerButton() const { return timerButton_; }
    [[nodiscard]] Button9png* getAccountButton() const { return accountButton_; }
    [[nodiscard]] Button9png* getResetButton() const { return resetButton_; }
    [[nodiscard]] Button9png* getLanguagesButton() const { return languagesButton_; }

private:
    void generateSettings();
    void generateHeader();
    void generateLogInOut();
    void generateGameplayTimer();

    // Children of the dialog's menu, owned by the node tree.
    MenuItemText* infoIcon_ = nullptr;
    MenuItemText* helpIcon_ = nullptr;
    Button9png* timerButton_ = nullptr;
    Button9png* accountButton_ = nullptr;
    Button9png* resetButton_ = nullptr;
    Button9png* languagesButton_ = nullptr;
};

} // namespace zl
