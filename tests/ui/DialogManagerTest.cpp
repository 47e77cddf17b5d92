/*
 * Opens and closes real dialogs on a running scene and checks the stack that the dialog manager
 * keeps, the single dimming layer that moves to the top dialog, and who receives keys and touches.
 * Opening gives a dialog a priority above the scene's delegates, so key events come to it first.
 * Closing detaches the dialog at once, while its memory is freed only when a later frame drops the
 * last reference. The manager is a singleton, so its stack has to follow scene changes.
 */
#include "ui/DialogManager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BackKeyController.h"
#include "core/KeyController.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/DialogStage.h"
#include "ui/Abstract_Dialog.h"

namespace {

using zl::Abstract_Dialog;
using zl::DialogManager;

// A bare dialog that reports its own destruction through an optional flag. The flag is written
// from the destructor, so it must outlive the dialog.
class Dialog : public Abstract_Dialog {
public:
    static Dialog* create(bool* destroyed = nullptr) {
        auto* d = engine::createAutoreleased<Dialog>();
        d->destroyed_ = destroyed;
        return d;
    }
    ~Dialog() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
};

// What a scene registers for the keys.
struct SceneKeys : zl::BackKeyDelegate, zl::KeyDelegate {
    bool backPressed() override {
        ++backs;
        // Runs inside the key dispatch, which lets a test open a dialog while the controller is
        // still handling the press.
        if (onBack) onBack();
        return true;
    }
    bool keyPressed(engine::KeyCode) override {
        ++keys;
        return true;
    }
    int backs = 0;
    int keys = 0;
    std::function<void()> onBack;
};

class DialogManagerTest : public support::DialogStageTest {
protected:
    static DialogManager* manager() { return DialogManager::getInstance(); }
    // Gives null when there is no dimming layer, so a comparison with a dialog fails cleanly
    // instead of crashing.
    static engine::Node* dimmingParent() {
        return manager()->getDimmingLayer() ? manager()->getDimmingLayer()->getParent() : nullptr;
    }
};

TEST_F(DialogManagerTest, DialogsStackWithTheDimmingInTheTopOne) {
    Dialog* a = Dialog::create();
    Dialog* b = Dialog::create();
    a->open();
    b->open();
    EXPECT_EQ(a->getParent(), scene());
    EXPECT_EQ(b->getLocalZOrder(), 12000);
    // Priorities count up from 10001 with the depth of the stack, so the dialog opened last is
    // asked first.
    EXPECT_EQ(a->dialogPriority(), 10001);
    EXPECT_EQ(b->dialogPriority(), 10002);
    // The remote-key base holds a priority of its own, which has to agree with dialogPriority();
    // otherwise the two kinds of key could go to different dialogs.
    EXPECT_EQ(b->zl::KeyDelegate::priority, 10002);
    ASSERT_EQ(dimmingParent(), b);
    EXPECT_EQ(manager()->getDimmingLayer()->getLocalZOrder(), -100);
    EXPECT_EQ(manager()->getDimmingLayer()->getOpacity(), 77);
    EXPECT_EQ(manager()->getDimmingLayer()->getContentSize(), director()->getWinSize());

    support::pressBack();
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(a->getParent(), scene());
    EXPECT_EQ(dimmingParent(), a);

    support::pressBack();
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(manager()->getDimmingLayer(), nullptr);
    EXPECT_TRUE(manager()->getStack().empty());
    frames();
}

TEST_F(DialogManagerTest, BackAndRemoteKeysReachTheDialogBeforeAnyScene) {
    // The values run up to 10000, just below the 10001 of the first dialog, so even the highest
    // scene priority here must lose.
    for (int scenePriority : {1, 9999, 10000}) {
        SCOPED_TRACE(scenePriority);
        SceneKeys sceneKeys;
        zl::BackKeyController::shared()->addDelegate(&sceneKeys, scenePriority);
        zl::KeyController::shared()->addDelegate(&sceneKeys, scenePriority);
        bool destroyed = false;
        Dialog::create(&destroyed)->open();
        support::pressKey(160);
        support::pressBack();
        EXPECT_EQ(sceneKeys.keys, 0);
        EXPECT_EQ(sceneKeys.backs, 0);
        EXPECT_TRUE(manager()->getStack().empty());
        // Closing only detaches the dialog; a frame has to pass before the last reference goes and
        // the destructor sets the flag.
        frames();
        EXPECT_TRUE(destroyed);  // closed from inside its own key handler
        support::pressBack();
        EXPECT_EQ(sceneKeys.backs, 1);
        // The controllers were given the address of a local object, so it must be taken out before
        // this pass of the loop ends.
        zl::BackKeyController::shared()->removeDelegate(&sceneKeys);
        zl::KeyController::shared()->removeDelegate(&sceneKeys);
    }
}

TEST_F(DialogManagerTest, ADialogOpenedByBackIsNotAskedForThatSameKey) {
    SceneKeys sceneKeys;
    zl::BackKeyController::shared()->addDelegate(&sceneKeys, 1);
    sceneKeys.onBack = [] { Dialog::create()->open(); };  // the exit question
    support::pressBack();
    EXPECT_EQ(sceneKeys.backs, 1);
    // The new dialog has a higher priority than the scene, but the press that opened it must not
    // go on to it, or the question would close as soon as it appeared.
    EXPECT_EQ(manager()->getStack().size(), 1u);
    support::pressBack();  // closes the question
    EXPECT_EQ(sceneKeys.backs, 1);
    EXPECT_TRUE(manager()->getStack().empty());
    zl::BackKeyController::shared()->removeDelegate(&sceneKeys);
}

TEST_F(DialogManagerTest, ASceneChangeForgetsTheOldStack) {
    Dialog::create()->open();
    Dialog::create()->open();
    director()->replaceScene(engine::Scene::create());
    // The new scene takes over only as frames run; a dialog opened before that would belong to the
    // old one.
    frames(2);
    Dialog* fresh = Dialog::create();
    fresh->open();
    EXPECT_EQ(fresh->getParent(), director()->getRunningScene());
    EXPECT_EQ(manager()->getStack().size(), 1u);
    // The two old dialogs no longer count: numbering restarts at 10001 instead of going on to
    // 10003.
    EXPECT_EQ(fresh->dialogPriority(), 10001);
    EXPECT_EQ(dimmingParent(), fresh);
}

TEST_F(DialogManagerTest, TouchesNeverReachTheSceneBeneath) {
    auto* beneath = engine::Layer::create();
    scene()->addChild(beneath);
    int touches = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++touches;
        return true;
    };
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, beneath);

    Dialog* dialog = Dialog::create();
    dialog->open();
    view()->touchBegan(0, 100, 100);
    view()->touchEnded(0, 100, 100);
    EXPECT_EQ(touches, 0);
    dialog->close();
    // The same touch now arrives, which shows that the listener works and that the open dialog was
    // what held the first one back.
    view()->touchBegan(0, 100, 100);
    view()->touchEnded(0, 100, 100);
    EXPECT_EQ(touches, 1);
}

