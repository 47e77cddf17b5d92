/*
 * Builds the pop-up dialogs of an asset update in a phone or a tablet size, one for each message
 * type. The factory picks the size, and a shared template creates the dialog, stores type and
 * callback, then fills header, body and footer from a layout table. The stored type decides which
 * icon and footer appear, so it must be set before the content is built. Afterwards a driver can
 * feed progress to the bar, move a focus marker over the collected buttons, or press one by index.
 */
#include "net/UpdaterDialog.h"

#include "engine/Actions.h"
#include "engine/Ref.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "net/UpdaterProgressBar.h"
#include "core/Shared.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"
#include "ui/Button9png.h"
#include "ui/Label.h"
#include "ui/MenuItemText.h"

namespace zl {

namespace {

constexpr const char* kBold = "zlfonts/DAVirIror-Bold.ttf";
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";
const engine::Color3B kGreen(100, 167, 11);

// Takes the middle of the visible rectangle, not half its size, because the rectangle may not
// start at zero: with an origin of x = 100 and a width of 800 the centre is 500, not 400.
engine::Vec2 visibleCentre() {
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    return {visible.getMidX(), visible.getMidY()};
}

} // namespace

// Maps a message type to a glyph, as UTF-8 bytes, and its colour. ASK_DOWNLOAD and DOWNLOADING
// share both, so the icon stays the same when one dialog replaces the other. NO_CONNECTION has no
// entry: its picture comes from the footer step instead.
UpdaterDialog::UpdaterDialog() {
    icons_[UPDATE_FINISHED] = {"\xef\x80\x8c", engine::Color4B(100, 167, 11, 255)};  // U+F00C
    icons_[ASK_DOWNLOAD] = {"\xef\x80\x99", engine::Color4B(0, 167, 181, 255)};     // U+F019
    icons_[DOWNLOADING] = {"\xef\x80\x99", engine::Color4B(0, 167, 181, 255)};
    icons_[SERVER_FAILURE] = {"\xef\x88\xb3", engine::Color4B(120, 0, 0, 255)};     // U+F233
    icons_[IN_PREPARATION] = {"\xef\x80\x97", engine::Color4B(0, 167, 181, 255)};   // U+F017
    icons_[WORKING] = {"\xef\x86\x85", engine::Color4B(0, 167, 181, 255)};          // U+F185
}

UpdaterDialog::~UpdaterDialog() {
    if (held_) held_->release();
    focusables_.clear();
    icons_.clear();
    callback_ = nullptr;
}

StandardDialog* UpdaterDialog::create(MessageType type, Callback callback, const Translator::Result& text,
                                      bool dlcMode) {
    // Reported before the dialog is built, so the screen is counted even when creation fails. The
    // mode flag affects nothing but this name.
    ZLocalytics::screenFlow(dlcMode ? "Downloader" : "Language Updater");
    // The concrete dialog is seen through two bases: one pointer is handed to the caller, the
    // other reaches the held reference. Both stay null when creation fails, hence the check below.
    StandardDialog* dialog = nullptr;
    UpdaterDialog* mixin = nullptr;
    if (NativeManager::shared()->isPhone()) {
        auto* phone = UpdaterDialogMobile::create(type, std::move(callback), text);
        dialog = phone;
        mixin = phone;
    } else {
        auto* tablet = UpdaterDialogTablet::create(type, std::move(callback), text);
        dialog = tablet;
        mixin = tablet;
    }
    if (mixin && mixin->held_) {
        mixin->held_->release();
        mixin->held_ = nullptr;
    }
    return dialog;
}

// Retains the new object before releasing the old one, so passing the object already held cannot
// drop its last reference. Null just lets go of the current one.
void UpdaterDialog::hold(engine::Ref* object) {
    if (object) object->retain();
    if (held_) held_->release();
    held_ = object;
}

// Does nothing without a bar; the footer step makes one for DOWNLOADING alone.
void UpdaterDialog::setProgress(float progress) {
    if (progressBar_) progressBar_->setProgress(progress);
}

void UpdaterDialog::close() {
    if (progressBar_) progressBar_->close();
}

void UpdaterDialog::setFocus(int index) {
    // The negative test must come before the conversion to an unsigned index, where -1 would
    // become a huge value.
    if (!focus_ || index < 0 || index >= static_cast<int>(focusables_.size())) return;
    focus_->runAction(engine::MoveTo::create(0.1f, focusables_[static_cast<std::size_t>(index)]->getPosition()));
}

// Presses at most once per focus marker: the marker is dropped on success, so later calls here and
// to setFocus return at their first check. An entry that is not a menu item leaves everything
// unchanged.
void UpdaterDialog::simulatePressButton(int index) {
    if (!focus_ || index < 0 || index >= static_cast<int>(focusables_.size())) return;
    auto* item = dynamic_cast<engine::MenuItem*>(focusables_[static_cast<std::size_t>(index)]);
    if (!item) return;
    // Focus state is cleared before the activation because the item's handler may close the
    // dialog; no member is touched after that call.
    focus_->removeFromParent();
    focus_ = nullptr;
    focusables_.clear();
    item->activate();
}

void UpdaterDialog::initContent(StandardDialog& dialog, const Layout& layout, const Translator::Result& text) {
    engine::Node* header = dialog.getHeader();
    engine::Node* body = dialog.getBody();
    const engine::Size bodySize = body->getContentSize();
    if (type_ != WORKING) {
        if (Label* title = Label::create(tr["LABEL_DOWNLOADS"], getFont(kBold), layout.titleSize)) {
            title->setColor(engine::Color3B::WHITE);
            title->setPosition(engine::Vec2(header->getContentSize().width / 2, header->getContentSize().height / 2));
            header->addChild(title);
        }
    }
    // Fixed width with height 0 lets the text wrap to as many lines as it needs. The top-centre
    // anchor set below makes a longer message grow downwards from a constant top edge.
    if (Label* message = Label::create(text, getFont("zlfonts/NotoSans-Bold.ttf"), layout.messageSize,
                                       engine::Size(layout.messageWidth, 0), engine::TextHAlignment::CENTER,
                                       engine::TextVAlignment::TOP)) {
        message->setColor(engine::Color3B(85, 85, 85));
        message->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        message->setPosition(engine::Vec2(bodySize.width / 2, bodySize.height - layout.messageTop));
        body->addChild(message);
    }
    if (const auto icon = icons_.find(type_); icon != icons_.end()) {
        // The icon font as it is: its glyphs exist in no other font.
        if (Label* glyph = Label::create(icon->second.first, kIconFont, layout.iconSize)) {
            const engine::Color4B& c = icon->second.second;
            glyph->setColor(engine::Color3B(c.r, c.g, c.b));
            // The three-part colour carries no alpha, so the opacity is applied separately.
            glyph->setOpacity(c.a);
            glyph->setPosition(engine::Vec2(bodySize.width / 2, bodySize.height / 2 + layout.iconRaise));
            // One full turn every two seconds, without end, as a sign of ongoing work that has no
            // measurable progress.
            if (type_ == WORKING) glyph->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.f, 360.f)));
            body->addChild(glyph);
        }
    }
    generateFooter(dialog, layout);
}

