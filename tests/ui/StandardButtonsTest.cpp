/*
 * Exercises the button bar: where its buttons sit, how they slide in and out, and what a press
 * sets off. A press typically locks the bar's menu, then runs the callback or puts a dialog on the
 * DialogManager stack, and the tests answer that dialog directly to see when the menu unlocks.
 * Layout direction, icon offsets, the debug flag and the open web view are shared between bars, so
 * the fixture resets them around each test. Sound state travels through UserDefault keys, which
 * the mute toggle reads when it is added and writes when it is pressed.
 */
#include "ui/StandardButtons.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"
#include "engine/UserDefault.h"
#include "engine/Scene.h"
#include "parents/WebViewReact.h"
#include "support/DialogStage.h"
#include "support/GLContext.h"
#include "ui/DialogManager.h"
#include "ui/GameplayTimer.h"
#include "ui/MMenu.h"
#include "ui/MoveInOutProtocol.h"
#include "ui/ParentalLock.h"
#include "ui/TimerRunoutDialog.h"

namespace {

using zl::StandardButtons;

TEST(StandardButtonsSize, VisibleDesignSizeOfCommonFrames) {
    struct Case {
        float w, h, width, height;
    };
    // The expected sizes match dividing the frame by the larger of width / 1366 and height / 768
    // and dropping the fraction. 1280x800 has the scales 0.937 and 1.042, so its width becomes
    // 1228.8, cut to 1228. 2160x1080 is limited by its width instead and keeps 683 of the 768
    // points of height. The portrait frame gives the same result as its landscape twin.
    for (const Case& c : {Case{1920, 1080, 1365, 768}, Case{1280, 800, 1228, 768}, Case{1024, 768, 1024, 768},
                          Case{2160, 1080, 1366, 683}, Case{1080, 1920, 1365, 768}}) {
        const engine::Size size = StandardButtons::visibleDesignSize({c.w, c.h});
        EXPECT_EQ(size.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(size.height, c.height) << c.w << "x" << c.h;
    }
}

class StandardButtonsTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        ASSERT_NE(support::glContext(), nullptr);  // pictures and labels need GL
        engine::FileUtils::getInstance()->setSearchPaths({"zlSD/", "SD/", ""});
        zl::Shared::rtlActive = false;
        // These offsets are static and shift the buttons they belong to, so a value left by
        // another test would spoil the position checks.
        StandardButtons::setPlayButtonOffset({});
        StandardButtons::setForParentsOffset({});
        StandardButtons::setMoreGamesIconOffset({});
    }
    void TearDown() override {
        zl::Debugger::flag7 = false;
        zl::Shared::rtlActive = false;
        StandardButtons::closeWebView();
        DialogStageTest::TearDown();
    }
    StandardButtons* stage(bool moveButtons = false) {
        StandardButtons* bar = StandardButtons::create();
        // This has to be set before a button is added, because a moving button is placed outside
        // the screen as soon as addButton returns.
        bar->moveButtons = moveButtons;
        scene()->addChild(bar);
        return bar;
    }
    // An empty stack gives null, and a dynamic_cast of null is null again, so a caller's null
    // check covers both a missing dialog and one of the wrong kind.
    static zl::Abstract_Dialog* topDialog() {
        const auto& stack = zl::DialogManager::getInstance()->getStack();
        return stack.empty() ? nullptr : stack.back();
    }
};

