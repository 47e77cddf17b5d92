/*
 * Checks choosing a language in the parents' area: the picker's list and grid, the confirmation in
 * front of a change, and the phone and TV dialogs around it. A test writes property lists into a
 * writable tree that wins over the package, creates a picker from them, and taps flags through the
 * view, so that hit testing and covering dialogs take part. The outcome is read from the
 * translator, the stored setting and a counter in place of the return to the menu. Screen density,
 * debug flag 8, writing direction and language are shared state that a picker is created under, so
 * they are set first.
 */
#include "parents/LanguagePicker.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BackKeyController.h"
#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "parents/LanguageConfirmDialog.h"
#include "parents/LanguageDialogMobile.h"
#include "parents/LanguageDialogTv.h"
#include "parents/LanguagePickerTv.h"
#include "parents/SettingsAnalyticsController.h"
#include "parents/ZeltoAccountController.h"
#include "parents/ZeltoListView.h"
#include "support/DialogStage.h"
#include "support/FrameworkState.h"
#include "support/GLContext.h"
#include "support/Paths.h"
#include "text/Translator.h"
#include "ui/Button9png.h"
#include "ui/DialogManager.h"
#include "ui/Label.h"
#include "ui/MMenu.h"
#include "ui/MenuItemText.h"

namespace {

using zl::LanguagePicker;
using Codes = std::vector<std::string>;

class LanguagePickerTest : public support::DialogStageTest {
protected:
    // The density and the menu callback are saved before they are replaced, and the framework
    // state is reset before the language path and English are set up, so the setup is not undone
    // by the reset.
    void SetUp() override {
        DialogStageTest::SetUp();
        dpi_ = engine::Device::getDPI();
        previousGoToMenu_ = zl::ZeltoAccountController::getGotoMenuCallback();
        zl::ZeltoAccountController::setGotoMenuCallback([this] { ++menuCalls; });
        support::resetFrameworkState();
        zl::Shared::addLangPath("zllang");
        // The game's search paths, so copies in the writable tree (downloaded
        // content) win over the package.
        language("en");
        zl::SettingsAnalyticsController::getInstance()->startTracking();
    }
    // Dialogs and pickers are taken down while the counting callback and the stage are still in
    // place; the saved callback and density follow, and the base class goes last.
    void TearDown() override {
        zl::DialogManager::getInstance()->closeAllDialogs();
        scene()->removeAllChildren();
        zl::ZeltoAccountController::setGotoMenuCallback(previousGoToMenu_);
        engine::Device::setDPI(dpi_);
        support::resetFrameworkState();
        DialogStageTest::TearDown();
    }
    // The density is what tells phone from tablet here, 320 against 100, so this has to run before
    // a picker or dialog is created.
    static void device(bool phone) { engine::Device::setDPI(phone ? 320 : 100); }
    static void language(const std::string& code) {
        // A failing ASSERT in a helper returns from the helper and not from the test that called
        // it.
        ASSERT_TRUE(zl::tr.setLanguage(code));
        zl::Shared::setLangString(code);
    }

