/*
 * Drives actions through director frames of a chosen length and checks where nodes end up, when
 * callbacks fire and when actions leave the action manager. The fixture puts one plain node into a
 * running scene, and tests start actions on it or on nodes of their own. Because the step is
 * fixed, each expected value can be worked out from the elapsed time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/ActionEase.h"
#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/InstantActions.h"
#include "engine/PointArray.h"
#include "engine/Progressable.h"
#include "engine/Scene.h"

using namespace engine;

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director->runWithScene(Scene::create());
        // The scene becomes the running one only when a frame is processed. Without this step
        // getRunningScene() would have nothing to add the node to.
        frames(1);
        node = Node::create();
        director->getRunningScene()->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(ActionTest, SequenceEndingInACallFiresAfterTheLastStepOnTime) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(MoveTo::create(0.5f, {50, 0}), DelayTime::create(0.25f),
                                     CallFunc::create([&] { log.push_back("call at x=" + std::to_string(int(node->getPositionX()))); }),
                                     nullptr));
    // Two steps of 0.25 s finish the 0.5 s move, while the call still waits behind the 0.25 s
    // delay. The third step ends the delay and fires the call in that same frame.
    frames(2, 0.25f);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.f);
    frames(1, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"call at x=50"}));
    // Extra frames show that the call does not repeat and that the finished sequence has left the
    // manager.
    frames(3, 0.25f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, InstantUpdateRunsExactlyOncePerRunAndAFinishedActionRunsAgain) {
    struct Counting : ActionInstant {
        int* n;
        void update(float) override { ++*n; }
    };
    int calls = 0;
    auto* once = new Counting();
    once->n = &calls;
    auto* seq = Sequence::create(DelayTime::create(0.1f), once);
    once->release();
    // The extra reference keeps the sequence alive after its first run ends, so that isDone() can
    // be read and the same object started a second time.
    seq->retain();
    node->runAction(seq);
    frames(10, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seq->isDone());
    node->runAction(seq);  // the same retained instance again
    frames(10, 0.1f);
    EXPECT_EQ(calls, 2);
    seq->release();
}

TEST_F(ActionTest, RepeatSpawnAndEasesReachTheirEndValues) {
    // The parts last 1 s, 0.5 s and 3 * 0.25 = 0.75 s, and the 2 s of frames outlast them all.
    // Easing may overshoot on the way but must land exactly on the end value. The repeat turns 3 *
    // 10 = 30 degrees.
    node->runAction(Spawn::create(EaseBackInOut::create(MoveBy::create(1.f, {100, 0})),
                                  EaseElasticOut::create(ScaleTo::create(0.5f, 2.f), 0.6f),
                                  Repeat::create(Sequence::create(RotateBy::create(0.25f, 10), nullptr), 3)));
    frames(40, 0.05f);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3);
    EXPECT_NEAR(node->getScale(), 2.f, 1e-4);
    EXPECT_NEAR(node->getRotation(), 30.f, 1e-3);

    struct Case {
        ActionEase* (*make)(ActionInterval*);
        float atHalf;
    };
    // The node moves from x = 0 to 1 in one second, so its x after 0.5 s is the eased progress
    // itself. Ease-in gives 0.5^2 = 0.25, ease-out 0.5^(1/2) = 0.70711 and sine-out sin(45
    // degrees) = 0.70711. The in-out curve is symmetric and crosses 0.5 at half time.
    const Case cases[] = {
        {[](ActionInterval* a) -> ActionEase* { return EaseIn::create(a, 2.f); }, 0.25f},
        {[](ActionInterval* a) -> ActionEase* { return EaseOut::create(a, 2.f); }, 0.70711f},
        {[](ActionInterval* a) -> ActionEase* { return EaseSineOut::create(a); }, 0.70711f},
        {[](ActionInterval* a) -> ActionEase* { return EaseBackInOut::create(a); }, 0.5f},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        director->getRunningScene()->addChild(n);
        n->runAction(c.make(MoveTo::create(1.f, {1, 0})));
        frames(1, 0.5f);
        EXPECT_NEAR(n->getPositionX(), c.atHalf, 1e-4);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, RepeatForeverCarriesOvershootAndStopsWhenTheNodeIsCleanedUp) {
    auto* spin = RepeatForever::create(RotateBy::create(2.f, 360.f));
    node->runAction(spin);
    frames(5, 0.5f);  // 2.5 s
    // One turn takes 2 s. The 0.5 s left over must go into the next turn as a quarter of 360, or
    // the rotation would fall short of 450.
    EXPECT_NEAR(node->getRotation(), 360.f + 90.f, 1e-3);
    EXPECT_FALSE(spin->isDone());
    node->removeFromParent();
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, EarlyRemovalCallsStopAndTagsFindActions) {
    // Shifts the node along x by up to 10 units and puts it back in stop(). The origin is read
    // when the action starts, as the target is known only then. Since stop() is the one place that
    // restores the position, x returning to 0 shows that early removal called it.
    struct Shake : ActionInterval {
        Vec2 origin;
        int* stops;
        void startWithTarget(Node* t) override { ActionInterval::startWithTarget(t); origin = t->getPosition(); }
        void update(float t) override { getTarget()->setPosition(origin + Vec2{t * 10, 0}); }
        void stop() override { getTarget()->setPosition(origin); ++*stops; ActionInterval::stop(); }
    };
    int stops = 0;
    auto* shake = new Shake();
    shake->initWithDuration(1.f);
    shake->stops = &stops;
    shake->setTag(1236);
    node->runAction(shake);
    shake->release();
    frames(2, 0.25f);
    EXPECT_EQ(node->getActionByTag(1236), shake);
    EXPECT_NE(node->getPositionX(), 0.f);
    node->stopActionByTag(1236);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(node->getActionByTag(1236), nullptr);
}

TEST_F(ActionTest, ActionsOnANodeThatIsNotRunningWaitForItToEnter) {
    Node* offstage = Node::create();
    offstage->runAction(MoveBy::create(1.f, {10, 0}));
    // These 0.3 s must not count, because the node has no running parent yet. Only the three
    // frames after addChild move it, by 10 * 0.3 = 3.
    frames(3, 0.1f);
    EXPECT_EQ(offstage->getPositionX(), 0.f);
    director->getRunningScene()->addChild(offstage);
    frames(3, 0.1f);
    EXPECT_NEAR(offstage->getPositionX(), 3.f, 1e-4);
}

TEST_F(ActionTest, ConcurrentMovesStack) {
    // Each move has to add its own change to the current position. If either wrote start plus
    // offset as an absolute value, it would wipe out the other one's progress.
    node->runAction(MoveBy::create(1.f, {100, 0}));
    node->runAction(MoveBy::create(1.f, {0, 50}));
    frames(20, 0.1f);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50.f, 1e-3);
}

TEST_F(ActionTest, PathsEndWhereTheySay) {
    auto* points = PointArray::create(3);
    points->addControlPoint({0, 0});
    points->addControlPoint({100, 200});
    points->addControlPoint({300, 0});
    node->runAction(CatmullRomTo::create(2.f, points));
    frames(1, 1.f);
    EXPECT_NEAR(node->getPositionX(), 100.f, 1e-3);  // passes through the middle point at half time
    EXPECT_NEAR(node->getPositionY(), 200.f, 1e-3);
    // One second of the path is left, so the second of these frames checks that the node stays at
    // the end point and does not run past it.
    frames(2, 1.f);
    EXPECT_NEAR(node->getPositionX(), 300.f, 1e-3);

    Node* b = Node::create();
    b->setPosition(10, 10);
    director->getRunningScene()->addChild(b);
    // The first entry is the end point and the other two only bend the curve, which is why the
    // node is expected at 500, 400 and not at the last entry.
    b->runAction(BezierTo::create(3.f, {{500, 400}, {10, 110}, {1366, 768}}));
    frames(4, 1.f);
    EXPECT_NEAR(b->getPositionX(), 500.f, 1e-3);
    EXPECT_NEAR(b->getPositionY(), 400.f, 1e-3);
}

TEST_F(ActionTest, TintFadeProgressPlaceAndShow) {
    // Being both a node and a Progressable lets one object take the tint, fade and progress
    // actions together.
    struct Bar : Node, Progressable {
        float p = 0;
        void setPercentage(float v) override { p = v; }
        float getPercentage() const override { return p; }
    };
    auto* bar = new Bar();
    director->getRunningScene()->addChild(bar);
    bar->release();
    bar->setOpacity(0);
    bar->setVisible(false);
    bar->runAction(Spawn::create(TintTo::create(1.f, 255, 0, 128), FadeIn::create(1.f),
                                 ProgressFromTo::create(1.f, 20.f, 100.f),
                                 Sequence::create(Place::create({7, 8}), Show::create(), nullptr)));
    // At half time the progress is 20 + 0.5 * (100 - 20) = 60, and the opacity is 255 * 0.5 =
    // 127.5, rounded up to 128. The instant place and show steps have already been applied.
    frames(1, 0.5f);
    EXPECT_NEAR(bar->getPercentage(), 60.f, 1e-3);
    EXPECT_EQ(bar->getOpacity(), 128);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getPosition(), (Vec2{7, 8}));
    frames(1, 0.5f);
    EXPECT_EQ(bar->getColor(), (Color3B{255, 0, 128}));
    bar->runAction(FadeOut::create(0.3f));
    frames(1, 0.3f);
    EXPECT_EQ(bar->getOpacity(), 0);
}

TEST_F(ActionTest, CallbackThatStopsItsOwnSequenceEndsIt) {
    int after = 0;
    // The first callback removes the sequence while that sequence is still being stepped. The
    // manager must survive this and must not go on to the second call.
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; }), nullptr));
    frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ClonesRunIndependentlyWhileUncopyablePartsAreShared) {
    auto* path = PointArray::create(2);
    path->addControlPoint({0, 0});
    path->addControlPoint({100, 50});
    int arrived = 0;
    // Both clones carry a callback that refers to the same counter, so a total of 2 means each
    // clone fired once.
    auto* flight = Sequence::create(CatmullRomTo::create(1.f, path), CallFunc::create([&] { ++arrived; }));
    flight->retain();
    Node* other = Node::create();
    director->getRunningScene()->addChild(other);
    node->runAction(flight->clone());
    other->runAction(flight->clone());
    frames(11, 0.1f);
    EXPECT_EQ(arrived, 2);
    EXPECT_NEAR(other->getPositionX(), 100.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50.f, 1e-3);
    EXPECT_FALSE(flight->isDone());  // the original never ran
    flight->release();

    // This type does not override clone(), so cloning it yields null. A Repeat around it must
    // still clone into a separate object that keeps the full duration, 2 * 1 s = 2 s.
    struct Custom : ActionInterval {};
    auto* custom = new Custom();
    custom->initWithDuration(1.f);
    auto* wrapped = Repeat::create(custom, 2);
    custom->release();
    EXPECT_EQ(custom->clone(), nullptr);
    auto* copy = wrapped->clone();
    EXPECT_NE(copy, wrapped);
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.f);
}