TEST_F(StandardButtonsTest, CornersAndSlideOutPositionsFollowTheFormula) {
    StandardButtons* bar = stage(true);
    const engine::Size S = bar->getSize();
    struct Case {
        int type;
        // The signs a and b pick the side of the screen on each axis. Bit 1 of flags slides the
        // button out horizontally and bit 2 vertically; c and d are extra distances from the
        // edges.
        int a, b, flags;
        float c, d;
    };
    for (const Case& k : {Case{StandardButtons::Help, 1, -1, 1, 0, 0}, Case{StandardButtons::Restart, 1, 1, 1, 0, 0},
                          Case{StandardButtons::Pause, -1, 1, 1, 0, 0}, Case{StandardButtons::TwoState, 1, 1, 2, 97, 0},
                          Case{StandardButtons::MuteCorner, 1, -1, 2, 121, 0}}) {
        SCOPED_TRACE(k.type);
        // The two-state button is given two sets of three pictures, one for each state; the others
        // here need none passed in.
        engine::MenuItem* item = k.type == StandardButtons::TwoState
                                     ? bar->addButton(k.type, {}, "contextmenu/help_button.png",
                                                      "contextmenu/help_button.png", "contextmenu/help_button.png",
                                                      "contextmenu/photo_button.png", "contextmenu/photo_button.png",
                                                      "contextmenu/photo_button.png")
                                     : bar->addButton(k.type, {});
        ASSERT_NE(item, nullptr);
        auto* move = dynamic_cast<zl::MoveInOutProtocol*>(item);
        ASSERT_NE(move, nullptr);
        const float w = item->getContentSize().width, h = item->getContentSize().height;
        // Positions are centres measured from the middle of the screen, with a 20 point gap to the
        // edge. For a width of 1366, a 100 point wide button and c = 0, x is 683 - (0 + 50 + 20) =
        // 613; with c = 97 it is 516.
        const engine::Vec2 in(k.a * (S.width / 2 - (k.c + w / 2 + 20)), k.b * (S.height / 2 - (k.d + h / 2 + 20)));
        // Outside, the same distance is added instead of taken away, so 613 becomes 683 + 70 = 753
        // and the whole button is past the edge. An axis without its flag keeps the inside
        // coordinate, which makes the slide a straight line.
        const engine::Vec2 out((k.flags & 1) ? k.a * (S.width / 2 + k.c + w / 2 + 20) : in.x,
                               (k.flags & 2) ? k.b * (S.height / 2 + k.d + h / 2 + 20) : in.y);
        EXPECT_NEAR(move->getMovedInPos().x, in.x, 0.01f);
        EXPECT_NEAR(move->getMovedInPos().y, in.y, 0.01f);
        EXPECT_NEAR(move->getMovedOutPos().x, out.x, 0.01f);
        EXPECT_NEAR(move->getMovedOutPos().y, out.y, 0.01f);
        EXPECT_NEAR(item->getPositionX(), out.x, 0.01f);  // moveButtons: starts outside
        EXPECT_NEAR(item->getPositionY(), out.y, 0.01f);
    }
    bar->moveIn();
    // Long enough for the slide to end; the check below allows half a point.
    run(0.6f);
    auto* help = bar->getButton(StandardButtons::Help);
    EXPECT_NEAR(help->getPositionX(), dynamic_cast<zl::MoveInOutProtocol*>(help)->getMovedInPos().x, 0.5f);
}

TEST_F(StandardButtonsTest, RightToLeftSwapsTheBottomCornersAndMovesSettingsLeft) {
    for (bool rtl : {false, true}) {
        zl::Shared::rtlActive = rtl;
        StandardButtons* bar = stage();
        const float sign = rtl ? -1.f : 1.f;
        // Both sides are booleans, so one line covers the two directions: the position must be
        // positive from left to right and not positive from right to left.
        EXPECT_EQ(bar->addButton(StandardButtons::MoreGames, {})->getPositionX() > 0, sign > 0);
        EXPECT_EQ(bar->addButton(StandardButtons::ForParents, {})->getPositionX() < 0, sign > 0);
        EXPECT_EQ(bar->addButton(StandardButtons::Settings, {})->getPositionX() > 0, sign > 0);
        // The test never adds this button itself. It is there once Settings is, starts hidden and
        // has to lie on the same side.
        engine::MenuItem* warning = bar->getButton(StandardButtons::SoundWarning);
        ASSERT_NE(warning, nullptr);
        EXPECT_FALSE(warning->isVisible());
        EXPECT_EQ(warning->getPositionX() > 0, sign > 0);
        bar->removeFromParent();
    }
}