    // Copies in the writable tree, as the content updater leaves them.
    void downloaded(const std::string& relative, const std::string& contents) const {
        writableDir.write("assets/all/" + relative, contents);
    }
    void appCodes(const Codes& codes) const {
        std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>languages</key><array>";
        for (const std::string& code : codes) xml += "<string>" + code + "</string>";
        downloaded("ZeltoInfo.plist", xml + "</array></dict></plist>");
    }
    // Entries as raw plist dictionaries' inner XML.
    void listEntries(const Codes& entries) const {
        std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>";
        for (const std::string& entry : entries) xml += "<dict>" + entry + "</dict>";
        downloaded("zllists/Languages.plist", xml + "</array></plist>");
    }
    static std::string entry(const std::string& code, const std::string& name) {
        return "<key>code</key><string>" + code + "</string><key>name</key><string>" + name + "</string>";
    }
    // `count` listed languages cycling through the packaged ones (flag 8 on).
    void listOf(int count) const {
        // English is among these codes and is normally left out of the offer, hence flag 8 below.
        // Past ten the codes repeat while the names go on: entry 10 is cs again, but named L10.
        // This lets a grid grow beyond the packaged languages, with flag() finding the first of
        // the repeated codes.
        static const Codes real{"cs", "de", "es", "es_MX", "fr", "ru", "zh", "ja", "vi", "en"};
        Codes entries;
        for (int i = 0; i < count; ++i) entries.push_back(entry(real[i % real.size()], "L" + std::to_string(i)));
        listEntries(entries);
        zl::Debugger::flag8 = true;
    }
    // A flag picture for a language the package has none for.
    void flagFor(const std::string& code) const {
        const std::filesystem::path assets = support::assetDir() / "zlSD" / "images" / "flags";
        for (const char* folder : {"", "phone/"}) {
            // The empty folder name gives the tablet picture and phone/ the phone one. The German
            // flag serves as the source for both. copy_file throws when the target exists, so call
            // this once per code in a test.
            std::filesystem::path target = writableDir / ("assets/all/images/flags/" + std::string(folder) + code + ".png");
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(assets / (std::string(folder) + "de.png"), target);
        }
    }

    LanguagePicker* tabletPicker() {
        // The density comes before create(), and the picker is centred in the visible area so that
        // taps computed from node positions land on the screen.
        device(false);
        LanguagePicker* picker = LanguagePicker::create();
        if (!picker) return nullptr;
        const engine::Rect visible = director()->getVisibleRect();
        picker->setPosition({visible.getMidX(), visible.getMidY()});
        scene()->addChild(picker);
        frames();
        return picker;
    }
    // The flag item of a code.
    static engine::MenuItem* flag(LanguagePicker* picker, const std::string& code) {
        const auto& codes = picker->getCodes();
        const auto it = std::find(codes.begin(), codes.end(), code);
        if (it == codes.end()) return nullptr;
        // Items are tagged with their index in getCodes(), so the code is looked up there first.
        // An unknown code gives null, which tap() turns into a failure.
        return dynamic_cast<engine::MenuItem*>(picker->getMenu()->getChildByTag(static_cast<int>(it - codes.begin())));
    }
    void tapAtWorld(const engine::Vec2& world) {
        // Touches enter the view in screen coordinates, so the world point is converted first.
        // Going through the view lets a dialog on top or a clipped list stop the tap, which a
        // direct call to the item would skip.
        const engine::Vec2 screen = director()->convertToUI(world);
        view()->touchBegan(1, screen.x, screen.y);
        view()->touchEnded(1, screen.x, screen.y);
        frames();
    }
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->getBoundingBox();
        // A bounding box is in the parent's coordinates, so the parent and not the node converts
        // its middle to world space.
        tapAtWorld(node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
    }
    // Looks at the top dialog alone: null means that the stack is empty or that something else is
    // on top.
    static zl::LanguageConfirmDialog* confirmation() {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return stack.empty() ? nullptr : dynamic_cast<zl::LanguageConfirmDialog*>(stack.back());
    }
    // An empty string means that no choice has been stored, as distinct from English being in use.
    static std::string stored() { return engine::UserDefault::getInstance()->getStringForKey("set-0", ""); }

    int menuCalls = 0;

private:
    int dpi_ = 0;
    zl::ZeltoAccountController::Callback previousGoToMenu_;
};

// The offer follows the order of the list, not of the app's codes: fr, en, de in the app still
// gives de before fr. Czech falls out because the app lacks it, and English although the app has
// it. Flag 8 lifts both limits.
TEST_F(LanguagePickerTest, OffersTheAppsLanguagesButEnglishInTheListsOrder) {
    listEntries({entry("en", "English"), entry("cs", "Čeština"), entry("de", "Deutsch"), entry("fr", "Français")});
    appCodes({"fr", "en", "de"});
    LanguagePicker* picker = tabletPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getCodes(), (Codes{"de", "fr"}));
    EXPECT_EQ(picker->getNames(), (Codes{"Deutsch", "Français"}));
    EXPECT_EQ(picker->getMenu()->getChildrenCount(), 2u);
    EXPECT_TRUE(picker->isEnabled());

