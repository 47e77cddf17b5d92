/*
 * Announces a newer build once and leads the player to its store page. checkUpdate() compares two
 * stored build numbers, records the newer one and opens the dialog that create() picks for a phone
 * or a tablet. Both dialogs are built by makeNotes(), and each then passes its own table of sizes
 * to the shared initContent(), which fills header, body and menu. The update button goes through
 * ParentalLock to openStore(), where the link is looked up by game id. Analytics events mark the
 * start, the close button and the passed gate.
 */
#include "net/ReleaseNotesDialog.h"

#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/Value.h"
#include "net/VersionsFile.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"
#include "text/Translator.h"
#include "ui/Button9png.h"
#include "ui/Label.h"
#include "ui/ParentalLock.h"

namespace zl {

namespace {

constexpr const char* kBold = "zlfonts/DAVirIror-Bold.ttf";
constexpr const char* kRegular = "zlfonts/NotoSans-Regular.ttf";
const engine::Color3B kTeal(0, 167, 181);
const engine::Color3B kText(85, 85, 85);

// Changes the first occurrence alone; a text without the placeholder stays as it is.
void replaceFirst(std::string& text, const std::string& placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
}

engine::Vec2 visibleCentre() {
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    return {visible.getMidX(), visible.getMidY()};
}

// The store page of this game, behind the gate the caller passed.
void openStore(bool passed) {
    // A refused gate stops before the event, so "Game Updater Finished" counts passed gates. It is
    // sent even when no link is found below.
    if (!passed) return;
    ZLocalytics::tagEvent("Game Updater Finished");
    const engine::ValueMap games = engine::FileUtils::getInstance()->getValueMapFromFile("zllists/DiplomaData.plist");
    const auto game = games.find(Shared::getGameId());
    // The type is tested before asValueMap(); an unknown game or an entry of another type ends
    // without opening anything.
    if (game == games.end() || game->second.getType() != engine::Value::Type::MAP) return;
    const engine::ValueMap& entry = game->second.asValueMap();
    const auto link = entry.find(NativeManager::shared()->isAmazon() ? "amz_store" : "and_store");
    if (link == entry.end()) return;
    const std::string url = link->second.asString();
    if (!url.empty()) NativeManager::shared()->openUrl(url);
}

// Shared two-step construction: SizeClass is the sized base whose init() is called by its
// qualified name, Dialog the class that supplies initContent(). The content comes after init()
// because it needs the header, body and menu. The result is autoreleased, so the caller has to
// open or retain it soon.
template <class Dialog, class SizeClass>
Dialog* makeNotes(bool anchorCounts) {
    auto* dialog = new Dialog();
    if (!dialog->SizeClass::init(DialogSystem::Close)) {
        // autorelease() has not been called yet, so a plain delete is the only release here.
        delete dialog;
        return nullptr;
    }
    if (anchorCounts) dialog->setIgnoreAnchorPointForPosition(false);
    dialog->setPosition(visibleCentre());
    dialog->initContent();
    dialog->autorelease();
    // The callback captures nothing, so it does not depend on the dialog's lifetime.
    dialog->setCloseButtonCallback([] { ReleaseNotesDialog::logExit(); });
    return dialog;
}

} // namespace

int ReleaseNotesDialog::packagedBuildNumber() { return VersionsFile::read().build; }

bool ReleaseNotesDialog::checkUpdate() {
    auto* defaults = engine::UserDefault::getInstance();
    int announced = defaults->getIntegerForKey("lastNotificatedBuildNumber", 0);
    // 0 means that nothing was announced yet, and the packaged build becomes the baseline. With
    // 120 packaged and 125 as the newest, 125 is announced and stored; the next call finds 125 <=
    // 125 and returns false.
    if (announced == 0) announced = packagedBuildNumber();
    const int newest = defaults->getIntegerForKey("currentBuildNumber", 0);
    if (newest <= announced) return false;
    // Stored and flushed before the dialog is built, so one build is not announced twice, even if
    // the app ends while the dialog is open.
    defaults->setIntegerForKey("lastNotificatedBuildNumber", newest);
    defaults->flush();
    if (StandardDialog* dialog = create()) dialog->open();
    ZLocalytics::screenFlow("Game Updater");
    ZLocalytics::tagEvent("Game Updater Started");
    return true;
}

StandardDialog* ReleaseNotesDialog::create() {
    if (NativeManager::shared()->isPhone()) return ReleaseNotesMobile::create();
    return ReleaseNotesTablet::create();
}

void ReleaseNotesDialog::logExit() { ZLocalytics::tagEvent("Game Updater Abbandoned"); }

void ReleaseNotesDialog::updateButtonCallback() {
    // The gate reports its outcome to openStore(); without a gate nothing opens.
    if (ParentalLock* gate = ParentalLock::create([](bool passed) { openStore(passed); }, 2)) gate->open();
}

// Here `dialog` and `this` are two bases of one object, as both callers pass *this. Each label,
// the illustration and the button may be null; the rest is then placed from the layout's numbers
// alone.
void ReleaseNotesDialog::initContent(StandardDialog& dialog, const Layout& layout) {
    engine::Node* header = dialog.getHeader();
    engine::Node* body = dialog.getBody();
    const engine::Size size = body->getContentSize();
    if (Label* title = Label::create(tr["LABEL_RELEASE_TITLE"], getFont(kBold), layout.titleSize)) {
        title->setColor(engine::Color3B::WHITE);
        title->setPosition(engine::Vec2(header->getContentSize().width / 2, header->getContentSize().height / 2));
        header->addChild(title);
    }
    engine::Sprite* illustration = engine::Sprite::create(layout.illustration);
    if (illustration) {
        // Anchored by its top right corner, so the position is that corner: 20 from the right edge
        // and 30 below the top.
        illustration->setAnchorPoint(engine::Vec2(1, 1));
        illustration->setPosition(engine::Vec2(size.width - 20, size.height - 30));
        body->addChild(illustration);
    }
    // Width of the text column. In a body 800 wide the phone gets 400 + 60 = 460, the tablet 400 -
    // 30 = 370.
    const float width = size.width / 2 + layout.widthShift;
    // Hands the label back, null included, so that the next paragraph can be placed relative to
    // it.
    const auto paragraph = [&](Label* label, const engine::Color3B& colour, const engine::Vec2& anchor,
                               const engine::Vec2& position) {
        if (!label) return label;
        label->setColor(colour);
        label->setAnchorPoint(anchor);
        label->setPosition(position);
        body->addChild(label);
        return label;
    };
    const engine::Size box(width, 0);
    Label* parents = paragraph(Label::create(tr["LABEL_RELEASE_PARENTS"], getFont(kBold), layout.parentsSize, box),
                               kTeal, {0, 0.5f}, {layout.margin, size.height - layout.firstOffset});

    const std::string gameName = Shared::getGameName();
    // A local copy, so filling in the name leaves the translator's own text alone.
    Translator::Result update = tr["LABEL_RELEASE_UPDATE"];
    replaceFirst(update.text, "{gameName}", gameName);
    Label* updateLabel = layout.plainUpdateText ? Label::create(update.text, getFont(kRegular), layout.paragraphSize, box)
                                                : Label::create(update, getFont(kRegular), layout.paragraphSize, box);
    // Both branches give the same height. In a body 600 high on the phone, the heading sits at 600
    // - 80 = 520 and the update text at 520 - 120 = 400.
    const float parentsY = parents ? parents->getPositionY() : size.height - layout.firstOffset;
    paragraph(updateLabel, kText, {0, 0.5f}, {layout.margin, parentsY - layout.secondOffset});

    Translator::Result store = tr["LABEL_RELEASE_APPSTORE"];
    replaceFirst(store.text, "{gameName}", gameName);
    replaceFirst(store.text, "{storeName}", tr["PARENTALLOCK_SECTION_GOOGLEPLAY"].text);
    Label* storeLabel = paragraph(Label::create(store, getFont(kRegular), layout.paragraphSize, box), kText, {0, 0},
                                  {layout.margin, layout.bottom});
    // This paragraph and the next are anchored at their bottom left corner and stack upwards: on
    // the phone at 60 and 60 + 110 = 170.
    const float storeY = storeLabel ? storeLabel->getPositionY() : layout.bottom;
    paragraph(Label::create(tr["LABEL_RELEASE_LOVE"], getFont(kRegular), layout.paragraphSize, box), kText, {0, 0},
              {layout.margin, storeY + 110});

    // The callback captures `this`, so the button must not outlive the dialog whose menu it joins.
    Button9png* button = Button9png::create(layout.buttonImage, layout.buttonImage,
                                            [this](engine::Ref*) { updateButtonCallback(); }, engine::Rect::ZERO,
                                            engine::Rect(layout.insets, layout.insets, 1, 1));
    if (!button) return;
    button->setNormalColor(engine::Color3B(100, 167, 11), true);
    if (Label* label = Label::create(tr["BUTTON_UPDATE"], getFont(kBold), layout.buttonLabelSize))
        button->setLabel(label, layout.marginX, layout.marginY, true);
    button->setAnchorPoint(engine::Vec2(0.5f, 0));
    // Centres the button under the illustration: for a body 800 wide and a picture 300 wide, 780 -
    // 150 = 630. Without a picture it sits at three quarters, 600.
    const float x = illustration ? illustration->getPositionX() - illustration->getContentSize().width / 2
                                 : size.width * 0.75f;
    button->setPosition(engine::Vec2(x, layout.bottom));
    dialog.getMenu()->addChild(button);
}

ReleaseNotesMobile* ReleaseNotesMobile::create() { return makeNotes<ReleaseNotesMobile, StandardDialogLarge>(true); }

void ReleaseNotesMobile::initContent() {
    // The values follow the field order of Layout. Most neighbours are floats, so a field inserted
    // in the middle would shift the rest without a compile error.
    static const Layout layout{50, "images/dialogs/release-notes/illustration-phone.png", 60, 50, 50, 80, 30, 120, 60,
                               "images/settings/button_phone.png", 39.5f, 50, 50, 15, false};
    ReleaseNotesDialog::initContent(*this, layout);
}

ReleaseNotesTablet* ReleaseNotesTablet::create() { return makeNotes<ReleaseNotesTablet, StandardDialogMedium>(false); }

void ReleaseNotesTablet::initContent() {
    static const Layout layout{43, "images/dialogs/release-notes/illustration.png", -30, 30, 30, 50, 20, 60, 40,
                               "images/settings/button_tablet.png", 32.5f, 33, 40, 16, true};
    ReleaseNotesDialog::initContent(*this, layout);
}

} // namespace zl
