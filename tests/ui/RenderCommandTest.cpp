/*
 * Checks that drawing code handed over by nodes runs later, when the renderer executes its
 * commands, and that a scissor node clips what its children draw. Commands are first executed by
 * hand without a scene; the fixture tests then put nodes on a stage and render a frame. A probe
 * node logs its name and the scissor state at execution time, so one list shows both order and
 * clipping. The last test covers a director wrapper that acts on the engine's shared director.
 */
#include "ui/CustomRenderCommand.h"
#include "ui/Director.h"
#include "ui/GlobalCustomDraw.h"
#include "ui/ScissorNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/GL.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "support/GLContext.h"

namespace {

// Records, at render time, its name and whether scissoring was on.
class Probe : public engine::Node, public zl::CustomDrawInterface {
public:
    // The probe comes back autoreleased, so the test does not release it. The log stays the test's
    // property and has to live as long as frames with this probe are rendered.
    static Probe* create(std::vector<std::string>* log, std::string name) {
        auto* probe = new Probe();
        probe->init();
        probe->log_ = log;
        probe->name_ = std::move(name);
        probe->autorelease();
        return probe;
    }
    // Sends the node's draw call to the mix-in, through which customDraw is reached when the
    // command executes.
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override {
        zl::CustomDrawInterface::draw(renderer, transform, flags);
    }
    void customDraw(const engine::Mat4& transform) override {
        // GL is asked at execution, so + or - reflects the commands that ran before this one, not
        // the state at the time the node was visited.
        log_->push_back(name_ + (glIsEnabled(GL_SCISSOR_TEST) ? "+" : "-"));
        lastTransform = transform;
    }
    engine::Mat4 lastTransform;

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

// Uses the mix-in without drawing anything of its own.
class Silent : public engine::Node, public zl::CustomDrawInterface {
public:
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override {
        zl::CustomDrawInterface::draw(renderer, transform, flags);
    }
};

class RenderCommandTest : public support::RenderTest {};

} // namespace

TEST(RenderCommand, EmptyFunctionsDoNothing) {
    zl::CustomRenderCommand custom;
    custom.init(nullptr, engine::Mat4::IDENTITY, 7);
    custom.execute();
    EXPECT_EQ(custom.getFlags(), 7u);

    zl::CallbackRenderCommand callback;
    callback.execute();
    int calls = 0;
    callback.init([&](zl::CallbackRenderCommand*) { ++calls; });
    // deinit drops the function, so the execute after it finds nothing to call and the count stays
    // 0.
    callback.deinit();
    callback.execute();
    EXPECT_EQ(calls, 0);
}

TEST(RenderCommand, CommandsPassTheirTransformAndThemselves) {
    engine::Mat4 moved;
    moved.translate(3, 4, 0);
    engine::Mat4 seen;
    zl::CustomRenderCommand custom;
    custom.init([&](const engine::Mat4& m) { seen = m; }, moved, 0);
    moved.translate(100, 0, 0);  // the command keeps its own copy
    custom.execute();
    // Elements 12 and 13 hold the x and y translation. A command that merely referred to the
    // matrix would deliver 103 here.
    EXPECT_FLOAT_EQ(seen.m[12], 3.f);
    EXPECT_FLOAT_EQ(seen.m[13], 4.f);

    zl::CallbackRenderCommand callback;
    zl::CallbackRenderCommand* passed = nullptr;
    callback.init([&](zl::CallbackRenderCommand* c) { passed = c; });
    callback.execute();
    EXPECT_EQ(passed, &callback);

    // The updater's names are the same commands.
    ::CustomRenderCommand plain;
    plain.init(nullptr, engine::Mat4::IDENTITY, 0);
    plain.execute();
}

TEST_F(RenderCommandTest, CustomDrawRunsAtRenderTimeWithTheNodeTransform) {
    std::vector<std::string> log;
    Probe* probe = Probe::create(&log, "p");
    probe->setPosition(10, 20);
    scene()->addChild(probe);
    step();
    ASSERT_EQ(log, std::vector<std::string>{"p-"});
    EXPECT_FLOAT_EQ(probe->lastTransform.m[12], 10.f);
    EXPECT_FLOAT_EQ(probe->lastTransform.m[13], 20.f);
    step();
    EXPECT_EQ(log.size(), 2u);  // one command, re-initialised every frame

    auto* silent = new Silent();
    silent->init();
    silent->autorelease();
    scene()->addChild(silent);
    EXPECT_TRUE(support::pixelIs(renderFrame(), 5, 5, {0, 0, 0, 255}));
}

TEST_F(RenderCommandTest, ScissorNodeClipsChildrenToItsWorldRectangle) {
    zl::ScissorNode* clip = zl::ScissorNode::create();
    ASSERT_NE(clip, nullptr);
    clip->setContentSize({20, 10});
    // The start point is relative to the node: (10, 20) + (4, 4) gives the corner (14, 24). The
    // child is 64 by 64, so the clip and not the child's own size sets the visible edges.
    clip->setScissorStartPoint({4, 4});
    clip->setPosition(10, 20);
    clip->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 64, 64));
    scene()->addChild(clip);
    const support::Pixels frame = renderFrame();
    // Clip rectangle (14, 24, 20, 10).
    EXPECT_TRUE(support::pixelIs(frame, 14, 24, {255, 0, 0, 255}));
    // Columns 14 to 33 and rows 24 to 33 are inside, so 34 is the first one out in both
    // directions.
    EXPECT_TRUE(support::pixelIs(frame, 33, 33, {255, 0, 0, 255}));
    EXPECT_TRUE(support::pixelIs(frame, 13, 28, {0, 0, 0, 255}));
    EXPECT_TRUE(support::pixelIs(frame, 34, 28, {0, 0, 0, 255}));
    EXPECT_TRUE(support::pixelIs(frame, 20, 34, {0, 0, 0, 255}));
    // A scissor test left on would also clip the glClear of the next frame.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(RenderCommandTest, ScissorRectangleInWorld) {
    struct Case {
        float rotation;
        engine::Rect expected;
    };
    // Rotation is clockwise about the node's position, so at 90 degrees local (x, y) lands on (200
    // + y, 300 - x). The local corners (10, 10) and (110, 60) become (210, 290) and (260, 190),
    // which gives origin (210, 190) and the swapped size 50 by 100.
    for (const Case& c : {Case{0.f, {210, 310, 100, 50}}, Case{90.f, {210, 190, 50, 100}}}) {
        zl::ScissorNode* clip = zl::ScissorNode::create();
        clip->setContentSize({100, 50});
        clip->setScissorStartPoint({10, 10});
        clip->setPosition(200, 300);
        clip->setRotation(c.rotation);
        const engine::Rect r = clip->getScissorRectInWorld();
        SCOPED_TRACE(c.rotation);
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(RenderCommandTest, ChildrenDrawBetweenBeginAndEndWhateverTheirOrder) {
    std::vector<std::string> log;
    zl::ScissorNode* clip = zl::ScissorNode::create();
    clip->setContentSize({10, 10});
    clip->setGlobalZOrder(3);
    for (auto [name, z] : {std::pair{"back", -1}, std::pair{"front", 2}, std::pair{"mid", 0}}) {
        Probe* probe = Probe::create(&log, name);
        // The probes share the clip's global z, so their local z decides the order among them.
        // "back" has a negative local z and must still run after scissoring is switched on.
        probe->setGlobalZOrder(3);
        clip->addChild(probe, z);
    }
    scene()->addChild(clip);
    scene()->addChild(Probe::create(&log, "outside"));  // global z 0: drawn before the clip
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"outside-", "back+", "mid+", "front+"}));
}

TEST(FrameworkDirector, ForwardsTimingToTheEngineDirector) {
    engine::Director* engineDirector = engine::Director::getInstance();
    // The engine director is shared by the whole process, so its interval is put back at the end
    // for later tests.
    const double before = engineDirector->getAnimationInterval();
    zl::Director forwarding;
    forwarding.setAnimationInterval(1.0 / 30.0);
    EXPECT_NEAR(engineDirector->getAnimationInterval(), 1.0 / 30.0, 1e-6);
    forwarding.stopAnimation();
    EXPECT_FALSE(engineDirector->isAnimating());
    forwarding.startAnimation();
    EXPECT_TRUE(engineDirector->isAnimating());
    engineDirector->setAnimationInterval(before);
}