    zl::Debugger::flag8 = true;
    picker->loadLanguages();
    EXPECT_EQ(picker->getCodes(), (Codes{"en", "cs", "de", "fr"}));

    // The packaged lists: every shipped language but English.
    zl::Debugger::flag8 = false;
    // Removing the written copies lets the next load read the packaged lists again.
    std::filesystem::remove_all(writableDir / "assets");
    picker->loadLanguages();
    EXPECT_EQ(picker->getCodes(), (Codes{"cs", "de", "es", "es_MX", "fr", "ru", "zh", "ja", "vi"}));
}

TEST_F(LanguagePickerTest, EntriesWithoutACodeOrANameAndUnsafeCodesAreSkipped) {
    // Two entries are good: es_MX, which shows that an underscore is allowed, and fr. The others
    // have a path in the code, no code, no name, a code that is a number and not a string, or a
    // code of 17 characters.
    listEntries({entry("../x", "X"), entry("es_MX", "Español (México)"), "<key>name</key><string>None</string>",
                 "<key>code</key><string>de</string>", "<key>code</key><integer>7</integer><key>name</key><string>7</string>",
                 entry("a/b", "AB"), entry("abcdefghijklmnopq", "Long"), entry("fr", "Français")});
    // The bad codes are named here as well, so what drops them is the check of the entry and not
    // the app's own selection. The run with flag 8 shows that the check holds there too.
    appCodes({"../x", "es_MX", "de", "7", "a/b", "abcdefghijklmnopq", "fr"});
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "debug flag 8" : "app codes");
        zl::Debugger::flag8 = all;
        LanguagePicker* picker = tabletPicker();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->getCodes(), (Codes{"es_MX", "fr"}));
        EXPECT_EQ(picker->getMenu()->getChildrenCount(), 2u);
        picker->removeFromParent();
    }

    // No "languages" at all: nothing to offer, and no exception.
    zl::Debugger::flag8 = false;
    downloaded("ZeltoInfo.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>");
    LanguagePicker* picker = tabletPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->getCodes().empty());
    // The height of a grid without a single row.
    EXPECT_FLOAT_EQ(picker->getGridHeight(), 42.f);
}

TEST_F(LanguagePickerTest, TabletGridHeightAndFlagPlaces) {
    struct Case {
        int languages;
        float height;
    };
    // The heights fit 42 plus 100 for each full row of five, plus 102 for a row only begun: 6
    // languages give 42 + 100 + 102 = 244, and 10 give 242. That is why a full second row is lower
    // than a begun one.
    for (const Case c : {Case{5, 142}, Case{6, 244}, Case{10, 242}, Case{11, 344}}) {
        SCOPED_TRACE(c.languages);
        listOf(c.languages);
        LanguagePicker* picker = tabletPicker();
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(picker->getBackground(), nullptr);
        EXPECT_EQ(picker->getContentSize(), picker->getBackground()->getContentSize());
        EXPECT_FLOAT_EQ(picker->getGridHeight(), c.height);
        const engine::Size frame = picker->getBackground()->getContentSize();
        EXPECT_EQ(picker->getListView()->getContentSize(), frame);
        // The column step is cut to a whole number before it is multiplied, so the expected value
        // must be cut in the same place or the last column would be off.
        const float e = static_cast<float>(static_cast<int>((frame.width - 150) * 0.25f));
        const engine::Node* last = picker->getMenu()->getChildByTag(c.languages - 1);
        ASSERT_NE(last, nullptr);
        const int i = c.languages - 1;
        // The grid has five columns and counts down from its top. With 11 languages the last index
        // is 10, in column 0 of row 2, at x = 60 and y = 344 - 2 * 90 - 35 = 129.
        EXPECT_EQ(last->getPosition(), engine::Vec2(e * static_cast<float>(i % 5) + 60, c.height - (i / 5) * 90.f - 35));
        picker->removeFromParent();
    }
}

