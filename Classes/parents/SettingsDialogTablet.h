#pragma once

#include "parents/Settings.h"
#include "ui/StandardDialog.h"

namespace zl {

class Button9png;
class MenuItemText;

// The tablet's settings: a medium dialog with the flag grid, the volumes, the
// account row and the progress reset, and the play-time switch in an orange
// footer below it.  Shown only behind the adult gate.
class SettingsDialogTablet : public StandardDialogMedium, public Settings {
public:
    // Null when the dialog cannot be built.
    [[nodiscard]] static SettingsDialogTablet* create();

    void open() override;
    // Lets touches on to the footer, which is drawn below the dialog; its
    // play-time row keeps every touch from what lies beneath.
    void onEnter() override;
    void onExit() override;

    void onInfoClicked();

    [[nodiscard]] MenuItemText* getInfoIcon() const { return infoIcon_; }
    [[nodiscard]] Button9png* getAccountButton() const { return accountButton_; }
    [[nodiscard]] Button9png* getResetButton() const { return resetButton_; }
    [[nodiscard]] engine::Node* getFooter() const { return footer_; }

private:
    void generateSettings();
    void generateHeader();
    void generateLogInOut(float fontSize);
    void generateFooter();

    MenuItemText* infoIcon_ = nullptr;  // children, owned by the node tree
    Button9png* accountButton_ = nullptr;
    Button9png* resetButton_ = nullptr;
    engine::Node* footer_ = nullptr;
};

} // namespace zl
