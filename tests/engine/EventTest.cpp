/*
 * Sends touches, keys and custom events through the view and the dispatcher and compares the order
 * in which listeners were called with an expected log. Input enters at the GLView calls, which
 * turn platform finger ids into touch slots, and reaches the listeners that the dispatcher picks
 * by priority and node state. Most tests use listeners that append to one shared log, which is
 * cleared when a test starts a second scenario. Frames advance only where a test asks for them, so
 * scene changes and the release of nodes happen at known points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"

using namespace engine;

class EventTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it resets the director and installs the view that is
        // fetched below. One frame is then stepped before the running scene is read.
        EngineTest::SetUp();
        director->runWithScene(Scene::create());
        frames(1);
        scene = director->getRunningScene();
        dispatcher = director->getEventDispatcher();
        view = director->getOpenGLView();
    }

    // A one-by-one listener that logs "<name>.<phase>" and claims when asked.
    EventListenerTouchOneByOne* touchLogger(const std::string& name, bool claim, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The return value is the claim: only a listener that returned true hears the later phases
        // of that touch. The name and flag are captured by value because they are parameters that
        // are gone by the time a touch arrives.
        l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
            log.push_back(name + ".began" + std::to_string(t->getID()));
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ".cancelled"); };
        return l;
    }
    // Gives a listener a node to hang on; a higher z puts the node further to the front, so its
    // listener is asked earlier.
    Node* child(int z) {
        Node* n = Node::create();
        scene->addChild(n, z);
        return n;
    }

    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    GLView* view = nullptr;
    std::vector<std::string> log;
};

using Strings = std::vector<std::string>;

TEST_F(EventTest, PriorityOrderFixedNegativeThenFrontMostNodeThenFixedPositive) {
    // Registration order is mixed on purpose, so that only sorting can give the expected log. No
    // listener claims or swallows, so one touch visits all six. The inner node has z -1 under a
    // parent at 3: it comes after that parent but still before the sibling at 1, because a subtree
    // is ordered as a unit.
    dispatcher->addEventListenerWithFixedPriority(touchLogger("fixed+1", false, false), 1);
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("back", false, false), child(1));
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("front", false, false), child(5));
    dispatcher->addEventListenerWithFixedPriority(touchLogger("fixed-1", false, false), -1);
    Node* parent = child(3);
    Node* inner = Node::create();
    parent->addChild(inner, -1);  // drawn before its parent
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("parent", false, false), parent);
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("under-parent", false, false), inner);
    view->touchBegan(0, 10, 10);
    EXPECT_EQ(log, (Strings{"fixed-1.began0", "front.began0", "parent.began0", "under-parent.began0", "back.began0",
                            "fixed+1.began0"}));
}

TEST_F(EventTest, ClaimRoutesLaterPhasesAndSwallowHidesTheTouchFromLowerListeners) {
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [this](const std::vector<Touch*>& t, Event*) { log.push_back("all.began" + std::to_string(t.size())); };
    all->onTouchesEnded = [this](const std::vector<Touch*>&, Event*) { log.push_back("all.ended"); };
    dispatcher->addEventListenerWithSceneGraphPriority(all, child(9));  // front-most, still after one-by-one
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("pot", true, false), child(16));
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("cloth", true, true), child(10));
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("bird", true, false), child(5));
    view->touchBegan(0, 10, 10);
    view->touchMoved(0, 20, 20);
    view->touchEnded(0, 20, 20);
    // The pot at 16 claims without swallowing, so the cloth at 10 is still asked. The cloth claims
    // and swallows, which hides the touch from the bird at 5 and from the all-at-once listener.
    // Moves and the end go to the two claimers, in the same order.
    EXPECT_EQ(log, (Strings{"pot.began0", "cloth.began0", "pot.moved", "cloth.moved", "pot.ended", "cloth.ended"}));

    log.clear();
    auto* declining = dispatcher;  // a swallowing listener that does not claim hides nothing
    (void)declining;
    dispatcher->removeAllEventListeners();
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("menu", false, true), child(20));
    dispatcher->addEventListenerWithSceneGraphPriority(all, child(1));
    view->touchBegan(0, 10, 10);
    view->touchEnded(0, 10, 10);
    // The menu returned false, so its swallow flag has no effect and it gets no end event. The 1
    // in "all.began1" is the number of touches in the batch, not a touch id.
    EXPECT_EQ(log, (Strings{"menu.began0", "all.began1", "all.ended"}));
}

TEST_F(EventTest, EqualFixedPrioritiesKeepRegistrationOrderAndStopPropagationEndsKeys) {
    for (const char* name : {"back", "keys", "late"}) {
        auto* k = EventListenerKeyboard::create();
        // The name is a pointer to a string literal, so keeping a copy of the pointer after the
        // loop is fine.
        k->onKeyReleased = [this, name](KeyCode code, Event* e) {
            log.push_back(std::string(name) + std::to_string(static_cast<int>(code)));
            if (std::string(name) == "back" && code == KeyCode::KEY_BACK) e->stopPropagation();
        };
        dispatcher->addEventListenerWithFixedPriority(k, 1);
    }
    view->handleKeyReleased(6);
    view->handleKeyReleased(164);
    view->handleKeyPressed(164);  // nobody listens for presses
    // Code 6 arrives as KEY_BACK, and the first listener stops it before the other two see it.
    // Code 164 is not stopped and reaches all three in the order they were added, since their
    // priorities are equal.
    EXPECT_EQ(log, (Strings{"back6", "back164", "keys164", "late164"}));
}

TEST_F(EventTest, ListenersOfPausedOrOffstageNodesAreSkippedAndDisabledOnesToo) {
    Node* paused = child(3);
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("paused", false, false), paused);
    paused->pause();
    Node* offstage = Node::create();
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("offstage", false, false), offstage);
    auto* disabled = touchLogger("disabled", false, false);
    dispatcher->addEventListenerWithFixedPriority(disabled, -2);
    disabled->setEnabled(false);
    view->touchBegan(0, 1, 1);
    // The finger is lifted although nobody heard it go down, so that the next touchBegan with the
    // same id counts as a new touch.
    view->touchEnded(0, 1, 1);
    EXPECT_TRUE(log.empty());
    paused->resume();
    scene->addChild(offstage);
    view->touchBegan(0, 1, 1);
    // The resumed listener and the one whose node is now in the scene each log once; the disabled
    // one stays silent.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventTest, APausedClaimerMissesMovesButHearsTheEnd) {
    Node* bird = child(11);
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("bird", true, false), bird);
    view->touchBegan(0, 1, 1);
    bird->pause();  // a pop-up opens mid-drag
    view->touchMoved(0, 2, 2);
    // The end is delivered even to a paused claimer, so it can finish what it started on the
    // press. It also drops the claim, which is why the move after resume() reaches nobody.
    view->touchEnded(0, 2, 2);
    bird->resume();
    view->touchMoved(0, 3, 3);  // a stale claim would take this
    EXPECT_EQ(log, (Strings{"bird.began0", "bird.ended"}));
}

TEST_F(EventTest, TouchIdsAreLowestFreeSlotsAndLocationsConvertFromPixels) {
    // A 1920x1080 frame: scale 1.40625, design x cropped by 0.33 on each side.
    view->setFrameSize(1920, 1080);
    view->setDesignResolutionSize(1366, 768, ResolutionPolicy::NO_BORDER);
    std::vector<Touch*> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) { seen.push_back(t); return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Holds because each finger moves at most once here: at the first move, the previous
        // position is still the starting one.
        EXPECT_EQ(t->getPreviousLocationInView(), t->getStartLocationInView());
    };
    dispatcher->addEventListenerWithFixedPriority(l, -1);
    view->touchBegan(77, 960, 0);
    view->touchBegan(12, 0, 540);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0]->getID(), 0);
    EXPECT_EQ(seen[1]->getID(), 1);
    // 960 / 1.40625 = 682.67, plus the 0.33 cropped on the left, gives 683. For the second finger,
    // x = 0 becomes 0.33, and y = 540 / 1.40625 = 384, which is also 768 - 384 once y is flipped
    // to point up.
    EXPECT_NEAR(seen[0]->getLocationInView().x, 683, 0.01);
    EXPECT_NEAR(seen[0]->getLocation().y, 768, 0.01);  // top edge in GL
    EXPECT_NEAR(seen[1]->getLocation().x, 0.333, 0.01);
    EXPECT_NEAR(seen[1]->getLocation().y, 384, 0.01);
    view->touchMoved(77, 970, 10);
    view->touchEnded(77, 970, 10);
    view->touchBegan(5, 100, 100);  // slot 0 is free again
    // Platform id 5 takes slot 0, which 77 gave back when it ended; slot 1 still belongs to finger
    // 12. Listeners therefore see small reusable ids, whatever the platform sends.
    EXPECT_EQ(seen.back()->getID(), 0);
}

TEST_F(EventTest, BackgroundCancelsEveryClaimedTouch) {
    struct App : Application {
        // A local class cannot capture the fixture, so it gets a pointer to the log, which must be
        // set before enterBackground() is called.
        std::vector<std::string>* log;
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override { log->push_back("background"); }
        void applicationWillEnterForeground() override {}
    } app;
    app.log = &log;
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("a", true, false), child(1));
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("b", true, false), child(2));
    view->touchBegan(0, 5, 5);
    log.clear();
    app.enterBackground();
    // Cancels come front-most first and before the application's own callback, so listeners have
    // let go of their touches by the time the background handler runs.
    EXPECT_EQ(log, (Strings{"b.cancelled", "a.cancelled", "background"}));
    EXPECT_EQ(view->getActiveTouchCount(), 0u);
    log.clear();
    view->touchEnded(0, 5, 5);  // the finger lifts later: nobody is told twice
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, NoTouchesDuringATransitionButWhilePaused) {
    // A fixed-priority listener belongs to no node, so it stays registered when the scene is
    // replaced below.
    dispatcher->addEventListenerWithFixedPriority(touchLogger("dialog", true, true), -1);
    director->pause();
    view->touchBegan(0, 5, 5);
    view->touchEnded(0, 5, 5);
    EXPECT_EQ(log, (Strings{"dialog.began0", "dialog.ended"}));
    director->resume();

    log.clear();
    view->touchBegan(0, 5, 5);
    director->replaceScene(TransitionFade::create(0.5f, Scene::create()));
    // The first frame of the transition cancels the touch that was claimed before it, which also
    // frees slot 0.
    frames(1);
    EXPECT_EQ(log, (Strings{"dialog.began0", "dialog.cancelled"}));
    view->touchBegan(1, 5, 5);
    // 40 frames at 1/60 s are about 0.67 s, enough to finish the 0.5 s fade, so touches are
    // delivered again.
    frames(40);
    view->touchBegan(2, 5, 5);
    // Not delivered, but the finger put down during the transition is still
    // down and keeps slot 0.
    EXPECT_EQ(log.back(), "dialog.began1");
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventTest, CustomEventsReachTheirNameOnly) {
    int hits = 0;
    void* got = nullptr;
    dispatcher->addCustomEventListener("event_renderer_recreated", [&](EventCustom* e) {
        ++hits;
        got = e->getUserData();
    });
    // Adds 100 rather than 1, so a call under the wrong name would show up in the count.
    dispatcher->addCustomEventListener("other", [&](EventCustom*) { hits += 100; });
    int payload = 3;
    dispatcher->dispatchCustomEvent("event_renderer_recreated", &payload);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(got, &payload);
    // Removal goes by name and drops the listener added above, so the second dispatch leaves the
    // count at 1.
    dispatcher->removeCustomEventListeners("event_renderer_recreated");
    dispatcher->dispatchCustomEvent("event_renderer_recreated");
    EXPECT_EQ(hits, 1);
}

TEST_F(EventTest, ListenerRemovedDuringDispatchIsNotCalledAndNodeDeathRemovesItsListeners) {
    auto* second = touchLogger("second", false, false);
    auto* first = EventListenerTouchOneByOne::create();
    first->onTouchBegan = [&](Touch*, Event*) {
        // Removes a listener that is due next in the same dispatch. The dispatcher must notice
        // this while walking its list and not call it.
        dispatcher->removeEventListener(second);
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(first, -2);
    dispatcher->addEventListenerWithFixedPriority(second, -1);
    Node* doomed = child(1);
    dispatcher->addEventListenerWithSceneGraphPriority(touchLogger("doomed", false, false), doomed);
    doomed->removeFromParent();
    frames(1);  // the pool lets the node go
    view->touchBegan(0, 1, 1);
    EXPECT_TRUE(log.empty());
    // Only the first listener is left: the second was removed during the touch, and the third went
    // when its node was destroyed.
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
}