TEST_F(StandardButtonsTest, PlayRunsAtOnceOrBehindTheTimeIsUpDialog) {
    StandardButtons* bar = stage();
    int calls = 0;
    engine::Ref* seen = nullptr;
    engine::MenuItem* play = bar->addButton(StandardButtons::Play, [&](engine::Ref* sender) {
        ++calls;
        seen = sender;
    });

    // No active limit: play starts at once; the tap locked the bar.
    bar->simulatePressButton(StandardButtons::Play);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, play);
    EXPECT_FALSE(bar->getMenu()->isEnabled());
    // A callback that starts the game leaves the bar locked, so the test unlocks it by hand before
    // the next press.
    bar->enableMenu();

    // Used up: the dialog shows instead; closing it unlocks the bar.
    zl::GameplayTimer::getInstance()->setTimer(true, 0);
    bar->simulatePressButton(StandardButtons::Play);
    EXPECT_EQ(calls, 1);
    auto* dialog = dynamic_cast<zl::TimerRunoutDialog*>(topDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(bar->getMenu()->isEnabled());
    // Closing counts as giving up: the menu unlocks and the play callback is not run.
    dialog->close();
    EXPECT_TRUE(bar->getMenu()->isEnabled());
    EXPECT_EQ(calls, 1);

    // Postponed behind the gate: play starts with the same sender.
    bar->simulatePressButton(StandardButtons::Play);
    dialog = dynamic_cast<zl::TimerRunoutDialog*>(topDialog());
    ASSERT_NE(dialog, nullptr);
    // Cleared so that the pointer from the first press cannot satisfy the sender check below.
    seen = nullptr;
    // The answer is passed straight to the dialog as if the gate had been solved, which brings the
    // held-back callback to its second call.
    dialog->postponeParentalLock(true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(seen, play);
}

TEST_F(StandardButtonsTest, ForParentsGoesThroughTheGateAndUnlocksWhenDone) {
    StandardButtons* bar = stage();
    bar->addButton(StandardButtons::ForParents, {});

    bar->simulatePressButton(StandardButtons::ForParents);
    EXPECT_FALSE(bar->getMenu()->isEnabled());
    auto* gate = dynamic_cast<zl::ParentalLock*>(topDialog());
    ASSERT_NE(gate, nullptr);
    gate->closeButtonCallback();  // closed without an answer
    EXPECT_TRUE(bar->getMenu()->isEnabled());

    bar->simulatePressButton(StandardButtons::ForParents);
    gate = dynamic_cast<zl::ParentalLock*>(topDialog());
    ASSERT_NE(gate, nullptr);
    // A right answer opens the web page, and the lock passes from the gate to the page: the menu
    // stays disabled although the gate has been answered.
    gate->callbackFunc(true);
    EXPECT_FALSE(bar->getMenu()->isEnabled());
    ASSERT_TRUE(zl::WebViewReact::isInitiated());
    run(1.1f);  // the page slides in
    // Hiding only starts the slide out. The menu must stay locked until the page has gone, so it
    // is checked both before and after the wait.
    zl::WebViewReact::getInstance()->hide();
    EXPECT_FALSE(bar->getMenu()->isEnabled());
    run(0.6f);  // and out again
    EXPECT_TRUE(bar->getMenu()->isEnabled());
}

TEST_F(StandardButtonsTest, ACallbackThatOutlivesTheBarDoesNothing) {
    StandardButtons* bar = stage();
    bar->addButton(StandardButtons::ForParents, {});
    bar->simulatePressButton(StandardButtons::ForParents);
    auto* gate = dynamic_cast<zl::ParentalLock*>(topDialog());
    ASSERT_NE(gate, nullptr);
    // The extra reference keeps the gate usable for the late callback, whatever happens to the
    // dialog when the bar leaves.
    gate->retain();
    bar->removeFromParent();  // the bar leaves the stage while the gate is up
    // Emptying the pool drops references still waiting there, so the bar is really destroyed and
    // not merely taken off the stage.
    engine::AutoreleasePool::current().clear();
    gate->callbackFunc(false);  // re-enables nothing, touches nothing freed
    gate->release();
    EXPECT_TRUE(StandardButtons::getInstances().empty());
}

TEST_F(StandardButtonsTest, AnEmptyPromotionListGivesNoIconButAWorkingButton) {
    support::TempDir package;
    std::filesystem::create_directories(package.path() / "zllists");
    std::ofstream(package.path() / "zllists/Promo.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>";
    // The temporary package comes first in the search order, so its list is found before the
    // regular one. The list is a valid file with an empty dictionary, which tests having no
    // entries rather than failing to read.
    engine::FileUtils::getInstance()->setSearchPaths({package.withSlash(), "zlSD/", "SD/", ""});
    StandardButtons* bar = stage();
    engine::MenuItem* more = bar->addButton(StandardButtons::MoreGames, {});
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->getChildByTag(StandardButtons::kPromoIconTag), nullptr);
    EXPECT_EQ(bar->pickMoreGamesIcon(), nullptr);
}

TEST_F(StandardButtonsTest, PromotedIconNamesTheButton) {
    StandardButtons* bar = stage();
    engine::MenuItem* more = bar->addButton(StandardButtons::MoreGames, {});
    ASSERT_NE(more, nullptr);
    engine::Node* icon = more->getChildByTag(StandardButtons::kPromoIconTag);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(more->getName(), icon->getName());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the name begins with this prefix.
    EXPECT_EQ(more->getName().rfind("com.eggpaint.", 0), 0u);
}

TEST_F(StandardButtonsTest, PlayNextMovesRestartInAndHidingItMovesRestartBack) {
    StandardButtons* bar = stage();
    auto* restart = dynamic_cast<zl::MoveInOutProtocol*>(bar->addButton(StandardButtons::Restart, {}));
    ASSERT_NE(restart, nullptr);
    // Taken before PlayNext is added, because adding it changes the stored inside position of
    // Restart.
    const engine::Vec2 corner = restart->getMovedInPos();
    bar->addButton(StandardButtons::PlayNext, {});
    // PlayNext takes the corner, so Restart moves 121 points to the left, for example from 613 to
    // 492, at the same height.
    EXPECT_NEAR(restart->getMovedInPos().x, corner.x - 121.f, 0.01f);
    EXPECT_NEAR(restart->getMovedInPos().y, corner.y, 0.01f);
    bar->setButtonVisible(StandardButtons::PlayNext, false);
    EXPECT_NEAR(restart->getMovedInPos().x, corner.x, 0.01f);
}

TEST_F(StandardButtonsTest, MuteToggleShowsTheStoredStateAndRestoresTheVolume) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The toggle takes its picture and its enabled state from the store when it is added, so both
    // keys are set first; the second half builds a new bar for the same reason.
    store->setBoolForKey("soundEnabled", false);
    store->setFloatForKey("BackgroundMusicVolume", 0.f);
    StandardButtons* off = stage();
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(off->addButton(StandardButtons::Mute, {}));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_FALSE(toggle->isEnabled());  // the slider turned the music off: nothing to mute
    off->removeFromParent();

    store->setBoolForKey("soundEnabled", true);
    store->setFloatForKey("BackgroundMusicVolume", 0.4f);
    StandardButtons* bar = stage();
    int calls = 0;
    toggle = dynamic_cast<engine::MenuItemToggle*>(bar->addButton(StandardButtons::Mute, [&](engine::Ref*) { ++calls; }));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_TRUE(toggle->isEnabled());
    // Muting first saves the current volume of 0.4 under the AtMute key and then sets the music to
    // 0. The next press reads that key to bring 0.4 back.
    bar->simulatePressButton(StandardButtons::Mute);
    EXPECT_FALSE(store->getBoolForKey("soundEnabled", true));
    EXPECT_FLOAT_EQ(store->getFloatForKey("BackgroundMusicVolumeAtMute", -1.f), 0.4f);
    EXPECT_FLOAT_EQ(store->getFloatForKey("BackgroundMusicVolume", -1.f), 0.f);
    bar->simulatePressButton(StandardButtons::Mute);
    EXPECT_TRUE(store->getBoolForKey("soundEnabled", false));
    EXPECT_FLOAT_EQ(store->getFloatForKey("BackgroundMusicVolume", -1.f), 0.4f);
    bar->simulatePressButton(StandardButtons::Mute);
    // With the saved volume deleted while muted, unmuting has nothing to restore and falls back to
    // 0.7.
    store->deleteValueForKey("BackgroundMusicVolumeAtMute");
    bar->simulatePressButton(StandardButtons::Mute);
    EXPECT_FLOAT_EQ(store->getFloatForKey("BackgroundMusicVolume", -1.f), 0.7f);  // none stored
    // Two mutes and two unmutes: the callback given to addButton runs once per press, in addition
    // to the toggling.
    EXPECT_EQ(calls, 4);
}