TEST_F(LanguagePickerTest, PhoneGridUsesTheFullWidthUntilItScrolls) {
    device(true);
    const engine::Size visible = director()->getVisibleSize();
    struct Case {
        int languages;
        float height;
        bool scrolls;
    };
    // Each row adds 185 to a base of 95, so three rows give 650 and four give 835. The sixteenth
    // language begins the fourth row, and with it the scrolling.
    for (const Case c : {Case{5, 280, false}, Case{6, 465, false}, Case{15, 650, false}, Case{16, 835, true}}) {
        SCOPED_TRACE(c.languages);
        listOf(c.languages);
        // Not added to the scene: sizes, places and the scroll bar have to be right as soon as
        // create() returns.
        LanguagePicker* picker = LanguagePicker::create();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->getBackground(), nullptr);
        EXPECT_EQ(picker->getContentSize(), engine::Size(visible.width, visible.height - 90));
        EXPECT_FLOAT_EQ(picker->getGridHeight(), c.height);
        zl::ZeltoListView* list = picker->getListView();
        EXPECT_EQ(list->isScrollBarEnabled(), c.scrolls);
        // The list's own children are its inner container, bar and track.
        EXPECT_EQ(list->getProtectedChildren().size(), c.scrolls ? 3u : 1u);
        // Scrolling takes 88 from the width before the step is worked out. With a width of 1366
        // the step would be 281 without the bar and 259 with it.
        const float step = static_cast<float>(static_cast<int>((visible.width - 240 - (c.scrolls ? 88 : 0)) * 0.25f));
        const engine::Node* second = picker->getMenu()->getChildByTag(1);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->getPosition(), engine::Vec2(step + 120, c.height - 90));
    }
}

TEST_F(LanguagePickerTest, RightToLeftMirrorsTheFrameAndMovesTheGridAndBar) {
    // Set before create(), because the mirrored places are checked on a picker built under this
    // flag.
    zl::Shared::rtlActive = true;
    LanguagePicker* tablet = tabletPicker();
    ASSERT_NE(tablet, nullptr);
    EXPECT_TRUE(tablet->getBackground()->isFlippedX());
    EXPECT_EQ(tablet->getMenu()->getPosition(), engine::Vec2(25, 0));
    EXPECT_FLOAT_EQ(tablet->getListView()->getVerticalScrollBar()->getPositionX(), 15.f);
    const engine::Node* first = tablet->getMenu()->getChildByTag(0);
    ASSERT_NE(first, nullptr);
    bool named = false;
    // The names are siblings of the menu, not its children, so they are searched in the menu's
    // parent. The extra 25 in x makes up for the menu's own shift, since the flag's position is
    // relative to the menu. The flag named keeps the loop from passing without a match.
    for (engine::Node* child : tablet->getMenu()->getParent()->getChildren()) {
        auto* label = dynamic_cast<zl::Label*>(child);
        if (!label || label->getString() != tablet->getNames()[0]) continue;
        named = true;
        EXPECT_EQ(label->getPosition(), first->getPosition() + engine::Vec2(25, -88));
    }
    EXPECT_TRUE(named);

    // A scrolling phone grid: the track and the bar on the left.
    device(true);
    listOf(16);
    LanguagePicker* phone = LanguagePicker::create();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->getMenu()->getPosition(), engine::Vec2(80, 0));
    zl::ZeltoListView* list = phone->getListView();
    // The middle of the track, which is 88 wide.
    EXPECT_FLOAT_EQ(list->getVerticalScrollBar()->getPositionX(), 44.f);
    bool track = false;
    for (engine::Node* child : list->getProtectedChildren()) {
        // The track is recognised by its width, as the protected children carry no name to go by
        // here.
        if (child->getContentSize().width != 88.f) continue;
        track = true;
        EXPECT_EQ(child->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(child->getPosition(), engine::Vec2(0, 0));
    }
    EXPECT_TRUE(track);
}

