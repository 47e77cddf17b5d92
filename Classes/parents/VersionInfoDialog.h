#pragma once

#include "ui/Abstract_Dialog.h"

namespace engine {
class Scale9Sprite;
}

namespace zl {

// The speech bubble with the app's version that the settings dialog's info
// icon opens.  The opener places the dialog at the icon's world position: the
// dialog's origin is the icon's anchor point, so the copy of the icon it
// draws lies over the original and the bubble hangs below it.  A touch
// outside the bubble closes it.
class VersionInfoDialog : public Abstract_Dialog {
public:
    // The phone or the tablet layout, by device class; null when it cannot
    // be built.
    [[nodiscard]] static VersionInfoDialog* create();

    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    [[nodiscard]] engine::Scale9Sprite* getBubble() const { return bubble_; }

protected:
    struct Layout {
        float iconSize;
        engine::Vec2 iconAnchor;
        engine::Size bubbleSize;
        float bubbleAnchorX;  // left-to-right; mirrored for right-to-left
        float bubbleBelow;    // how far below the origin the bubble hangs
        bool bubbleAtIconCentre;
        float arrowX;         // of the bubble's width, left-to-right
        bool arrowPastIconCentre;
        float arrowBelowTop;
    };
    bool initWithLayout(const Layout& layout);
    // Adds the version text to the bubble.
    void initContent();

    engine::Scale9Sprite* bubble_ = nullptr;
};

class VersionInfoDialogMobile : public VersionInfoDialog {
public:
    [[nodiscard]] static VersionInfoDialogMobile* create();
    bool init() override;
};

class VersionInfoDialogTablet : public VersionInfoDialog {
public:
    [[nodiscard]] static VersionInfoDialogTablet* create();
    bool init() override;
};

} // namespace zl