TEST_F(StandardButtonsTest, TransitionsSlideTheButtonsAndPulseThePlayButton) {
    StandardButtons* bar = stage(true);
    auto* help = bar->addButton(StandardButtons::Help, {});
    engine::MenuItem* play = bar->addButton(StandardButtons::Play, {});
    bar->addButton(StandardButtons::Settings, {});
    const engine::Vec2 in = dynamic_cast<zl::MoveInOutProtocol*>(help)->getMovedInPos();
    const engine::Vec2 out = dynamic_cast<zl::MoveInOutProtocol*>(help)->getMovedOutPos();
    // The transition hooks are called directly. This one starts both the slide in and the play
    // button's pulse, which shows up as a running action.
    bar->onEnterTransitionDidFinish();
    run(0.6f);
    EXPECT_NEAR(help->getPositionX(), in.x, 0.5f);
    EXPECT_GT(play->getNumberOfRunningActions(), 0u);

    engine::MenuItem* warning = bar->getButton(StandardButtons::SoundWarning);
    ASSERT_NE(warning, nullptr);
    bar->muteCallback(true);  // the device reports its sound muted
    EXPECT_TRUE(warning->isVisible());
    bar->muteCallback(false);
    EXPECT_FALSE(warning->isVisible());

    bar->onExitTransitionDidStart();
    // Checked before time advances: the pulse has to stop at once, while the slide out still needs
    // the following 0.6 seconds.
    EXPECT_EQ(play->getNumberOfRunningActions(), 0u);
    run(0.6f);
    EXPECT_NEAR(help->getPositionX(), out.x, 0.5f);
    bar->removeFromParent();
    EXPECT_TRUE(StandardButtons::getInstances().empty());
}

} // namespace