TEST_F(LanguagePickerTest, ATapOnTheCurrentLanguageDoesNothing) {
    language("de");
    LanguagePicker* picker = tabletPicker();
    ASSERT_NE(picker, nullptr);
    tap(flag(picker, "de"));
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_TRUE(picker->isEnabled());
    // Longer than the tenth of a second by which a confirmed change is delayed, so a change still
    // to come would show up.
    run(0.3f);
    EXPECT_EQ(menuCalls, 0);
    EXPECT_EQ(stored(), "");
}

TEST_F(LanguagePickerTest, YesChangesTheLanguageATenthOfASecondLaterAndReturnsToTheMenu) {
    LanguagePicker* picker = tabletPicker();
    ASSERT_NE(picker, nullptr);
    tap(flag(picker, "fr"));
    zl::LanguageConfirmDialog* confirm = confirmation();
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(picker->isEnabled());
    // Taps meanwhile are ignored (the confirmation covers the flags anyway).
    picker->languageButtonCallback(flag(picker, "de"));
    EXPECT_EQ(zl::DialogManager::getInstance()->getStack().size(), 1u);

    tap(confirm->getYesButton());
    EXPECT_EQ(confirmation(), nullptr);
    // Its close answered no as well: the flags take taps again at once.
    EXPECT_TRUE(picker->isEnabled());
    // Nothing has changed yet: the new language and the return to the menu come with the delay
    // below.
    EXPECT_EQ(zl::tr.getLanguage(), "en");
    EXPECT_EQ(menuCalls, 0);

    run(0.1f);
    EXPECT_EQ(menuCalls, 1);
    EXPECT_EQ(zl::tr.getLanguage(), "fr");
    EXPECT_EQ(zl::Shared::langString, "fr");
    EXPECT_EQ(stored(), "fr");
    EXPECT_EQ(zl::SettingsAnalyticsController::getInstance()->getClosedFrom(), "language");
    engine::UserDefault::reload();  // what the next launch reads
    EXPECT_EQ(stored(), "fr");
}

TEST_F(LanguagePickerTest, NoTheCloseGlyphAndBackChangeNothing) {
    enum class Way { No, Close, Back };
    // Each way gets a fresh picker, and the three must end alike: confirmation gone, flags live
    // again, nothing changed or stored even after the delay has passed.
    for (const Way way : {Way::No, Way::Close, Way::Back}) {
        SCOPED_TRACE(static_cast<int>(way));
        LanguagePicker* picker = tabletPicker();
        ASSERT_NE(picker, nullptr);
        tap(flag(picker, "de"));
        zl::LanguageConfirmDialog* confirm = confirmation();
        ASSERT_NE(confirm, nullptr);
        if (way == Way::No) tap(confirm->getNoButton());
        if (way == Way::Close) tap(confirm->getCloseButton());
        if (way == Way::Back) support::pressBack();
        frames();
        EXPECT_EQ(confirmation(), nullptr);
        EXPECT_TRUE(picker->isEnabled());
        run(0.3f);
        EXPECT_EQ(menuCalls, 0);
        EXPECT_EQ(zl::tr.getLanguage(), "en");
        EXPECT_EQ(stored(), "");
        picker->removeFromParent();
    }
}

