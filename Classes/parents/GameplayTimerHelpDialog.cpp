/*
 * Shows a help bubble for the gameplay timer beside a copy of the question icon, in a phone or a
 * tablet layout picked at creation. Each layout places the icon at the dialog's origin, positions
 * the bubble relative to it and adds the arrow and text as children of the bubble. Right-to-left
 * languages get the mirrored arrangement. Both layouts share one touch rule, which depends on the
 * bubble being a direct child of the dialog.
 */
#include "parents/GameplayTimerHelpDialog.h"

#include "core/Shared.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "parents/SettingsAnalyticsController.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"
#include "ui/Label.h"

namespace zl {
namespace {

constexpr const char* kQuestionIcon = "\xEF\x81\x99";  // U+F059
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";
constexpr const char* kBubble = "images/settings/bubble_text.png";
constexpr const char* kArrow = "images/settings/bubble_arrow.png";

// The copy of the tapped icon: Hebrew keeps its glyph and takes the
// mirrored anchor, the other right-to-left languages draw it mirrored.
Label* iconCopy(float size, float anchorX, float anchorY) {
    Label* icon = Label::create(kQuestionIcon, kIconFont, size);
    if (!icon) return nullptr;
    // Both branches cover the same area. A negative scale flips the icon about its anchor, so with
    // anchor 1 it extends to the right of the origin; the unflipped Hebrew icon needs anchor 0 to
    // do the same.
    if (Shared::rtlActive && Shared::langString == "he") {
        icon->setAnchorPoint({1.f - anchorX, anchorY});
    } else {
        icon->setAnchorPoint({anchorX, anchorY});
        if (Shared::rtlActive) icon->setScaleX(-1.f);
    }
    icon->setPosition(engine::Vec2::ZERO);
    return icon;
}

engine::Scale9Sprite* bubble(const engine::Size& size) {
    engine::Scale9Sprite* sprite =
        engine::Scale9Sprite::create(kBubble, engine::Rect::ZERO, engine::Rect(15, 15, 152, 152));
    // The inner rectangle marks the part that stretches, so the bubble can take any preferred size
    // while its corners keep their shape.
    if (sprite) sprite->setPreferredSize(size);
    return sprite;
}

Label* text(float size, float wrapWidth) {
    // The width wraps the text, and the height of 0 leaves the label free to grow with the number
    // of lines.
    Label* label = Label::create(tr["LABEL_TIMER_LONG_DESC"], getFont("zlfonts/NotoSans-Regular.ttf"), size,
                                 engine::Size(wrapWidth, 0.f), engine::TextHAlignment::CENTER,
                                 engine::TextVAlignment::CENTER);
    if (label) label->setColor(engine::Color3B(85, 85, 85));
    return label;
}

} // namespace

GameplayTimerHelpDialog* GameplayTimerHelpDialog::create() {
    // The use of the hint is counted before the dialog is built, whichever layout follows.
    SettingsAnalyticsController::getInstance()->hintUsed();
    if (NativeManager::shared()->isPhone()) return GameplayTimerHelpDialogMobile::create();
    return GameplayTimerHelpDialogTablet::create();
}

GameplayTimerHelpDialogMobile* GameplayTimerHelpDialogMobile::create() {
    return engine::createAutoreleased<GameplayTimerHelpDialogMobile>();
}

GameplayTimerHelpDialogTablet* GameplayTimerHelpDialogTablet::create() {
    return engine::createAutoreleased<GameplayTimerHelpDialogTablet>();
}

// The bubble lies to the left of the icon, its arrow on its right edge
// pointing at the icon.
bool GameplayTimerHelpDialogMobile::init() {
    if (!Abstract_Dialog::init()) return false;
    setContentSize(engine::Size::ZERO);  // the opener's position is the origin
    const bool rtl = Shared::rtlActive;

    Label* icon = iconCopy(90.f, 1.f, 0.5f);
    if (!icon) return false;
    addChild(icon);
    const float iconWidth = icon->getContentSize().width;

    bubble_ = bubble({786.f, 336.f});
    if (!bubble_) return false;
    // An anchor beyond 1 leaves a gap: 0.025 of the width 786 is about 20, added to the 20 in the
    // position. Right-to-left uses the mirrored values on both axes.
    bubble_->setAnchorPoint(rtl ? engine::Vec2(-0.025f, 0.48f) : engine::Vec2(1.025f, 0.52f));
    bubble_->setPosition(rtl ? engine::Vec2(iconWidth + 20.f, 0.f) : engine::Vec2(-20.f - iconWidth, 0.f));
    addChild(bubble_);
    const engine::Size size = bubble_->getContentSize();

    engine::Sprite* arrow = engine::Sprite::create(kArrow);
    if (!arrow) return false;
    arrow->setAnchorPoint({0.5f, 1.f});
    // The arrow is a child of the bubble, so these are bubble coordinates: its right edge, or near
    // its left edge for right-to-left, at half height.
    arrow->setPosition(rtl ? engine::Vec2(2.f, size.height / 2) : engine::Vec2(size.width, size.height / 2));
    arrow->setRotation(rtl ? 90.f : 270.f);
    bubble_->addChild(arrow);

    // The text is optional: without a label the dialog still opens, whereas a missing icon, bubble
    // or arrow makes init() fail.
    if (Label* label = text(30.f, size.width - 150.f)) {
        label->setPosition({size.width / 2 - 22.5f, size.height / 2});
        bubble_->addChild(label);
    }
    return true;
}

// The bubble stands above the icon, its arrow on its lower edge pointing
// down at the icon.
bool GameplayTimerHelpDialogTablet::init() {
    if (!Abstract_Dialog::init()) return false;
    setContentSize(engine::Size::ZERO);
    const bool rtl = Shared::rtlActive;

    Label* icon = iconCopy(35.f, 0.f, 0.f);
    if (!icon) return false;
    addChild(icon);
    const engine::Size iconSize = icon->getContentSize();

    bubble_ = bubble({451.f, 200.f});
    if (!bubble_) return false;
    // The horizontal anchor matches the arrow set below: 0.244 of 451 is about 110 and 0.756 is
    // about 341, so the arrow sits over the bubble's position. The -0.15 lifts the bubble by 30 of
    // its 200 height. Change these numbers together.
    bubble_->setAnchorPoint(rtl ? engine::Vec2(0.756f, -0.15f) : engine::Vec2(0.244f, -0.15f));
    bubble_->setPosition(rtl ? engine::Vec2(-iconSize.width / 2, iconSize.height / 2 + 25.f)
                             : engine::Vec2(iconSize.width / 2, iconSize.height / 2 + 25.f));
    addChild(bubble_);
    const engine::Size size = bubble_->getContentSize();

    engine::Sprite* arrow = engine::Sprite::create(kArrow);
    if (!arrow) return false;
    arrow->setAnchorPoint({0.5f, 1.f});
    arrow->setPosition({rtl ? 341.f : 110.f, 0.f});
    bubble_->addChild(arrow);

    if (Label* label = text(19.f, size.width - 100.f)) {
        label->setPosition({size.width / 2, size.height / 2 - 10.f});
        bubble_->addChild(label);
    }
    return true;
}

void GameplayTimerHelpDialog::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    // The touch and the bounding box are both in the dialog's space, so they can be compared
    // directly. A tap on the bubble keeps the dialog open, and one elsewhere, the icon included,
    // closes it.
    if (bubble_ && bubble_->getBoundingBox().containsPoint(at)) return;
    close();
}

} // namespace zl