#include "engine/Application.h"
#include "engine/Sprite.h"
#include "support/Jvm.h"
#include "ui/MenuItemSprite.h"

namespace {

TEST_F(StandardButtonsTest, CrossPromotionPassesTheGateBeforeOpeningTheSiblingApp) {
    support::resetJava();
    StandardButtons* bar = stage();
    // The text is turned into a promotion code, which is kept for the moment the gate is passed.
    bar->promoAnimation("2");
    EXPECT_EQ(StandardButtons::getPromotionCode(), 2);
    bar->lockParent(nullptr);
    auto* gate = dynamic_cast<zl::ParentalLock*>(topDialog());
    ASSERT_NE(gate, nullptr);
    gate->callbackFunc(true);
    // Calls into Java are written to a journal, so passing the gate can be checked as exactly one
    // opened page and one tagged event.
    EXPECT_EQ(support::journalOf("HelperExt.openUrl").size(), 1u);
    EXPECT_EQ(support::journalOf("DiduduzeriDuriru.tagEvent").size(), 1u);

    // The earlier opening must not count in the emptiness check below.
    support::clearJournal();
    bar->promoAnimation("unknown");  // no code: nothing to open
    bar->onParentalLock(true);
    bar->onParentalLock(false);
    EXPECT_TRUE(support::journalOf("HelperExt.openUrl").empty());
}

TEST_F(StandardButtonsTest, PromoAnimationSwapsThePicturesOfTheCrossPromotionItem) {
    StandardButtons* bar = stage();
    bar->addButton(StandardButtons::Home, {});
    // Empty sprites are enough, because the check compares pointers and not pictures.
    engine::Sprite* a = engine::Sprite::create();
    engine::Sprite* b = engine::Sprite::create();
    auto* item = zl::MenuItemSprite::create(a, b, nullptr, [](engine::Ref*) {});
    ASSERT_NE(item, nullptr);
    // promoAnimation is not given the item, so the tag is what lets it find the one whose normal
    // and selected pictures it swaps.
    bar->getMenu()->addChild(item, 0, StandardButtons::kCrossPromoTag);
    bar->promoAnimation("1");
    EXPECT_EQ(item->getNormalImage(), b);
    EXPECT_EQ(item->getSelectedImage(), a);
}

TEST_F(StandardButtonsTest, MakerPagesOpenThroughTheApplication) {
    // The bar is never handed this object; constructing it is enough for the two opened pages to
    // be recorded on it. The overrides are there so that the class can be instantiated.
    struct App : engine::Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    } app;
    StandardButtons* bar = stage();
    bar->moreGamesWin(nullptr);
    bar->forParentsWin(nullptr);
    EXPECT_EQ(app.getOpenedURLs().size(), 2u);
}