TEST_F(LanguagePickerTest, ARefusedCodeFallsBackToEnglishAndIsStillStored) {
    listEntries({entry("de", "Deutsch"), entry("xx", "Xx")});
    appCodes({"de", "xx"});
    // The package has no flag for xx, and the test needs an item to tap.
    flagFor("xx");
    // Starting from German makes the fall back to English visible; from English it would look as
    // if nothing had happened.
    language("de");
    LanguagePicker* picker = tabletPicker();
    ASSERT_NE(picker, nullptr);
    tap(flag(picker, "xx"));
    ASSERT_NE(confirmation(), nullptr);
    tap(confirmation()->getYesButton());
    run(0.2f);
    EXPECT_EQ(zl::tr.getLanguage(), "en");
    EXPECT_EQ(zl::Shared::langString, "en");
    // The setting keeps the code that was chosen, not the language that ended up in use.
    EXPECT_EQ(stored(), "xx");
    EXPECT_EQ(menuCalls, 1);
}

TEST_F(LanguagePickerTest, AnUnsafeCodeIsNeverApplied) {
    // Called without a picker, so the check inside applyLanguage() is what stops the code, before
    // it is stored and before the menu is called.
    LanguagePicker::applyLanguage("../x");
    EXPECT_EQ(stored(), "");
    EXPECT_EQ(menuCalls, 0);
    EXPECT_EQ(zl::tr.getLanguage(), "en");
}

TEST_F(LanguagePickerTest, ATabletFlagScrolledOutOfTheFrameIgnoresATap) {
    listOf(26);
    LanguagePicker* picker = tabletPicker();
    ASSERT_NE(picker, nullptr);
    // The test means something only if the grid is taller than its frame, so that is asserted
    // first; 26 languages make six rows.
    ASSERT_GT(picker->getGridHeight(), picker->getContentSize().height);
    picker->getListView()->jumpToBottom();
    frames();
    engine::MenuItem* first = dynamic_cast<engine::MenuItem*>(picker->getMenu()->getChildByTag(0));
    ASSERT_NE(first, nullptr);
    // Brings the flag's place into the picker's space, to prove that scrolling to the bottom moved
    // it above the frame's upper edge. The tap then lands where the flag would be if the list did
    // not cut it off.
    const engine::Vec2 inPicker = picker->convertToNodeSpace(first->getParent()->convertToWorldSpace(first->getPosition()));
    ASSERT_GT(inPicker.y, picker->getContentSize().height);
    tap(first);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_TRUE(picker->isEnabled());

    // Back in view it answers (once the menu takes clicks again).
    picker->getListView()->jumpToTop();
    run(0.2f);
    tap(first);
    EXPECT_NE(confirmation(), nullptr);
}

TEST_F(LanguagePickerTest, ConfirmationSizeAndPlacesOnPhoneAndTablet) {
    struct Case {
        bool phone;
        engine::Size size;
        float text;
        float flag;
    };
    for (const Case c : {Case{true, {700, 451}, 180, 260}, Case{false, {550, 400}, 160, 240}}) {
        SCOPED_TRACE(c.phone ? "phone" : "tablet");
        device(c.phone);
        std::vector<bool> answers;
        zl::LanguageConfirmDialog* confirm =
            zl::LanguageConfirmDialog::create([&answers](bool yes) { answers.push_back(yes); }, "de");
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->getContentSize(), c.size);
        EXPECT_EQ(confirm->getTag(), 34);
        // Places are measured in the body, so the middle is half of the body's width and not of
        // the dialog's.
        const float middle = confirm->getBody()->getContentSize().width / 2;
        ASSERT_NE(confirm->getFlag(), nullptr);
        EXPECT_EQ(confirm->getFlag()->getPosition(), engine::Vec2(middle, c.flag));
        bool textFound = false;
        for (engine::Node* child : confirm->getBody()->getChildren()) {
            auto* label = dynamic_cast<zl::Label*>(child);
            if (label && label->getString() == zl::tr["CHECK_SURE"].text) {
                textFound = true;
                EXPECT_EQ(label->getPosition(), engine::Vec2(middle, c.text));
            }
        }
        EXPECT_TRUE(textFound);
        // The buttons are requested before the dialog is shown, and the Yes button activated below
        // is one of them.
        confirm->showPositiveButton({0, 167, 181})->showNegativeButton({153, 153, 153});
        confirm->show(false);
        frames();
        confirm->getYesButton()->activate();
        frames();
        // Yes answers twice: true from the button, then false from the close that follows. Whoever
        // uses the callback must keep a later no from cancelling the yes.
        EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    }
}

