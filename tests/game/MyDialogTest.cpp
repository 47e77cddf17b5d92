/*
 * Checks a modal pop-up: how its factories build it, how showing it pauses the director and
 * disables the menus beside it, and which touches and keys it keeps from what lies beneath. The
 * tests make a dialog, send touches through the view or keys through the support helpers, and then
 * look at its parent, the pause state and the counts of calls. A dialog is open while it is a
 * child of the scene, and the director's pause has to end when it leaves.
 */
#include "game/MyDialog.h"

#include <gtest/gtest.h>

#include "core/BackKeyController.h"
#include "core/KeyController.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/GameStage.h"
#include "support/GLContext.h"
#include "ui/MMenu.h"
#include "ui/MenuItemImage.h"

namespace {

// A back-key and key delegate at a play scene's priorities that counts what reaches it.
struct Owner : zl::BackKeyDelegate, zl::KeyDelegate {
    // The casts choose one of the two delegate bases. The destructor repeats them, so the pointers
    // removed are the ones added and neither controller keeps one to a dead object.
    Owner() {
        zl::BackKeyController::shared()->addDelegate(static_cast<zl::BackKeyDelegate*>(this), 9999);
        zl::KeyController::shared()->addDelegate(static_cast<zl::KeyDelegate*>(this), 0);
    }
    ~Owner() override {
        zl::BackKeyController::shared()->removeDelegate(static_cast<zl::BackKeyDelegate*>(this));
        zl::KeyController::shared()->removeDelegate(static_cast<zl::KeyDelegate*>(this));
    }
    // The comma operator counts the call first and then returns true.
    bool backPressed() override { return ++backs, true; }
    bool keyPressed(engine::KeyCode) override { return ++keys, true; }
    int backs = 0;
    int keys = 0;
};

class MyDialogTest : public support::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        // After a fatal failure in SetUp the test framework skips the test body, so no dialog is
        // built without a GL context.
        ASSERT_NE(support::glContext(), nullptr);
    }

    static MyDialog::Items twoItems() {
        MyDialog::Items items;
        for (int tag : {1, 2}) {
            auto* item = zl::MenuItemImage::create("egg.png", "egg.png");
            // Both items wear the same picture; the tag is what tells them apart in the checks.
            item->setTag(tag);
            items.pushBack(item);
        }
        return items;
    }

    // A shown pop-up centred on the screen; with a picture ("egg.png") or without.
    MyDialog* open(bool withPicture) {
        MyDialog* dialog = MyDialog::dialogWithArray({}, engine::Vec2(683.f, 384.f), withPicture ? "egg.png" : "");
        EXPECT_NE(dialog, nullptr);
        scene()->addChild(dialog, 1000001, 2020);
        // Shown only after it has a parent, because the menus it disables are its siblings in the
        // scene.
        dialog->show(true);
        return dialog;
    }

    // Design points, y up (the test frame is the design size).
    void tap(float x, float y) {
        // The view counts y from the top, so a design y of 40 is sent as 728.
        view()->touchBegan(0, x, 768.f - y);
        frames();
        view()->touchEnded(0, x, 768.f - y);
        frames();
    }

    // A dismissed dialog has no parent and gives false here. The pointer must still be valid,
    // which is why callers hold a RefGuard when a tap or key may close the dialog.
    bool onScreen(MyDialog* dialog) const { return dialog->getParent() == scene(); }
};

TEST_F(MyDialogTest, FactoriesTagTheDialogAndKeepItHiddenUntilShown) {
    MyDialog* dialog = MyDialog::dialogWithArray(twoItems());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTag(), MyDialog::kTag);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->picture, nullptr);
    EXPECT_EQ(dialog->content->getPosition(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(dialog->getOpacity(), 0);
    EXPECT_EQ(dialog->menu->getChildrenCount(), 2u);
    // With both items present the first one becomes the default.
    EXPECT_EQ(dialog->defaultItem->getTag(), 1);
}

TEST_F(MyDialogTest, TheOnlySecondFlagShowsOnlyTheSecondItem) {
    // The last argument, true, leaves the first item out. One child with tag 2 remains, and it
    // also becomes the default item.
    MyDialog* dialog =
        MyDialog::dialogWithArray(twoItems(), engine::Vec2(10.f, 20.f), "egg.png", engine::Color4B(33, 35, 36, 200), true);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->menu->getChildrenCount(), 1u);
    EXPECT_EQ(dialog->menu->getChildren().at(0)->getTag(), 2);
    EXPECT_EQ(dialog->defaultItem->getTag(), 2);
    EXPECT_NE(dialog->picture, nullptr);
    EXPECT_EQ(dialog->content->getPosition(), engine::Vec2(10.f, 20.f));
}

TEST_F(MyDialogTest, ShowPausesTheDirectorAndDisablesTheMenusBesideItUntilDismissed) {
    auto* sibling = zl::MMenu::create();
    scene()->addChild(sibling);
    MyDialog* dialog = open(true);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(sibling->isEnabled());
    EXPECT_TRUE(dialog->menu->isEnabled());

    // Dismissing works while the director is paused and takes effect at once: no frame runs before
    // the checks.
    dialog->dismiss();
    EXPECT_FALSE(director()->isPaused());
    EXPECT_TRUE(sibling->isEnabled());
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(log->contains("aaaaa dismissing"));
    EXPECT_TRUE(log->contains("aaaaa dismissed"));
}