// Adds the part specific to the message type and collects the focusable buttons. Types without a
// case of their own get no extra content but still reach the close button step at the end.
void UpdaterDialog::generateFooter(StandardDialog& dialog, const Layout& layout) {
    engine::Node* body = dialog.getBody();
    const engine::Size bodySize = body->getContentSize();
    switch (type_) {
    case ASK_DOWNLOAD: {
        const engine::Rect insets(layout.insets, layout.insets, 1, 1);
        // The answer is the press itself: true, never false.
        Callback answer = callback_;
        Button9png* button = Button9png::create(
            layout.buttonImage, layout.buttonImage,
            [answer](engine::Ref*) {
                if (answer) answer(true);
            },
            engine::Rect::ZERO, insets);
        // Leaves the switch, not the method, so the close button is still registered.
        if (!button) break;
        button->setNormalColor(kGreen, true);
        if (Label* label = Label::create(tr["UPDATER_DOWNLOAD"], getFont(kBold), layout.buttonLabelSize))
            button->setLabel(label, layout.marginX, layout.marginY, true);
        button->setPosition(engine::Vec2(bodySize.width / 2, layout.buttonHeight));
        dialog.getMenu()->addChild(button);
        focusables_.push_back(button);
        break;
    }
    case DOWNLOADING:
        progressBar_ = UpdaterProgressBar::create(Shared::rtlActive);
        if (progressBar_) {
            progressBar_->setPosition(engine::Vec2(bodySize.width / 2, 100));
            body->addChild(progressBar_);
        }
        break;
    case UPDATE_FINISHED:
        if (Label* line = Label::create(tr["UPDATER_COMPLETED"], getFont(kBold), layout.completionSize)) {
            line->setColor(kGreen);
            line->setPosition(engine::Vec2(bodySize.width / 2, 130));
            body->addChild(line);
        }
        break;
    case NO_CONNECTION:
        if (engine::Sprite* picture = engine::Sprite::create(layout.noConnectionPicture)) {
            picture->setPosition(engine::Vec2(bodySize.width / 2, bodySize.height / 2 - 20));
            body->addChild(picture);
        }
        break;
    default:
        break;
    }
    // Added last, which fixes the indices used by setFocus and simulatePressButton: with
    // ASK_DOWNLOAD the download button is 0 and close is 1, while in the other types close is 0.
    if (dialog.getCloseButton()) focusables_.push_back(static_cast<engine::Node*>(dialog.getCloseButton()));
}

