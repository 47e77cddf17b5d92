/*
 * Sends touches through the view to touchable nodes and sprites and checks which callbacks run; it
 * also runs callback actions. Touchable nodes share one static lock: the node that accepts a press
 * is stored there, and others refuse presses until the touch ends, is cancelled or a touchable
 * node enters the stage. A touch has to begin inside the target's rectangle but may end elsewhere.
 * Callbacks append to a shared log, so comparing it checks their order as well as their number.
 */
#include "ui/CallFunc.h"
#include "ui/ClickableSprite.h"
#include "ui/TouchableNode.h"
#include "ui/TouchableSpriteWithCallbacks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/GLView.h"
#include "engine/PNGCodec.h"
#include "engine/Scene.h"
#include "support/EngineStage.h"
#include "support/GLContext.h"
#include "support/TempDir.h"

namespace {

class TouchNodeTest : public support::StageTest {
protected:
    void SetUp() override {
        support::StageTest::SetUp();
        // The lock is static and some tests end with a finger still down, so without this it could
        // point to an earlier test's node and refuse the first press.
        zl::TouchableNode::touchDisabled = nullptr;
    }
    // GL (design) coordinates; the headless frame is the design size.
    void press(float x, float y, intptr_t id = 0) { view()->touchBegan(id, x, 768 - y); }
    // The view counts y from the top, so y = 100 is passed on as 668. The id tells fingers apart.
    void release(float x, float y, intptr_t id = 0) { view()->touchEnded(id, x, 768 - y); }
    void cancel(float x, float y, intptr_t id = 0) { view()->touchCancelled(id, x, 768 - y); }

    // The callbacks keep their own copy of the name, as they run after this call has returned. The
    // node is centred on its position: at (200, 100) it covers 150..250 x 80..120.
    zl::TouchableNode* area(const std::string& name, float x, float y) {
        zl::TouchableNode* node = zl::TouchableNode::create([this, name](engine::Ref*) { log.push_back(name + " began"); },
                                                            [this, name](engine::Ref*) { log.push_back(name + " ended"); });
        node->setContentSize({100, 40});
        node->setPosition(x, y);
        scene()->addChild(node);
        return node;
    }

    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(TouchNodeTest, CallFuncAtTheEndOfASequenceRunsOnceAfterTheRest) {
    int calls = 0;
    engine::Node* node = engine::Node::create();
    scene()->addChild(node);
    // The move takes 0.5 s. After 0.3 s the callback is still due; by 0.8 s it has run, with the
    // move at its end point; at 1.3 s the count is unchanged.
    node->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, {100, 0}),
                                             zl::CallFunc::create([&] {
                                                 ++calls;
                                                 EXPECT_FLOAT_EQ(node->getPositionX(), 100.f);
                                             })));
    run(0.3f);
    EXPECT_EQ(calls, 0);
    run(0.5f);
    EXPECT_EQ(calls, 1);
    run(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TouchNodeTest, AnEmptyCallFuncThrowsWhenRun) {
    // An empty function is accepted here, and the throw comes only when the action runs. Calling
    // update directly needs neither a node nor a scheduler.
    zl::CallFunc* action = zl::CallFunc::create(nullptr);
    EXPECT_THROW(action->update(1.f), std::bad_function_call);
}

TEST_F(TouchNodeTest, OnlyOneTouchableNodeHoldsAPress) {
    area("a", 200, 100);
    area("b", 500, 100);
    press(200, 100, 0);
    press(500, 100, 1);  // refused while "a" holds its press
    // The refused finger logs no end when it lifts, since its press was not claimed.
    release(500, 100, 1);
    EXPECT_EQ(log, (Log{"a began"}));
    release(260, 300, 0);  // ends wherever the finger is
    press(500, 100, 0);
    release(500, 100, 0);
    EXPECT_EQ(log, (Log{"a began", "a ended", "b began", "b ended"}));
}

TEST_F(TouchNodeTest, CancelFreesTheLockWithoutTheEndCallback) {
    area("a", 200, 100);
    area("b", 500, 100);
    press(200, 100);
    cancel(200, 100);
    EXPECT_EQ(zl::TouchableNode::touchDisabled, nullptr);
    press(500, 100);
    EXPECT_EQ(log, (Log{"a began", "b began"}));
}