TEST_F(MyDialogTest, DismissWithoutAParentOnlyReportsIt) {
    MyDialog* dialog = MyDialog::dialogWithArray(twoItems());
    dialog->dismiss();
    EXPECT_TRUE(log->contains("aaaaa dismiss failed"));
    // The closing line is logged only when the pop-up has really left, so its absence separates
    // this path from a full dismissal.
    EXPECT_FALSE(log->contains("aaaaa dismissed"));
}

// With a picture, a tap counts as outside only when it misses the picture; without one, even the
// centre counts as outside. An outside tap dismisses the pop-up unless a callback is set. Then the
// callback gets a single call with true and closing is left to it, so the cases with a callback
// stay open here.
TEST_F(MyDialogTest, TapRules) {
    struct Case {
        const char* name;
        bool picture;
        bool callback;
        engine::Vec2 at;
        bool staysOpen;
        int callbackCalls;
    };
    const Case cases[] = {
        {"inside the picture", true, false, {683.f, 384.f}, true, 0},
        {"outside, no callback", true, false, {40.f, 40.f}, false, 0},
        {"outside, with callback", true, true, {40.f, 40.f}, true, 1},
        {"no picture, at the centre", false, false, {683.f, 384.f}, false, 0},
        {"no picture, with callback", false, true, {683.f, 384.f}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyDialog* dialog = open(c.picture);
        // Keeps the dialog alive past a tap that takes it off the scene, since onScreen() reads it
        // afterwards.
        engine::RefGuard keep(dialog);
        int calls = 0;
        bool argument = false;
        if (c.callback) dialog->outsideTapCallback = [&](bool outside) { ++calls, argument = outside; };
        tap(c.at.x, c.at.y);
        EXPECT_EQ(onScreen(dialog), c.staysOpen);
        EXPECT_EQ(director()->isPaused(), c.staysOpen);
        EXPECT_EQ(calls, c.callbackCalls);
        if (c.callbackCalls) {
            EXPECT_TRUE(argument);
        }
        // Closes what the tap left open, so the next case starts with a running director and no
        // older pop-up.
        if (onScreen(dialog)) dialog->dismiss();
    }
}

TEST_F(MyDialogTest, TouchesStopAtThePopUp) {
    auto* below = engine::Layer::create();
    scene()->addChild(below, 0);
    int reached = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++reached, true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    MyDialog* dialog = open(true);
    // With a callback set, the tap outside the picture does not close the pop-up, so it stays
    // until dismiss() is called below.
    dialog->outsideTapCallback = [](bool) {};
    tap(683.f, 384.f);
    tap(40.f, 40.f);
    EXPECT_EQ(reached, 0);
    dialog->dismiss();
    // The same tap now gets through, which proves that the listener was able to receive touches
    // all along.
    tap(40.f, 40.f);
    EXPECT_EQ(reached, 1);
}

TEST_F(MyDialogTest, TheBackKeyReachesThePopUpBeforeItsOwner) {
    for (bool withCallback : {false, true}) {
        SCOPED_TRACE(withCallback ? "owner callback" : "no callback");
        // The owner registers before the pop-up opens, and the pop-up must still get the key
        // first.
        Owner owner;
        MyDialog* dialog = open(true);
        engine::RefGuard keep(dialog);
        int calls = 0;
        if (withCallback)
            dialog->outsideTapCallback = [&](bool outside) {
                ++calls;
                EXPECT_TRUE(outside);
                // A pop-up with a callback does not close itself, so the callback has to do it.
                dialog->dismiss();
            };
        support::pressBack();
        EXPECT_EQ(owner.backs, 0);
        EXPECT_EQ(calls, withCallback ? 1 : 0);
        EXPECT_FALSE(onScreen(dialog));
        EXPECT_FALSE(director()->isPaused());
        support::pressBack();
        EXPECT_EQ(owner.backs, 1);
    }
}

TEST_F(MyDialogTest, EveryKeyStopsAtThePopUpAndMinusFiveClosesIt) {
    Owner owner;
    MyDialog* dialog = open(true);
    engine::RefGuard keep(dialog);
    // An arrow key is swallowed without closing anything: the pop-up stays and the owner's count
    // stays 0.
    support::pressKey(static_cast<int>(engine::KeyCode::KEY_LEFT_ARROW));
    EXPECT_TRUE(onScreen(dialog));
    EXPECT_EQ(owner.keys, 0);
    support::pressKey(MyDialog::kDismissKey);
    EXPECT_FALSE(onScreen(dialog));
    EXPECT_FALSE(director()->isPaused());
    support::pressKey(static_cast<int>(engine::KeyCode::KEY_LEFT_ARROW));
    EXPECT_EQ(owner.keys, 1);
}

TEST_F(MyDialogTest, LeavingTheScreenWithoutADismissResumesTheDirector) {
    MyDialog* dialog = open(true);
    dialog->enableKeyboard();
    ASSERT_NE(dialog->focusHighlight, nullptr);
    // open() passes no items, so this position does not come from a menu item.
    EXPECT_EQ(dialog->focusHighlight->getPosition(), engine::Vec2(455.f, 312.f));
    // Goes round dismiss(), so the dialog itself has to end the pause as it leaves. Otherwise the
    // director would stay paused with no pop-up left to resume it.
    dialog->removeFromParent();
    EXPECT_FALSE(director()->isPaused());
}

} // namespace
