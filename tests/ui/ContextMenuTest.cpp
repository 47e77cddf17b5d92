/*
 * Drives a context menu on a live stage: the main button opens the fan, the back key or a pressed
 * button closes it, and run() lets animation time pass between the checks. Much of what is checked
 * lies outside the menu, in the director's main scheduler, the stored volume keys and the shared
 * sounds controller. That state outlives a menu, so the fixture puts the scheduler and the debug
 * flag back after each test, and the sound test writes its keys before it builds each menu.
 */
#include "ui/ContextMenu.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "audio/SoundsController.h"
#include "core/Debugger.h"
#include "engine/DrawNode.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "support/DialogStage.h"
#include "support/GLContext.h"
#include "ui/MMenu.h"
#include "ui/MenuItemSpriteBlended.h"

namespace {

using zl::ContextMenu;

class ContextMenuTest : public support::DialogStageTest {
protected:
    void SetUp() override {
        DialogStageTest::SetUp();
        ASSERT_NE(support::glContext(), nullptr);  // pictures need GL
        engine::FileUtils::getInstance()->setSearchPaths({"zlSD/", "SD/", ""});
    }
    void TearDown() override {
        // Runs after a failed assertion too, so a test that stops early with the flag set or the
        // fan out does not hand a paused scheduler to the next one.
        zl::Debugger::flag7 = false;
        engine::Director::getInstance()->resumeMainScheduler();
        DialogStageTest::TearDown();
    }
    ContextMenu* stage() {
        ContextMenu* menu = ContextMenu::create();
        // ASSERT_NE returns without a value and so cannot be used in a function that returns a
        // pointer; a failed creation is recorded and execution goes on.
        EXPECT_NE(menu, nullptr);
        scene()->addChild(menu);
        return menu;
    }
    static bool paused() { return engine::Director::getInstance()->isMainSchedulerPaused(); }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
};

TEST_F(ContextMenuTest, ShownButtonsFanOutInTypeOrderWithoutGaps) {
    ContextMenu* menu = stage();
    for (auto type : {ContextMenu::Home, ContextMenu::Sound, ContextMenu::Help}) menu->addButton(type, {});
    menu->setButtonVisible(ContextMenu::Sound, false);
    menu->mainButtonClicked();
    run(1.f);
    ASSERT_TRUE(menu->isOpen());
    const engine::Vec2 p0 = menu->getMainButton()->getPosition();
    const engine::Vec2 home = menu->getButton(ContextMenu::Home)->getPosition() - p0;
    const engine::Vec2 help = menu->getButton(ContextMenu::Help)->getPosition() - p0;
    // The first visible button lies straight to the right of the main button at radius 187. Help
    // takes the next place, 0.5236 rad (30 degrees) further down: x = 187 * 0.866 = 161.9 and y =
    // -187 * 0.5 = -93.5. The hidden Sound button uses up no angle, although its type comes
    // between the two.
    EXPECT_NEAR(home.x, 187.f, 0.5f);
    EXPECT_NEAR(home.y, 0.f, 0.5f);
    EXPECT_NEAR(help.x, 187.f * std::cos(0.5235988f), 0.5f);
    EXPECT_NEAR(help.y, -187.f * std::sin(0.5235988f), 0.5f);
    EXPECT_FALSE(menu->getButton(ContextMenu::Sound)->isVisible());
}

TEST_F(ContextMenuTest, TheSchedulerPausesOnlyOnceTheFanIsOutAndResumesWhenClosingBegins) {
    ContextMenu* menu = stage();
    menu->addButton(ContextMenu::Home, {});
    menu->addButton(ContextMenu::Help, {});
    support::pressBack();  // closed: not handled, nothing opens
    EXPECT_FALSE(menu->isOpen());

    menu->mainButtonClicked();
    run(0.4f);  // 2 x 0.1 + 0.3 not yet over
    EXPECT_TRUE(menu->isAnimating());
    EXPECT_FALSE(paused());
    EXPECT_TRUE(menu->backPressed());  // swallowed while animating
    EXPECT_TRUE(menu->isOpen());
    // The total is now 0.6 s, past the 0.5 s that two buttons need, so the pause must have set in
    // by the end of the opening.
    run(0.2f);
    EXPECT_FALSE(menu->isAnimating());
    EXPECT_TRUE(paused());
    EXPECT_NE(menu->getGreyLayer(), nullptr);

    // Closing flips isOpen() and resumes the scheduler at once, while the grey layer and the
    // animating state may last until the animation is over.
    EXPECT_TRUE(menu->backPressed());
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(paused());
    run(1.f);
    EXPECT_FALSE(menu->isAnimating());
    EXPECT_EQ(menu->getGreyLayer(), nullptr);
    EXPECT_TRUE(menu->getMenu()->isEnabled());
    EXPECT_FALSE(menu->backPressed());
}

TEST_F(ContextMenuTest, HomeClosesStaysDisabledAndCallsBackLater) {
    ContextMenu* menu = stage();
    int calls = 0;
    engine::Ref* seen = nullptr;
    menu->addButton(ContextMenu::Home, [&](engine::Ref* sender) {
        ++calls;
        seen = sender;
    });
    menu->mainButtonClicked();
    run(1.f);
    ASSERT_TRUE(paused());
    menu->simulatePressButton(ContextMenu::Home);
    EXPECT_FALSE(paused());
    EXPECT_EQ(calls, 0);
    // Pressing Home resumes the scheduler at once but delays the callback: it has not run after
    // 0.6 s and has run after 0.8 s.
    run(0.6f);
    EXPECT_EQ(calls, 0);
    run(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, menu->getButton(ContextMenu::Home));
    run(1.f);
    // The closing animation is long over here, yet the menu remains disabled, unlike after a close
    // by the back key. A second press therefore cannot follow the choice of Home.
    EXPECT_TRUE(menu->isHomePressed());
    EXPECT_FALSE(menu->getMenu()->isEnabled());
    EXPECT_EQ(menu->getLocalyticsValue(), "home");
}

TEST_F(ContextMenuTest, SoundButtonMutesAndRestores) {
    struct Case {
        const char* name;
        float effects, music;      // stored before the menu is made
        // As used below, -2 keeps whatever is stored at that point, -1 deletes the key and zero or
        // more overwrites it.
        float atMute;              // < 0: none stored at the unmute
        float musicAfter, effectsAfter;
    };
    // One restored level goes to both music and effects: 1 and 0.5 at the start come back as 0.5
    // and 0.5, because muting stores the music volume. With the key deleted both become 0.7, a
    // stored 40 ends as 1, and a start from silence also gives 1.
    const Case cases[] = {
        {"stored mute volume", 1.f, 0.5f, -2.f, 0.5f, 0.5f},
        {"none stored", 1.f, 0.5f, -1.f, 0.7f, 0.7f},
        {"older 0-100 value", 1.f, 0.5f, 40.f, 1.f, 1.f},
        {"both off at start", 0.f, 0.f, -2.f, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setFloatForKey("EffectsVolume", c.effects);
        store()->setFloatForKey("BackgroundMusicVolume", c.music);
        store()->setBoolForKey("soundEnabled", true);
        // Each unmute leaves 0 under this key, which would otherwise carry over into the next
        // case.
        store()->deleteValueForKey("BackgroundMusicVolumeAtMute");
        ContextMenu* menu = stage();
        int calls = 0;
        menu->addButton(ContextMenu::Sound, [&](engine::Ref*) { ++calls; });
        if (c.music > 0.f) {
            menu->mainButtonClicked();
            run(1.f);
            menu->simulatePressButton(ContextMenu::Sound);
            EXPECT_FALSE(menu->isOpen());
            EXPECT_FALSE(store()->getBoolForKey("soundEnabled", true));
            EXPECT_FLOAT_EQ(store()->getFloatForKey("BackgroundMusicVolumeAtMute", -1.f), c.music);
            EXPECT_FLOAT_EQ(zl::SoundsController::shared()->getBackgroundMusicVolume(), 0.f);
            // Lets the closing animation end, so that the main button can open the fan again
            // below.
            run(1.f);
        } else {
            // Adding a button with the music at 0 marks the sound as off.
            EXPECT_FALSE(store()->getBoolForKey("soundEnabled", true));
        }
        if (c.atMute == -1.f) store()->deleteValueForKey("BackgroundMusicVolumeAtMute");
        else if (c.atMute >= 0.f) store()->setFloatForKey("BackgroundMusicVolumeAtMute", c.atMute);
        menu->mainButtonClicked();
        run(1.f);
        menu->simulatePressButton(ContextMenu::Sound);
        EXPECT_TRUE(store()->getBoolForKey("soundEnabled", false));
        EXPECT_FLOAT_EQ(zl::SoundsController::shared()->getBackgroundMusicVolume(), c.musicAfter);
        EXPECT_FLOAT_EQ(zl::SoundsController::shared()->getEffectsVolume(), c.effectsAfter);
        EXPECT_FLOAT_EQ(store()->getFloatForKey("BackgroundMusicVolumeAtMute", -1.f), 0.f);
        // No time has passed since the press, so the Sound callback runs within it, unlike Home's.
        // Cases that start with music are pressed twice, to mute and to unmute; the silent one
        // only once.
        EXPECT_EQ(calls, c.music > 0.f ? 2 : 1);
        run(1.f);
        menu->removeFromParent();
    }
}

TEST_F(ContextMenuTest, LeavingTheStageWithTheFanOutResumesTheGame) {
    ContextMenu* menu = stage();
    menu->addButton(ContextMenu::Help, {});
    menu->mainButtonClicked();
    run(1.f);
    ASSERT_TRUE(paused());
    // Nothing closes the fan first, so removal itself has to undo the pause; otherwise the main
    // scheduler would stay stopped with no menu left to resume it.
    menu->removeFromParent();
    EXPECT_FALSE(paused());
}

// Debug flag 7: the main button is transparent and its icon is never drawn,
// not even while it morphs as the fan opens.
TEST_F(ContextMenuTest, DebugFlagSevenLeavesTheMainButtonClearAndItsIconUndrawn) {
    // Finds the icon by its type as the first DrawNode child of the main button, and gives null if
    // there is none.
    const auto iconOf = [](ContextMenu* menu) -> engine::DrawNode* {
        for (engine::Node* child : menu->getMainButton()->getChildren())
            if (auto* icon = dynamic_cast<engine::DrawNode*>(child)) return icon;
        return nullptr;
    };
    // The control case: without the flag the same lookup finds an icon with vertices, so a count
    // of 0 below means that nothing was drawn.
    ContextMenu* plain = stage();
    ASSERT_NE(iconOf(plain), nullptr);
    EXPECT_GT(iconOf(plain)->getVertexCount(), 0u);
    EXPECT_EQ(plain->getMainButton()->getOpacity(), 255);

    zl::Debugger::flag7 = true;
    ContextMenu* menu = stage();
    menu->addButton(ContextMenu::Home, {});
    menu->mainButtonClicked();
    // One button needs 0.1 + 0.3 = 0.4 s, so at 0.3 s the opening is still under way.
    run(0.3f);
    zl::Debugger::flag7 = false;
    EXPECT_EQ(menu->getMainButton()->getOpacity(), 0);
    ASSERT_NE(iconOf(menu), nullptr);
    EXPECT_EQ(iconOf(menu)->getVertexCount(), 0u);
}

} // namespace