TEST_F(TouchNodeTest, ANodeEnteringTheStageFreesTheLock) {
    zl::TouchableNode* a = area("a", 200, 100);
    press(200, 100);
    EXPECT_EQ(zl::TouchableNode::touchDisabled, a);
    // Adding this node to the running scene makes it enter the stage, which clears the lock
    // although the finger on "a" is still down.
    area("c", 800, 100);
    EXPECT_EQ(zl::TouchableNode::touchDisabled, nullptr);
}

TEST_F(TouchNodeTest, TouchableNodeRectangleIsScaledTheSpriteOneIsNot) {
    zl::TouchableNode* node = area("a", 200, 100);
    node->setScale(2);
    // Scale 2 makes the box 200 x 80 around (200, 100), hence the corner at (100, 60).
    EXPECT_EQ(node->rect(), engine::Rect(100, 60, 200, 80));
    press(101, 61);
    // Without this release the lock would refuse the next press, and the miss would not prove that
    // the point lies outside.
    release(101, 61);
    press(99, 100);  // just outside
    EXPECT_EQ(log, (Log{"a began", "a ended"}));

    zl::TouchableSpriteWithCallbacks* sprite = zl::TouchableSpriteWithCallbacks::create();
    sprite->setContentSize({100, 40});
    sprite->setPosition(200, 100);
    sprite->setScale(2);
    // Same size, position and scale, but the box stays 100 x 40 and so starts at (150, 80).
    EXPECT_EQ(sprite->rect(), engine::Rect(150, 80, 100, 40));
}

TEST_F(TouchNodeTest, SpriteReportsATouchThatBeginsInsideWhereverItEnds) {
    ASSERT_NE(support::glContext(), nullptr);  // textures need a current context
    support::TempDir dir;
    // Four bytes per pixel. The sprite takes its size from the image, so 20 x 10 sets the touch
    // box used below.
    std::vector<uint8_t> pixels(20 * 10 * 4, 255);
    const std::string file = dir.path().string() + "/box.png";
    ASSERT_TRUE(engine::png::writeFile(file, pixels.data(), 20, 10, 4));
    int cancels = 0;
    zl::TouchableSpriteWithCallbacks* sprite = zl::TouchableSpriteWithCallbacks::create(
        file, [&](engine::Ref* s) { log.push_back(s ? "began" : "?"); }, [&](engine::Ref*) { log.push_back("ended"); });
    ASSERT_NE(sprite, nullptr);
    sprite->setCancelCallback([&](engine::Ref*) { ++cancels; });
    sprite->setPosition(300, 300);  // covers 290..310 x 295..305
    scene()->addChild(sprite);

    // Begins 10 left of the box and ends inside it; the beginning decides, so nothing is logged.
    press(280, 300);
    release(300, 300);
    EXPECT_TRUE(log.empty());
    press(305, 302);
    release(500, 500);
    EXPECT_EQ(log, (Log{"began", "ended"}));
    press(300, 300);
    cancel(300, 300);
    // The third entry is the "began" of the cancelled touch.
    EXPECT_EQ(log.size(), 3u);  // no end for a cancelled touch
    EXPECT_EQ(cancels, 1);

    // An image that cannot be loaded gives null, so callers have to check the result.
    EXPECT_EQ(zl::TouchableSpriteWithCallbacks::create(dir.path().string() + "/missing.png", nullptr, nullptr),
              nullptr);
}

TEST_F(TouchNodeTest, ClickableSpriteClicksOnTouchesThatBeginOnIt) {
    int clicks = 0;
    engine::Node* child = engine::Node::create();
    child->setContentSize({100, 50});
    zl::ClickableSprite* sprite = zl::ClickableSprite::create(child, [&](engine::Ref*) { ++clicks; });
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(100, 50));
    sprite->setPosition(300, 200);  // centred: covers 250..350 x 175..225
    scene()->addChild(sprite);
    press(260, 180);
    release(260, 180);
    // x = 240 lies left of 250, so this tap misses and the count stays at 1.
    press(240, 180);
    release(240, 180);
    EXPECT_EQ(clicks, 1);
    sprite->setCallback(nullptr);
    press(260, 180);  // no callback: the touch is not claimed
    release(260, 180);
    EXPECT_EQ(clicks, 1);
}