TEST_F(LanguagePickerTest, PhoneDialogHoldsThePickerUnderItsTitleAndChangesTheLanguage) {
    device(true);
    zl::LanguageDialogMobile* dialog = zl::LanguageDialogMobile::create();
    ASSERT_NE(dialog, nullptr);
    dialog->open();
    frames();
    EXPECT_EQ(dialog->getContentSize(), director()->getVisibleSize());
    LanguagePicker* picker = dialog->getPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getBackground(), nullptr);
    const engine::Size body = dialog->getBody()->getContentSize();
    // The picker fills the whole body, so its middle is the body's middle.
    EXPECT_EQ(picker->getPosition(), engine::Vec2(body.width / 2, body.height / 2));
    EXPECT_EQ(picker->getContentSize(), body);

    tap(flag(picker, "es_MX"));
    ASSERT_NE(confirmation(), nullptr);
    tap(confirmation()->getYesButton());
    // Just past the tenth of a second that the change takes after a yes.
    run(0.15f);
    EXPECT_EQ(zl::tr.getLanguage(), "es_MX");
    EXPECT_EQ(stored(), "es_MX");
    EXPECT_EQ(menuCalls, 1);
}

// English is left out by its whole code, so en_XX remains in the list of codes. It gets no item,
// though, and the items keep the index of their code: de has tag 1 and still takes the first
// column, at x = 60.
TEST_F(LanguagePickerTest, TvPickerChangesAtOnceAndAnswersBackAboveItsDialog) {
    listEntries({entry("en", "English"), entry("en_XX", "English (other)"), entry("de", "Deutsch"),
                 entry("fr", "Français")});
    appCodes({"en", "en_XX", "de", "fr"});
    zl::LanguageDialogTv* dialog = zl::LanguageDialogTv::create();
    ASSERT_NE(dialog, nullptr);
    dialog->open();
    run(0.2f);
    zl::LanguagePickerTv* picker = dialog->getPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getCodes(), (Codes{"en_XX", "de", "fr"}));
    // The close glyph, then the flags placed (not "en_XX"), tagged by code index.
    const auto& items = picker->getFocusableItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], dialog->getCloseButton());
    EXPECT_EQ(items[1]->getTag(), 1);
    EXPECT_EQ(items[2]->getTag(), 2);
    EXPECT_EQ(items[1]->getPosition().x, 60.f);
    EXPECT_EQ(picker->getGridHeight(), 260.f);

    // The marker sits on the first flag.
    ASSERT_NE(picker->getFocus(), nullptr);
    EXPECT_EQ(picker->getFocus()->getParent(), dialog);
    // The marker is a child of the dialog while the flag sits deep inside the list, so the flag's
    // place is taken through world space into the dialog's. The small tolerance allows for
    // rounding on the way.
    const engine::Vec2 onFlag = dialog->convertToNodeSpace(items[1]->getParent()->convertToWorldSpace(items[1]->getPosition()));
    EXPECT_NEAR(picker->getFocus()->getPositionX(), onFlag.x, 0.01f);
    EXPECT_NEAR(picker->getFocus()->getPositionY(), onFlag.y, 0.01f);

    // The higher priority lets the picker answer back before the dialog does. Back therefore goes
    // to the menu, and the dialog is still on the stack afterwards.
    EXPECT_EQ(picker->BackKeyDelegate::priority, dialog->dialogPriority() + 10);
    support::pressBack();
    EXPECT_EQ(menuCalls, 1);
    EXPECT_EQ(zl::DialogManager::getInstance()->getStack().back(), dialog) << "back went to the menu, not the dialog";
    EXPECT_FALSE(picker->keyPressed(engine::KeyCode::KEY_DPAD_CENTER));

    // A flag changes the language at once.
    picker->simulatePressButton(2);
    EXPECT_EQ(zl::tr.getLanguage(), "fr");
    EXPECT_EQ(stored(), "fr");
    EXPECT_EQ(menuCalls, 2);
    EXPECT_FALSE(picker->isEnabled());
    // The first choice disables the picker, so pressing de afterwards must leave French in place.
    picker->simulatePressButton(1);
    EXPECT_EQ(zl::tr.getLanguage(), "fr");
}

