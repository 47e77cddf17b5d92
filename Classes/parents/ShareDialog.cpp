/*
 * Holds what the phone and tablet share dialogs have in common. create() picks the class for the
 * device, and setUp() fills the given StandardDialog with a message, an icon and a footer chosen
 * by the message type. The sizes and pictures come from Layout, so the same code serves both
 * devices. The dialog is remembered so that the destructor can make the handler forget it.
 */
#include "parents/ShareDialog.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "net/UpdaterProgressBar.h"
#include "parents/ShareDialogMobile.h"
#include "parents/ShareDialogTablet.h"
#include "parents/ShareUIHandler.h"
#include "platform/NativeManager.h"
#include "ui/Button9png.h"
#include "ui/Label.h"
#include "ui/StandardDialog.h"

namespace zl {
namespace {

constexpr const char* kBold = "zlfonts/DAVirIror-Bold.ttf";
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";
const engine::Color3B kGreen(100, 167, 11);

} // namespace

ShareDialog::ShareDialog() {
    // Types without an entry get no icon; kNoConnection is one and shows a picture from
    // generateFooter() instead.
    icons_[kCompleted] = {"\xef\x80\x8c", kGreen};                          // U+F00C
    icons_[kFailed] = {"\xef\x88\xb3", engine::Color3B(120, 0, 0)};         // U+F233
    icons_[kWaiting] = {"\xef\x80\x97", engine::Color3B(0, 167, 181)};      // U+F017
    icons_[kConfirm] = {"\xef\x87\xa0", engine::Color3B(0, 167, 181)};      // U+F1E0
}

ShareDialog::~ShareDialog() {
    // The handler must never hold a dialog that went without its close
    // callback (all dialogs closed at once, a scene change).
    if (dialog_) ZeltoSocial::ShareUIHandler::getInstance()->forget(dialog_);
}

StandardDialog* ShareDialog::create(MessageType type, Callback callback, const Translator::Result& text) {
    if (NativeManager::shared()->isPhone()) return ShareDialogMobile::create(type, std::move(callback), text);
    return ShareDialogTablet::create(type, std::move(callback), text);
}

void ShareDialog::setProgress(float progress) {
    // Without a bar the progress is dropped, so callers need not know which type of dialog is
    // showing.
    if (progressBar_) progressBar_->setProgress(progress);
}

void ShareDialog::setUp(StandardDialog& dialog, MessageType type, Callback callback, const Translator::Result& text,
                        const Layout& layout) {
    dialog_ = &dialog;
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    dialog.setPosition(engine::Vec2(visible.getMidX(), visible.getMidY()));
    // Type and callback must be stored before initContent(): it picks the icon by type_, and
    // generateFooter() copies callback_ into the button.
    type_ = type;
    callback_ = std::move(callback);
    initContent(dialog, layout, text);
}

void ShareDialog::initContent(StandardDialog& dialog, const Layout& layout, const Translator::Result& text) {
    engine::Node* body = dialog.getBody();
    const engine::Size size = body->getContentSize();
    // The text wraps at 90 percent of the body's width, 450 in a body of 500. Height 0 leaves the
    // label free to grow, and the top anchor makes it grow downwards from messageTop.
    if (Label* message = Label::create(text, getFont("zlfonts/NotoSans-Bold.ttf"), layout.messageSize,
                                       engine::Size(size.width * 0.9f, 0), engine::TextHAlignment::CENTER,
                                       engine::TextVAlignment::TOP)) {
        message->setColor(engine::Color3B(85, 85, 85));
        message->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        message->setPosition(engine::Vec2(size.width / 2, size.height - layout.messageTop));
        body->addChild(message);
    }
    // find() is used because operator[] would insert an empty icon for a type that has none.
    if (const auto icon = icons_.find(type_); icon != icons_.end()) {
        // The icon font as it is: its glyphs exist in no other font.
        if (Label* glyph = Label::create(icon->second.first, kIconFont, layout.iconSize)) {
            glyph->setColor(icon->second.second);
            glyph->setPosition(engine::Vec2(size.width / 2, size.height / 2 + layout.iconRaise));
            body->addChild(glyph);
        }
    }
    generateFooter(dialog, layout);
}

void ShareDialog::generateFooter(StandardDialog& dialog, const Layout& layout) {
    engine::Node* body = dialog.getBody();
    const engine::Size size = body->getContentSize();
    switch (static_cast<int>(type_)) {
    case kConfirm: {
        // The answer is the press itself: true, never false.
        Callback answer = callback_;
        Button9png* button = Button9png::create(
            layout.buttonImage, layout.buttonImage,
            [answer](engine::Ref*) {
                // The button holds its own copy of the callback, so a press does not read this
                // object. An empty callback makes the press do nothing.
                if (answer) answer(true);
            },
            engine::Rect::ZERO, engine::Rect(layout.insets, layout.insets, 1, 1));
        if (!button) break;
        button->setNormalColor(kGreen);
        // The button is still added and can be pressed if its label cannot be made.
        if (Label* label = Label::create(tr["I_AGREE"], getFont(kBold), layout.buttonLabelSize))
            button->setLabel(label, layout.marginX, layout.marginY, true, engine::Vec2(0, 0));
        button->setPosition(engine::Vec2(size.width / 2, layout.buttonHeight));
        dialog.getMenu()->addChild(button);
        break;
    }
    case kNoConnection:
        if (engine::Sprite* picture = engine::Sprite::create(layout.noConnectionPicture)) {
            picture->setPosition(engine::Vec2(size.width / 2, size.height / 2 - 20));
            body->addChild(picture);
        }
        break;
    case kCompleted:
        if (Label* line = Label::create(tr["UPDATER_COMPLETED"], getFont(kBold), layout.completionSize)) {
            line->setColor(kGreen);
            // Measured from the body's bottom, at the same height for both layouts; only the text
            // size differs.
            line->setPosition(engine::Vec2(size.width / 2, 130));
            body->addChild(line);
        }
        break;
    // kFailed and kWaiting end here: their message and icon are the whole content.
    default:
        break;
    }
}

} // namespace zl