TEST_F(DialogManagerTest, CloseRunsTheCallbackEveryTimeCloseAllRunsNone) {
    int closes = 0;
    Dialog* a = Dialog::create();
    // The dialog is closed, opened again and inspected to the end of the test, so the test holds a
    // reference of its own until the release() below.
    a->retain();
    a->setCloseCallback([&] { ++closes; });
    a->open();
    a->close();
    // The dialog has already left the stack, yet its callback runs again, which makes the count 2.
    a->close();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(manager()->getDimmingLayer(), nullptr);

    Dialog* b = Dialog::create();
    b->setCloseCallback([&] { ++closes; });
    a->open();
    b->open();
    // Both dialogs still have callbacks set, so an unchanged count shows that this path runs
    // neither.
    manager()->closeAllDialogs();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(manager()->getDimmingLayer(), nullptr);
    a->release();
}

TEST_F(DialogManagerTest, ClosingADialogNotOnTheStackStillDimsTheTop) {
    Dialog* a = Dialog::create();
    Dialog* stray = Dialog::create();
    a->open();
    // Added to the scene directly, so the manager never put it on its stack. Closing it must still
    // detach it and leave the dimming with the open dialog.
    scene()->addChild(stray);
    manager()->closeDialog(stray);
    EXPECT_EQ(stray->getParent(), nullptr);
    EXPECT_EQ(dimmingParent(), a);
}

TEST_F(DialogManagerTest, ADialogClosedByItsOwnCallbackIsNotUsedAfterItIsFreed) {
    bool destroyed = false;
    Dialog* dialog = Dialog::create(&destroyed);
    dialog->open();
    frames();  // only the scene holds it now
    // The callback uses the dialog through a raw pointer while it is being closed, so the object
    // must survive the whole of backPressed() even though the scene lets go of it.
    dialog->setCloseCallback([dialog] { dialog->setTag(7); });
    EXPECT_TRUE(dialog->backPressed());
    EXPECT_FALSE(destroyed);
    frames();
    EXPECT_TRUE(destroyed);
}

} // namespace