// Pictures for a look: the phone dialog, the tablet grid and the TV dialog at 1366 x 768.
TEST_F(LanguagePickerTest, Screenshots) {
    engine::GLView* stageView = view();
    stageView->retain();
    engine::HeadlessGLView* glView = support::glView();
    ASSERT_NE(glView, nullptr);
    glView->setFrameSize(1366, 768);
    // Design and frame size are the same, so one unit of the layout is one pixel in the picture.
    glView->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::NO_BORDER);
    director()->setOpenGLView(glView);
    // Runs when the test ends, even through a failed ASSERT, so the tests that follow find the
    // stage's view and the small frame again. The view goes back to the director before our
    // reference is dropped.
    struct Restore {
        engine::Director* director;
        engine::GLView* view;
        ~Restore() {
            director->setOpenGLView(view);
            view->release();
            support::glView()->setFrameSize(64, 64);
        }
    } restore{director(), stageView};
    const std::filesystem::path out = "Testing/Temporary/language";
    std::filesystem::create_directories(out);
    const auto shoot = [&](const std::string& name) {
        // The frames are drawn before reading, so the picture shows the state after the last tap.
        // An ASSERT that fails in here leaves the lambda alone, and the remaining pictures are
        // still taken.
        frames(2);
        const support::Pixels frame = support::readFrame();
        // Rows come top first; the image wants the same.
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(frame.rgba.data(), frame.rgba.size(), frame.width, frame.height, true));
        ASSERT_TRUE(image.saveToFile((out / name).string()));
    };

    language("de");
    device(true);
    zl::LanguageDialogMobile* dialog = zl::LanguageDialogMobile::create();
    ASSERT_NE(dialog, nullptr);
    dialog->open();
    shoot("phone-dialog.png");
    tap(flag(dialog->getPicker(), "fr"));
    shoot("phone-confirmation.png");
    // The phone dialog and its confirmation have to be gone before the density changes, or they
    // would be in the tablet pictures.
    zl::DialogManager::getInstance()->closeAllDialogs();

    device(false);
    // The tablet picker has no dialog class of its own in this test, so a medium standard dialog
    // holds it, placed at the middle of 1366 by 768.
    zl::StandardDialog* host = zl::StandardDialogMedium::create(zl::DialogSystem::Close);
    ASSERT_NE(host, nullptr);
    host->setPosition({683, 384});
    LanguagePicker* picker = LanguagePicker::create();
    ASSERT_NE(picker, nullptr);
    picker->setPosition({host->getContentSize().width / 2, 250});
    host->getBody()->addChild(picker);
    host->open();
    shoot("tablet-grid.png");
    tap(flag(picker, "ja"));
    shoot("tablet-confirmation.png");
    zl::DialogManager::getInstance()->closeAllDialogs();

    zl::LanguageDialogTv* tv = zl::LanguageDialogTv::create();
    ASSERT_NE(tv, nullptr);
    tv->open();
    // The same wait as in the TV test above, after which the marker is on the first flag.
    run(0.2f);
    shoot("tv-dialog.png");
}

} // namespace
