#pragma once

#include "engine/Layer.h"
#include "parents/TimerDisplay.h"

namespace engine {
class EventListenerTouchOneByOne;
class Menu;
class MenuItemToggle;
} // namespace engine

namespace zl {

class Label;
class MenuItemText;
class TimerSettingsDialogTablet;

// The tablet's play-time row in the orange footer of the settings dialog and
// of the limit dialog: a help icon, the title, an on/off switch and, while
// the limit is on, the minutes left today.  Switching on opens the limit
// dialog; switching off inside the limit dialog closes it.  While on screen
// it claims and swallows every touch that reaches it, so the dialogs above
// it may let touches through without anything beneath getting a tap.
class GameplayTimerSettingsComponent : public engine::Layer, public TimerDisplay {
public:
    // `dialog` is the limit dialog the row belongs to, or null in the settings.
    [[nodiscard]] static GameplayTimerSettingsComponent* create(const engine::Size& size,
                                                                TimerSettingsDialogTablet* dialog);
    bool init(const engine::Size& size, TimerSettingsDialogTablet* dialog);
    using engine::Layer::init;
    void initLabel(const engine::Size& size);

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Rebuilt from the clock's state, no longer tied to a limit dialog.
    void refreshTimer() override;

    void buttonStateCallback();
    void showHelp();

    [[nodiscard]] engine::MenuItemToggle* getSwitch() const { return switch_; }
    [[nodiscard]] MenuItemText* getHelpIcon() const { return helpIcon_; }
    [[nodiscard]] Label* getMinutesLabel() const { return minutesLabel_; }
    [[nodiscard]] Label* getClockIcon() const { return clockIcon_; }
    [[nodiscard]] TimerSettingsDialogTablet* getDialog() const { return dialog_; }

private:
    void placeClockIcon();

    Label* minutesLabel_ = nullptr;  // children
    Label* clockIcon_ = nullptr;
    engine::Menu* menu_ = nullptr;
    MenuItemText* helpIcon_ = nullptr;
    engine::MenuItemToggle* switch_ = nullptr;
    TimerSettingsDialogTablet* dialog_ = nullptr;  // an ancestor, not owned
    engine::Size size_;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};

} // namespace zl
