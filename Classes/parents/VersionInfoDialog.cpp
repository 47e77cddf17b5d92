/*
 * Shows the app version in a bubble below a copy of the info icon. create() picks the phone or
 * tablet class, whose init() passes its measures to the shared initWithLayout(). That places icon,
 * bubble and arrow around the dialog's origin, mirrors them for right-to-left, and finally has
 * initContent() add the text, which needs the finished bubble for its size.
 */
#include "parents/VersionInfoDialog.h"

#include "core/Shared.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"
#include "ui/Label.h"

namespace zl {
namespace {

constexpr const char* kInfoIcon = "\xEF\x81\x9A";  // U+F05A, the circled "i"
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";

} // namespace

VersionInfoDialog* VersionInfoDialog::create() {
    if (NativeManager::shared()->isPhone()) return VersionInfoDialogMobile::create();
    return VersionInfoDialogTablet::create();
}

VersionInfoDialogMobile* VersionInfoDialogMobile::create() { return engine::createAutoreleased<VersionInfoDialogMobile>(); }

VersionInfoDialogTablet* VersionInfoDialogTablet::create() { return engine::createAutoreleased<VersionInfoDialogTablet>(); }

bool VersionInfoDialogMobile::init() {
    // The bubble's left edge is at -17.5 (0.05 of 350) and the arrow at 17.5 plus half the icon
    // inside it, so the arrow points at the icon's centre.
    return initWithLayout({60.f, {0.f, 0.5f}, {350.f, 200.f}, 0.05f, 60.f, false, 0.05f, true, 2.f});
}

bool VersionInfoDialogTablet::init() {
    // Here the bubble itself is shifted by half the icon, and its anchor and the arrow share the
    // fraction 0.15 (49.5 of 330), so the arrow again meets the icon's centre. Change the two
    // fractions together.
    return initWithLayout({45.f, {0.f, 1.f}, {330.f, 170.f}, 0.15f, 80.f, true, 0.15f, false, 1.f});
}

bool VersionInfoDialog::initWithLayout(const Layout& layout) {
    if (!Abstract_Dialog::init()) return false;
    // No extent of its own: the position the opener sets is the origin.
    setContentSize(engine::Size::ZERO);
    const bool rtl = Shared::rtlActive;
    // Mirrors a fraction of a width: 0.15 becomes 0.85 and 0.5 stays. Offsets in units change sign
    // instead, as with half the icon's width below.
    const auto mirrored = [rtl](float x) { return rtl ? 1.f - x : x; };

    Label* icon = Label::create(kInfoIcon, kIconFont, layout.iconSize);
    if (!icon) return false;
    icon->setAnchorPoint({mirrored(layout.iconAnchor.x), layout.iconAnchor.y});
    icon->setPosition(engine::Vec2::ZERO);
    addChild(icon);
    const float iconWidth = icon->getContentSize().width;

    bubble_ = engine::Scale9Sprite::create("images/settings/bubble_text.png", engine::Rect::ZERO,
                                           engine::Rect(15, 15, 152, 152));
    if (!bubble_) return false;
    bubble_->setPreferredSize(layout.bubbleSize);
    bubble_->setAnchorPoint({mirrored(layout.bubbleAnchorX), 1.f});
    const float bubbleX = layout.bubbleAtIconCentre ? (rtl ? -iconWidth / 2 : iconWidth / 2) : 0.f;
    bubble_->setPosition({bubbleX, -layout.bubbleBelow});
    addChild(bubble_);

    engine::Sprite* arrow = engine::Sprite::create("images/settings/bubble_arrow.png");
    if (!arrow) return false;
    arrow->setRotation(180.f);
    // Turned by 180 degrees about its top centre, the arrow stands upwards from this point. On the
    // phone that is 198 of 200, so it overlaps the bubble's edge by 2.
    arrow->setAnchorPoint({0.5f, 1.f});
    const float width = layout.bubbleSize.width;
    float arrowX = width * mirrored(layout.arrowX);
    if (layout.arrowPastIconCentre) arrowX += rtl ? -iconWidth / 2 : iconWidth / 2;
    arrow->setPosition({arrowX, layout.bubbleSize.height - layout.arrowBelowTop});
    bubble_->addChild(arrow);

    initContent();
    return true;
}

void VersionInfoDialog::initContent() {
    // A version stored in the user defaults takes precedence; the bundle's version is the fallback
    // for a missing key.
    const std::string version = engine::UserDefault::getInstance()->getStringForKey(
        "application_version", NativeManager::shared()->getBundleVersion());
    const engine::Size bubble = bubble_->getContentSize();
    // The text is 50 narrower than the bubble, 300 on the phone and 280 on the tablet, which
    // leaves 25 on either side.
    Label* label = Label::create(version, getFont("zlfonts/NotoSans-Regular.ttf"), 30.f,
                                 engine::Size(bubble.width - 50.f, 0.f), engine::TextHAlignment::CENTER,
                                 engine::TextVAlignment::CENTER);
    // A failed label does not fail the dialog, which then opens with an empty bubble.
    if (!label) return;
    label->setColor(engine::Color3B(85, 85, 85));
    label->setPosition({bubble.width / 2, bubble.height / 2});
    bubble_->addChild(label, 10);
}

void VersionInfoDialog::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The bubble's bounding box is in the dialog's coordinates, so the touch must be converted to
    // them before the test.
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    if (bubble_ && bubble_->getBoundingBox().containsPoint(at)) return;
    close();
}

} // namespace zl
