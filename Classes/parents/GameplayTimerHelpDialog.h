#pragma once

#include "ui/Abstract_Dialog.h"

namespace engine {
class Scale9Sprite;
}

namespace zl {

// The speech bubble that explains the daily play-time limit, opened by the
// question-mark icon of the play-time row.  The opener places the dialog at
// the icon's world position; the dialog's origin is the icon's anchor point,
// so the copy of the icon it draws lies over the original and the bubble
// points at it.  A touch outside the bubble closes it.
class GameplayTimerHelpDialog : public Abstract_Dialog {
public:
    // Counts as a use of the hint for the settings' analytics; then the phone
    // or the tablet layout, by device class.  Null when it cannot be built.
    [[nodiscard]] static GameplayTimerHelpDialog* create();

    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    [[nodiscard]] engine::Scale9Sprite* getBubble() const { return bubble_; }

protected:
    engine::Scale9Sprite* bubble_ = nullptr;
};

class GameplayTimerHelpDialogMobile : public GameplayTimerHelpDialog {
public:
    [[nodiscard]] static GameplayTimerHelpDialogMobile* create();
    bool init() override;
};

class GameplayTimerHelpDialogTablet : public GameplayTimerHelpDialog {
public:
    [[nodiscard]] static GameplayTimerHelpDialogTablet* create();
    bool init() override;
};

} // namespace zl
