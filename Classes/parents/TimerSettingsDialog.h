#pragma once

#include "engine/Rect.h"
#include "engine/Size.h"
#include "parents/TimerDisplayHandle.h"

namespace zl {

class StandardDialog;
class TimerDisplay;
class TimerValueSelector;

// What the phone and the tablet play-time limit dialogs share: the display
// to refresh and the two ways out.  Start leaves the limit on with the
// chosen length; every other way out (the close button, the back key, the
// tablet's switch) switches it off and keeps the chosen length as the
// default for the next time.  The display is held weakly: one that has left
// the screen is not refreshed.
class TimerSettingsDialog {
public:
    virtual ~TimerSettingsDialog() = default;

    // The phone or the tablet dialog, by device class, built and autoreleased
    // but not open; null when it cannot be built.
    [[nodiscard]] static StandardDialog* create(TimerDisplay* display);
    // create, opened without the adult gate (the settings are behind it
    // already); the time-is-up dialog's count starts again.  Returns the
    // open dialog, or null.
    static StandardDialog* showTimerSettings(TimerDisplay* display);

    // The start button: the limit on with the chosen length.
    virtual void onStart();
    // The other ways out: the limit off, the chosen length kept.
    void onClose();

    // The display while it is still on screen, else null.
    [[nodiscard]] TimerDisplay* getDisplay() const { return display_.get(); }
    [[nodiscard]] TimerValueSelector* getSelector() const { return selector_; }

protected:
    // The values that tell the phone's and the tablet's content apart.
    struct Layout {
        float titleSize;
        float shortTextSize;
        float shortTextBelowTop;  // from the body's top
        float longTextSize;
        float longTextBelowShort;
        float selectorBelowLong;
        const char* buttonImage;
        engine::Rect buttonInsets;
        float buttonLabelSize;
        engine::Size buttonMargins;
    };
    // The title, the two texts, the selector and the start button.
    void generateContent(StandardDialog* dialog, const Layout& layout);
    void refreshDisplay() const;

private:
    TimerDisplayHandle display_;
    TimerValueSelector* selector_ = nullptr;  // child of the dialog's body
};

} // namespace zl