// Debug flag 7 films the screen without the bar: every button but play is
// transparent, the mute buttons are hidden, and the for-parents picture and
// label vanish until pressed.
TEST_F(StandardButtonsTest, DebugFlagSevenHidesEveryButtonButPlay) {
    zl::Debugger::flag7 = true;
    StandardButtons* bar = stage();
    engine::MenuItem* play = bar->addButton(StandardButtons::Play, {});
    engine::MenuItem* help = bar->addButton(StandardButtons::Help, {});
    engine::MenuItem* settings = bar->addButton(StandardButtons::Settings, {});
    engine::MenuItem* mute = bar->addButton(StandardButtons::Mute, {});
    auto* forParents = dynamic_cast<engine::MenuItemSprite*>(bar->addButton(StandardButtons::ForParents, {}));
    // Clearing the flag before the checks shows that its effect is fixed when a button is added
    // and stays with that button.
    zl::Debugger::flag7 = false;
    ASSERT_TRUE(play && help && settings && mute && forParents);
    EXPECT_EQ(play->getOpacity(), 255);
    EXPECT_TRUE(play->isVisible());
    EXPECT_EQ(help->getOpacity(), 0);
    EXPECT_EQ(settings->getOpacity(), 0);
    EXPECT_FALSE(mute->isVisible());
    // Without this the loop below could pass by visiting nothing.
    ASSERT_FALSE(forParents->getNormalImage()->getChildren().empty());
    for (engine::Node* part : forParents->getNormalImage()->getChildren()) EXPECT_EQ(part->getOpacity(), 0);
    // The pressed picture keeps its parts opaque and grey, so the button does show while it is
    // held down.
    for (engine::Node* part : forParents->getSelectedImage()->getChildren()) {
        EXPECT_EQ(part->getOpacity(), 255);
        EXPECT_EQ(part->getColor(), (engine::Color3B{150, 150, 150}));
    }

    // A bar built after the flag is cleared has to look normal, even with the hidden one still on
    // the stage.
    StandardButtons* plain = stage();
    EXPECT_EQ(plain->addButton(StandardButtons::Help, {})->getOpacity(), 255);
    EXPECT_TRUE(plain->addButton(StandardButtons::Mute, {})->isVisible());
}

} // namespace