// --- the layouts ----------------------------------------------------------------

template <class Dialog, class SizeClass>
Dialog* UpdaterDialog::build(MessageType type, Callback callback, const Translator::Result& text,
                             const Layout& layout) {
    // Shared by both sizes: SizeClass names the base whose init runs. A failed init deletes the
    // object directly, as it has not been handed to the autorelease pool yet. On success the pool
    // owns it, so the caller must add it to the scene or retain it to keep it.
    auto* dialog = new Dialog();
    if (!dialog->SizeClass::init(DialogSystem::Close)) {
        delete dialog;
        return nullptr;
    }
    dialog->setPosition(visibleCentre());
    dialog->autorelease();
    // Type and callback must be in place before initContent, which reads both while choosing the
    // title, icon and footer.
    dialog->type_ = type;
    dialog->callback_ = std::move(callback);
    dialog->initContent(*dialog, layout, text);
    return dialog;
}

UpdaterDialogMobile* UpdaterDialogMobile::create(MessageType type, Callback callback, const Translator::Result& text) {
    // Built once, on the first call, and shared by later dialogs. The values are positional, so
    // their order must match the fields of Layout.
    static const Layout layout{50, 30, 700, 70, 150, 10, "images/settings/button_phone.png", 39.5f, 50, 50, 15, 90,
                               55, "images/internet_failed_conection_icon_mobile.png"};
    return build<UpdaterDialogMobile, StandardDialogMedium>(type, std::move(callback), text, layout);
}

UpdaterDialogMobile::~UpdaterDialogMobile() = default;

// The qualified name calls the base handler; an unqualified call would come back to this override
// and recurse forever.
bool UpdaterDialogMobile::keyPressed(engine::KeyCode keyCode) { return KeyDelegate::keyPressed(keyCode); }

UpdaterDialogTablet* UpdaterDialogTablet::create(MessageType type, Callback callback, const Translator::Result& text) {
    static const Layout layout{43, 20, 600, 60, 100, 30, "images/settings/button_tablet.png", 32.5f, 33, 30, 16, 80,
                               28, "images/internet_failed_conection_icon_tablet.png"};
    return build<UpdaterDialogTablet, StandardDialogSmall>(type, std::move(callback), text, layout);
}

UpdaterDialogTablet::~UpdaterDialogTablet() = default;

bool UpdaterDialogTablet::keyPressed(engine::KeyCode keyCode) { return KeyDelegate::keyPressed(keyCode); }

} // namespace zl
