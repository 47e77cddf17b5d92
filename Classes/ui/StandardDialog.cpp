/*
 * Builds a dialog from child nodes: header and body panels, a separator, clipped line-art, an
 * empty body node for content, and a menu holding the close or back glyph. create() runs init(),
 * which makes the menu first because the glyph is added to it later. generateGraphics() splits the
 * height between header and body, then calls generateBackground() with the body's share. A tap on
 * the glyph reaches onCloseButton(), which runs the stored callback and then closes. The Small,
 * Medium and Large variants supply a size, and Large a position too.
 */
#include "ui/StandardDialog.h"

#include <algorithm>
#include <cstdlib>

#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "platform/NativeManager.h"
#include "ui/DialogTools.h"
#include "ui/MenuItemText.h"
#include "ui/ScissorNode.h"

namespace zl {

namespace {
constexpr const char* kTopBar = "images/dialogs/top_bar.png";
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";

bool phone() { return NativeManager::shared()->isPhone(); }

engine::Vec2 visibleCentre() {
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    return {visible.getMidX(), visible.getMidY()};
}

// A missing picture leaves an empty node of the size, so the layout holds.
engine::Node* barImage(const engine::Size& size) {
    // The second rectangle marks the stretchable centre, so the corners keep their shape at
    // whatever size is set below.
    engine::Node* image = engine::Scale9Sprite::create(kTopBar, engine::Rect::ZERO, engine::Rect(9, 9, 4.5f, 2.5f));
    if (!image) image = engine::Node::create();
    image->setContentSize(size);
    return image;
}
} // namespace

StandardDialog* StandardDialog::create(const engine::Size& size, int type, int headerHeight) {
    auto* dialog = new StandardDialog();
    // A dialog that fails to initialise is deleted and the caller gets null. On success the
    // reference belongs to the autorelease pool, so the caller must add the dialog to a parent or
    // retain it.
    if (!dialog->init(size, type, headerHeight)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool StandardDialog::init(const engine::Size& size, int type, int headerHeight) {
    if (!Abstract_Dialog::init()) return false;
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    closeButtonCallback_ = nullptr;
    closeButton_ = nullptr;
    menu_ = engine::Menu::create();
    menu_->setPosition(engine::Vec2(0, 0));
    // Order 2 keeps the glyph above the body node (0) and the panels and line-art (-1).
    addChild(menu_, 2);
    generateGraphics(size, headerHeight);
    generateCloseButton(size, type);
    return true;
}

void StandardDialog::generateGraphics(const engine::Size& size, int headerHeight) {
    const float w = size.width;
    const bool isPhone = phone();
    // A headerHeight of -1 selects the default, 90 on phones and 72 elsewhere. A 700 x 451 phone
    // dialog therefore gets a body of 700 x 361.
    const float h = static_cast<float>(headerHeight == -1 ? (isPhone ? 90 : 72) : headerHeight);
    const float line = isPhone ? 3.f : 2.f;
    const engine::Size bodySize(w, size.height - h);

    auto* separator = DialogTools::ColoredRect::create({w, line}, engine::Color4F(0.01f, 0.46f, 0.5f, 1), true);
    engine::Node* header = nullptr;
    engine::Node* background = nullptr;
    // A dialog at least as wide as the visible area gets plain rectangles, since rounded corners
    // would leave gaps at the screen edge; a narrower one gets the stretched bar picture, tinted
    // for the header.
    if (w >= engine::Director::getInstance()->getVisibleSize().width) {
        header = DialogTools::ColoredRect::create({w, h}, engine::Color4F(0, 0.655f, 0.71f, 1), true);
        background = DialogTools::ColoredRect::create(bodySize, engine::Color4F(1, 1, 1, 1), true);
        background->setAnchorPoint(engine::Vec2(0, 0));
    } else {
        header = barImage({w, h});
        header->setColor(engine::Color3B(0, 167, 181));
        background = barImage(bodySize);
        // Turning the picture by 180 degrees about its top right corner, which is placed at (0,
        // 0), makes it cover the area from (0, 0) to (w, body height) again.
        background->setAnchorPoint(engine::Vec2(1, 1));
        background->setRotation(180);  // the rounded corners go to the bottom
    }
    header->setAnchorPoint(engine::Vec2(0, 0));
    header->setPosition(engine::Vec2(0, bodySize.height));
    addChild(header, -1);
    background->setPosition(engine::Vec2(0, 0));
    addChild(background, -1);
    separator->setAnchorPoint(engine::Vec2(0, 0));
    separator->setPosition(engine::Vec2(0, bodySize.height));
    addChild(separator, -1);

    // The line-art shares order -1 with the panels, so it must be added after them to be drawn on
    // top.
    generateBackground(bodySize);

    header_ = header;
    body_ = engine::Node::create();
    body_->setAnchorPoint(engine::Vec2(0, 0));
    body_->setContentSize(bodySize);
    body_->setPosition(engine::Vec2(0, 0));
    addChild(body_);
}

void StandardDialog::generateBackground(const engine::Size& size) {
    auto* clip = ScissorNode::create();
    // Taking 20 off both sides and offsetting by 10 leaves a margin of 10 all round, and the clip
    // cuts off art that reaches past it.
    clip->setContentSize({size.width - 20, size.height - 20});
    clip->setAnchorPoint(engine::Vec2(0, 0));
    clip->setPosition(engine::Vec2(10, 10));
    addChild(clip, -1);

    // The first picture is loaded just to measure it: at 100 x 80 the cell edge becomes 20 + 100 =
    // 120. If it is missing, the edge stays 20.
    float edge = 20;
    if (auto* probe = engine::Sprite::create("images/dialogs/lineart/1.png")) {
        const engine::Size s = probe->getContentSize();
        edge += std::max(s.width, s.height);
    }
    for (const engine::Vec2& point :
         DialogTools::RandomGridGenerator::createGrid(clip->getContentSize(), {edge, edge}, 20, false)) {
        // Gives 1 to 26, matching the picture file names; a number whose picture can't be loaded
        // leaves its grid point empty.
        const long n = lrand48() % 26 + 1;
        if (auto* art = engine::Sprite::create("images/dialogs/lineart/" + std::to_string(n) + ".png")) {
            art->setPosition(point);
            clip->addChild(art);
        }
    }
}

void StandardDialog::generateCloseButton(const engine::Size& size, int type) {
    const bool isPhone = phone();
    const bool rtl = Shared::rtlActive;
    std::string glyph;
    // Distance of the glyph's position from the top edge and from the side edge it sits at.
    float d = 0;
    float fontSize = isPhone ? 80.f : 60.f;
    if (type == DialogSystem::Close) {
        glyph = "\xef\x80\x8d";  // U+F00D
        d = isPhone ? 43.f : 35.f;
    } else if (type == DialogSystem::Back) {
        glyph = "\xef\x81\x93";  // U+F053
        d = isPhone ? 46.f : 37.5f;
        fontSize = isPhone ? 70.f : 50.f;
    }
    closeButton_ = MenuItemText::create(glyph, [this](engine::Ref*) { onCloseButton(); }, fontSize,
                                        engine::Color3B::WHITE, getFont(kIconFont));
    // Creation can fail, and then the dialog has no glyph and getCloseButton() returns null.
    if (!closeButton_) return;
    closeButton_->setSelectedFontColor(engine::Color3B(153, 153, 153));
    // On a 700 x 451 phone dialog the cross has d = 43 and lands at (657, 408), or at (43, 408)
    // when right-to-left is active. The chevron takes the opposite side in both cases.
    const float top = size.height - d;
    engine::Vec2 position(0, 0);
    if (type == DialogSystem::Close) {
        position = rtl ? engine::Vec2(d, top) : engine::Vec2(size.width - d, top);
    } else if (type == DialogSystem::Back) {
        position = rtl ? engine::Vec2(size.width - d, top) : engine::Vec2(d, top);
        // The negative x scale mirrors the chevron so that it points to the side it now sits on.
        if (rtl) closeButton_->setScale(-1, 1);
    }
    closeButton_->setPosition(position);
    menu_->addChild(closeButton_);
}

void StandardDialog::onCloseButton() {
    // The glyph's menu is still activating it; the dialog must outlive that.
    retain();
    // The callback runs before close(), while the dialog is still in place, and may be unset.
    if (closeButtonCallback_) closeButtonCallback_();
    close();
    // autorelease() balances the retain() above but drops the reference when the pool drains,
    // after the menu's activation has returned.
    autorelease();
}

bool StandardDialog::useSystemFont(const std::string& code) {
    // The match is exact: "zh" is found, while a longer code such as "zh-Hans" is not.
    static const char* const codes[] = {"zh", "ru", "ja", "ar", "th", "vi", "he", "hi", "uk", "ko"};
    return std::any_of(std::begin(codes), std::end(codes), [&](const char* c) { return code == c; });
}

engine::Size StandardDialogSmall::dialogSize() { return phone() ? engine::Size(700, 451) : engine::Size(670, 435); }
engine::Size StandardDialogMedium::dialogSize() { return phone() ? engine::Size(840, 582) : engine::Size(800, 600); }

// The object made here is a plain StandardDialog of this size, not a StandardDialogSmall. Code
// that derives from StandardDialogSmall goes through init(int) instead.
StandardDialog* StandardDialogSmall::create(int type) { return StandardDialog::create(dialogSize(), type, -1); }
bool StandardDialogSmall::init(int type) { return StandardDialog::init(dialogSize(), type, -1); }

StandardDialog* StandardDialogMedium::create(int type) { return StandardDialog::create(dialogSize(), type, -1); }
bool StandardDialogMedium::init(int type) { return StandardDialog::init(dialogSize(), type, -1); }

StandardDialog* StandardDialogLarge::create(int type) {
    // The full visible width meets the width test in generateGraphics(), so this dialog gets the
    // square-cornered panels.
    StandardDialog* dialog =
        StandardDialog::create(engine::Director::getInstance()->getVisibleSize(), type, -1);
    if (dialog) dialog->setPosition(visibleCentre());
    return dialog;
}

bool StandardDialogLarge::init(int type) {
    if (!StandardDialog::init(engine::Director::getInstance()->getVisibleSize(), type, -1)) return false;
    // The anchor is the middle of the dialog, so placing it at the visible centre covers the
    // visible rectangle even when its origin isn't (0, 0).
    setPosition(visibleCentre());
    return true;
}

} // namespace zl
