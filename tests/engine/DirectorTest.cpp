/*
 * Steps the director through frames and checks when things happen: scene changes at frame
 * boundaries, life-cycle hooks in a fixed order, ticks that stop and restart around the two kinds
 * of pause, and queued calls from other threads. Journal layers write their hooks into a shared
 * log, which the tests compare as a whole so that order counts as much as content. Further tests
 * cover the clock, coordinate conversion, view creation and application start.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/ActionManager.h"
#include "engine/Application.h"
#include "engine/Actions.h"
#include "engine/InstantActions.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TransitionScene.h"

using namespace engine;

namespace {

// Records every life-cycle hook as "<name>.<hook>".
class Journal : public Layer {
public:
    // Returns an autoreleased layer, so the caller has to add it to a parent to keep it. The log
    // is only borrowed and must outlive the layer's last hook.
    static Journal* create(std::string name, std::vector<std::string>* log) {
        auto* j = new Journal();
        j->init();
        j->name = std::move(name);
        j->log = log;
        j->autorelease();
        return j;
    }
    // Each hook logs before it calls the base, so the entry comes ahead of anything that the base
    // call sets off.
    void onEnter() override { log->push_back(name + ".enter"); Layer::onEnter(); }
    void onEnterTransitionDidFinish() override { log->push_back(name + ".didFinish"); Layer::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { log->push_back(name + ".didStart"); Layer::onExitTransitionDidStart(); }
    void onExit() override { log->push_back(name + ".exit"); Layer::onExit(); }
    void update(float) override { ++updates; }

    std::string name;
    std::vector<std::string>* log = nullptr;
    int updates = 0;
};

Scene* sceneWith(Node* child) {
    Scene* s = Scene::create();
    s->addChild(child);
    return s;
}

} // namespace

class DirectorTest : public EngineTest {
protected:
    std::vector<std::string> log;  // outlives TearDown's scene exit
};

TEST_F(DirectorTest, ReplaceWithoutTransitionRunsBothPairsBackToBackAtTheFrameBoundary) {
    director->runWithScene(sceneWith(Journal::create("a", &log)));
    EXPECT_EQ(director->getRunningScene(), nullptr);  // not before the frame
    frames(1);
    director->replaceScene(sceneWith(Journal::create("b", &log)));
    // The two entries are the enter and didFinish of "a". Asking for a replacement logs nothing,
    // as the change waits for the next frame.
    EXPECT_EQ(log.size(), 2u);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.didFinish", "a.didStart", "a.exit", "b.enter",
                                             "b.didFinish"}));
}

TEST_F(DirectorTest, TransitionEntersTheNewSceneBeforeTheOldOneExits) {
    director->runWithScene(sceneWith(Journal::create("a", &log)));
    frames(1);
    log.clear();
    Scene* incoming = sceneWith(Journal::create("b", &log));
    director->replaceScene(TransitionSlideInL::create(0.5f, incoming));
    // The first frame starts the slide with both scenes live: "a" is told that it is leaving and
    // "b" has entered. The exit of "a" and the didFinish of "b" are held back until the slide is
    // over.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.didStart", "b.enter"}));
    frames(40);  // 0.5 s of slide plus the hand-over frame
    EXPECT_EQ(log, (std::vector<std::string>{"a.didStart", "b.enter", "a.exit", "b.didFinish"}));
    EXPECT_EQ(director->getRunningScene(), incoming);
    EXPECT_EQ(incoming->getPosition(), Vec2::ZERO);
}

TEST_F(DirectorTest, EveryTransitionKindHandsOver) {
    using Make = Scene* (*)(Scene*);
    const Make makers[] = {
        [](Scene* s) -> Scene* { return TransitionSlideInL::create(0.5f, s); },
        [](Scene* s) -> Scene* { return TransitionSlideInR::create(0.5f, s); },
        [](Scene* s) -> Scene* { return TransitionSlideInT::create(0.7f, s); },
        [](Scene* s) -> Scene* { return TransitionSlideInB::create(0.7f, s); },
        [](Scene* s) -> Scene* { return TransitionFade::create(0.5f, s); },
    };
    director->runWithScene(Scene::create());
    frames(1);
    for (Make make : makers) {
        Scene* next = Scene::create();
        director->replaceScene(make(next));
        // One second of frames covers the longest transition, 0.7 s, and the hand-over. Visibility
        // is checked too, since a transition may hide its incoming scene on the way.
        frames(60);
        EXPECT_EQ(director->getRunningScene(), next);
        EXPECT_TRUE(next->isVisible());
    }
}

TEST_F(DirectorTest, MainSchedulerPauseFreezesOldNodesAndRunsNewOnes) {
    Journal* old = Journal::create("old", &log);
    director->runWithScene(sceneWith(old));
    old->scheduleUpdate();
    old->runAction(MoveBy::create(1.f, {100, 0}));
    frames(1);
    const int before = old->updates;
    const Vec2 oldPos = old->getPosition();

    // This sets the current scheduler and action manager aside as a pair and puts a fresh pair in
    // their place. Nodes created from now on use the fresh pair. Existing nodes keep the old one,
    // so even an action started on them later stands still.
    director->pauseMainScheduler();
    director->pauseMainScheduler();  // no nesting: the original pair stays set aside
    Journal* fresh = Journal::create("new", &log);
    director->getRunningScene()->addChild(fresh);
    fresh->scheduleUpdate();
    fresh->runAction(MoveBy::create(1.f, {0, 100}));
    old->runAction(RotateBy::create(1.f, 90));  // old node, new action: still frozen
    frames(10);
    EXPECT_EQ(old->updates, before);
    EXPECT_EQ(old->getPosition(), oldPos);
    EXPECT_EQ(old->getRotation(), 0.f);
    EXPECT_EQ(fresh->updates, 10);
    EXPECT_GT(fresh->getPositionY(), 0.f);

    director->resumeMainScheduler();
    director->resumeMainScheduler();  // nothing set aside: no-op
    const float freshY = fresh->getPositionY();
    // After the resume the old pair ticks again from where it stopped, giving 5 more updates. The
    // fresh node was bound to the pair that has been dropped, so its count stays at 10.
    frames(5);
    EXPECT_EQ(old->updates, before + 5);
    EXPECT_GT(old->getPositionX(), oldPos.x);
    EXPECT_EQ(fresh->getPositionY(), freshY);  // the fresh pair is no longer ticked
    EXPECT_EQ(fresh->updates, 10);
}

TEST_F(DirectorTest, ResumeFromInsideTheFreshPairsOwnActionIsSafe) {
    director->runWithScene(Scene::create());
    frames(1);
    director->pauseMainScheduler();
    // The gate: its completion resumes the scheduler, then closes itself.
    Node* gate = Node::create();
    director->getRunningScene()->addChild(gate);
    bool after = false;
    // The first call runs inside a tick of the fresh pair and drops that same pair, which must
    // stay alive until the tick returns. It then removes the gate, whose sequence is still being
    // stepped.
    gate->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         director->resumeMainScheduler();
                                         gate->removeFromParent();
                                     }),
                                     CallFunc::create([&] { after = true; })));
    frames(10);
    EXPECT_FALSE(director->isMainSchedulerPaused());
    EXPECT_FALSE(after);  // removal stopped the rest of the sequence
}

TEST_F(DirectorTest, DirectorPauseStopsTicksButNotQueueOrDrawing) {
    director->runWithScene(Scene::create());
    frames(1);
    Node* n = Node::create();
    director->getRunningScene()->addChild(n);
    n->runAction(MoveBy::create(1.f, {60, 0}));
    int drawn = 0;
    // The renderer is handed a plain pointer to this command in every frame, so it is declared
    // here to outlive all the frames drawn below.
    CustomCommand command;
    command.func = [&] { ++drawn; };
    struct Drawer : Node {
        CustomCommand* c;
        void draw(Renderer* r, const Mat4&, uint32_t) override { r->addCommand(c); }
    };
    auto* drawer = new Drawer();
    drawer->c = &command;
    director->getRunningScene()->addChild(drawer);
    drawer->release();

    director->pause();
    int queued = 0;
    director->runOnMainThread([&] { ++queued; });
    // While paused, the director ticks no actions but still empties the queue once and draws in
    // each of the three frames.
    frames(3);
    EXPECT_EQ(n->getPositionX(), 0.f);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(drawn, 3);

    // Background while the main scheduler is set aside: both stand still,
    // and the set-aside pair stays aside after the foreground.
    director->pauseMainScheduler();
    director->resume();
    frames(3);
    EXPECT_EQ(n->getPositionX(), 0.f);
    director->resumeMainScheduler();
    // The move covers 60 units in 1 s, or 1 unit per frame of 1/60 s. A result of 3 shows that
    // none of the earlier paused frames was counted.
    frames(3);
    EXPECT_NEAR(n->getPositionX(), 3.f, 1e-3);
}

TEST_F(DirectorTest, RunOnMainThreadAcceptsCallsFromOtherThreads) {
    int count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Only the queue is used from several threads at once. The increments run later in the
            // frame on the main thread, after the joins, so a plain int is enough for the 4 * 50 =
            // 200 calls.
            for (int i = 0; i < 50; ++i) director->runOnMainThread([&] { ++count; });
        });
    for (auto& th : threads) th.join();
    frames(1);
    EXPECT_EQ(count, 200);
}

TEST_F(DirectorTest, ManualClockFollowsFrameTime) {
    const int64_t start = Clock::nowMicroseconds();
    frames(60, 1.f / 60.f);
    // A frame of 1/60 s is 16666.67 microseconds. Dropping the fraction in 60 frames loses about
    // 40 microseconds, which the tolerance of 100 allows for.
    EXPECT_NEAR(static_cast<double>(Clock::nowMicroseconds() - start), 1e6, 100);
    EXPECT_EQ(Clock::now().seconds, Clock::nowMicroseconds() / 1000000);
}

TEST_F(DirectorTest, EndExitsTheSceneAtTheNextFrame) {
    director->runWithScene(sceneWith(Journal::create("a", &log)));
    frames(1);
    // This only requests the end. The next frame exits the scene, so its hooks still run before
    // the director counts as ended.
    director->end();
    EXPECT_FALSE(director->hasEnded());
    frames(1);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(log.back(), "a.exit");
    EXPECT_TRUE(director->getOpenGLView()->isEnded());
}

TEST_F(DirectorTest, ViewPointsConvertToGLWithYUp) {
    // The y axis is flipped over the window height: 768 - 68 = 700. Converting back applies the
    // same flip.
    const Vec2 gl = director->convertToGL({100, 68});
    EXPECT_EQ(gl, (Vec2{100, 700}));
    EXPECT_EQ(director->convertToUI(gl), (Vec2{100, 68}));
    EXPECT_EQ(director->getWinSize(), (Size{1366, 768}));
}

TEST_F(DirectorTest, SubclassedTransitionControlsItsOwnTiming) {
    // A delayed cut that takes over the enter hooks itself.
    struct Cut : TransitionScene {
        // Calls Node::onEnter and not the transition's own version, so nothing enters the incoming
        // scene early. In return this override must notify the outgoing scene, enter the incoming
        // one and call finish() itself. finish() has to come last, because "b" must have entered
        // before the hand-over exits "a".
        void onEnter() override {
            Node::onEnter();
            setTag(333);
            outScene_->onExitTransitionDidStart();
            inScene_->setVisible(false);
            runAction(Sequence::create(DelayTime::create(duration_), CallFunc::create([this] {
                                           inScene_->setVisible(true);
                                           inScene_->onEnter();
                                       }),
                                       CallFunc::create([this] { finish(); })));
        }
    };
    director->runWithScene(sceneWith(Journal::create("a", &log)));
    frames(1);
    log.clear();
    auto* cut = new Cut();
    Scene* next = sceneWith(Journal::create("b", &log));
    ASSERT_TRUE(cut->initWithDuration(0.3f, next));
    director->replaceScene(cut);
    cut->release();
    // Three frames leave the delay unfinished. The fourth completes it, which shows and enters
    // "b", and the switch of the running scene waits for the fifth.
    frames(3, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.didStart"}));  // b neither enters nor draws yet
    EXPECT_FALSE(next->isVisible());
    frames(1, 0.1f);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(director->getRunningScene()->getTag(), 333);
    frames(1, 0.1f);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"a.didStart", "b.enter", "a.exit", "b.didFinish"}));
}

TEST_F(DirectorTest, ReplacingAnUnfinishedTransitionExitsItsIncomingScene) {
    director->runWithScene(sceneWith(Journal::create("a", &log)));
    frames(1);
    director->replaceScene(TransitionSlideInR::create(1.f, sceneWith(Journal::create("b", &log))));
    frames(2);
    log.clear();
    // Both scenes of the unfinished slide are still live, so both must exit before "c" enters. "b"
    // gets didStart and exit although it never reached didFinish.
    director->replaceScene(sceneWith(Journal::create("c", &log)));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "b.didStart", "b.exit", "c.enter", "c.didFinish"}));
}

TEST_F(DirectorTest, GLViewFactoryAndContextAttributes) {
    // The factory is static, so it is emptied again right after use and later tests get the
    // default view.
    GLView::setFactory([](const std::string& title) {
        GLView* v = GLView::createHeadless(title, {2048, 1536});
        return v;
    });
    GLView* made = GLView::create("My Game");
    GLView::setFactory({});
    EXPECT_EQ(made->getViewName(), "My Game");
    EXPECT_EQ(made->getFrameSize(), (Size{2048, 1536}));
    EXPECT_FALSE(made->isOpenGLReady());

    struct App : Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
        void initGLContextAttrs() override { GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }
    } app;
    // These values differ from the ones the application sets, so reading 24 and 8 afterwards
    // proves that run() called initGLContextAttrs.
    GLView::setGLContextAttrs({5, 6, 5, 0, 16, 0});
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 24);
    EXPECT_EQ(GLView::getGLContextAttrs().alphaBits, 8);
    EXPECT_EQ(Application::getInstance(), &app);
    app.setAnimationInterval(1.f / 30.f);
    EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 30.0, 1e-6);
}

TEST_F(DirectorTest, ClockDrivenFramesMeasureWallTimeAndRestartAtZeroAfterResume) {
    director->runWithScene(Scene::create());
    // The first loop runs before the probe exists and gives the clock a starting point to measure
    // the next frame from.
    director->mainLoop();
    std::vector<float> seen;
    struct Probe : Node {
        std::vector<float>* seen;
        void update(float dt) override { seen->push_back(dt); }
    };
    auto* probe = new Probe();
    probe->seen = &seen;
    director->getRunningScene()->addChild(probe);
    probe->scheduleUpdate();
    probe->release();
    Clock::advance(0.25);
    director->mainLoop();
    director->pause();
    Clock::advance(10.0);  // the app sat in the background
    director->mainLoop();
    director->resume();
    // The first loop after the resume must report 0, not the 10 s spent paused, or animations
    // would jump. The probe sees three values in all, so the loop run during the pause did not
    // tick it.
    director->mainLoop();
    Clock::advance(0.5);
    director->mainLoop();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-6);
    EXPECT_EQ(seen[1], 0.f);
    EXPECT_NEAR(seen[2], 0.5f, 1e-6);
}
