/*
 * Drives the scene graph through a director running a real scene and checks the results frame by
 * frame. The fixture tests share the running scene and a string log; small Node subclasses write
 * to that log, or record what they are given, from their draw, enter and exit hooks. Enter and
 * exit hooks fire as the tree changes, while draw hooks need frames() to run. The Renderer test
 * stands alone: it queues commands on its own Renderer and needs no director.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Camera.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/ProtectedNode.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"

using namespace engine;

class NodeTest : public EngineTest {
protected:
    // The frame has to come between runWithScene and getRunningScene, because the new scene takes
    // over during a frame. The fixture keeps a plain pointer and no reference of its own.
    void SetUp() override {
        EngineTest::SetUp();
        director->runWithScene(Scene::create());
        frames(1);
        scene = director->getRunningScene();
    }
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(NodeTest, TransformsHonourAnchorScaleRotationAndIgnoreAnchor) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.f);
    scene->addChild(parent);
    Node* box = Node::create();
    box->setContentSize({40, 20});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(10, 10);
    box->setRotation(90);  // clockwise
    parent->addChild(box);

    // The anchor lies at (20, 10) inside the 40 x 20 box and is placed at (10, 10). A quarter turn
    // swaps the half extents to 10 across and 20 up, so x runs 0..20 and y runs -10..30 in the
    // parent's space.
    const Rect bb = box->getBoundingBox();
    EXPECT_NEAR(bb.getMinX(), 0, 1e-4);
    EXPECT_NEAR(bb.getMaxX(), 20, 1e-4);
    EXPECT_NEAR(bb.getMinY(), -10, 1e-4);
    EXPECT_NEAR(bb.getMaxY(), 30, 1e-4);
    // The box's top-left corner (0, 20) turns to the right under a clockwise quarter turn.
    const Vec2 world = box->convertToWorldSpace({0, 20});
    // Relative to the anchor the corner is (-20, 10); the clockwise turn makes it (10, 20), and
    // the position moves it to (20, 30). The parent then doubles that and adds 100, giving (140,
    // 160).
    EXPECT_NEAR(world.x, 100 + 2 * 20, 1e-3);
    EXPECT_NEAR(world.y, 100 + 2 * 30, 1e-3);
    const Vec2 back = box->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 20, 1e-3);
    // The AR variant measures from the anchor instead of the lower left corner: 0 - 20 = -20.
    EXPECT_NEAR(box->convertToNodeSpaceAR(world).x, -20, 1e-3);

    // With the anchor ignored, the position places the lower left corner, so the unrotated box
    // starts at (10, 10) itself.
    box->setIgnoreAnchorPointForPosition(true);
    box->setRotation(0);
    EXPECT_EQ(box->getBoundingBox(), (Rect{10, 10, 40, 20}));
}

TEST_F(NodeTest, ChildrenDrawByLocalZThenArrival) {
    struct Mark : Node {
        std::vector<std::string>* log;
        std::string name;
        void draw(Renderer*, const Mat4&, uint32_t) override { log->push_back(name); }
    };
    auto add = [&](Node* parent, const std::string& name, int z) {
        auto* m = new Mark();
        m->log = &log;
        m->name = name;
        parent->addChild(m, z, 7);
        // The parent holds its own reference after addChild, so the creator's is dropped here. The
        // returned pointer stays usable only while the node remains in the tree.
        m->release();
        return m;
    };
    Node* root = add(scene, "root", 0);
    add(root, "b", 1);
    add(root, "neg", -1);
    Node* a = add(root, "a", 1);
    add(root, "c", 0);
    // Until this call "b" and "a" tie at z 1 and would draw in the order they were added; moving
    // "a" to 5 puts it last.
    root->reorderChild(a, 5);
    frames(1);
    // A child with negative z draws before its parent's own draw, the rest after it, which is why
    // "neg" precedes "root".
    EXPECT_EQ(log, (std::vector<std::string>{"neg", "root", "c", "b", "a"}));
    EXPECT_EQ(root->getChildrenCount(), 4u);
    // All four children carry tag 7, so the count of 3 shows that one call removes a single match,
    // not the whole group.
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildrenCount(), 3u);
}

TEST_F(NodeTest, ChildAddedToARunningParentEntersAtOnceAndExitTolersEarlyAndNestedRemoval) {
    struct Hooked : Node {
        std::vector<std::string>* log;
        std::string name;
        // The name is logged before the base call, and the base call passes the event on to the
        // children. That gives parent before child in the log.
        void onEnter() override { log->push_back(name + ".enter"); Node::onEnter(); }
        void onEnterTransitionDidFinish() override { log->push_back(name + ".didFinish"); Node::onEnterTransitionDidFinish(); }
        void onExit() override {
            log->push_back(name + ".exit");
            Node::onExit();
            removeAllChildren();  // children removed inside onExit
        }
    };
    auto make = [&](const std::string& name) {
        auto* h = new Hooked();
        h->log = &log;
        h->name = name;
        h->autorelease();
        return h;
    };
    Hooked* egg = make("egg");
    egg->addChild(make("part"));
    // The scene is already running, so addChild itself delivers both enter steps, with no frame in
    // between. The whole subtree enters first, and only then does the didFinish pass start.
    scene->addChild(egg);
    EXPECT_EQ(log, (std::vector<std::string>{"egg.enter", "part.enter", "egg.didFinish", "part.didFinish"}));
    log.clear();
    egg->onExit();  // the node runs its exit handling itself
    // The node has already left the running state, so removal must not send a second exit. Its
    // part was removed inside that first exit and logs just one as well.
    egg->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"egg.exit", "part.exit"}));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* kid = Node::create();
    parent->addChild(kid);
    parent->setOpacity(128);
    EXPECT_EQ(kid->getDisplayedOpacity(), 255);
    // Switching the cascade on applies the opacity the parent already had; it need not be set
    // again.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(kid->getDisplayedOpacity(), 128);
    kid->setOpacity(128);
    // The two opacities multiply on a 0..255 scale: 128 * 128 / 255 is about 64.
    EXPECT_EQ(kid->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 100});
    EXPECT_EQ(kid->getDisplayedColor(), (Color3B{255, 0, 100}));
    // The cascade changes only the displayed colour. The child's own colour stays white, the
    // neutral factor in the product.
    EXPECT_EQ(kid->getColor(), Color3B::WHITE);
}

TEST_F(NodeTest, LayersFillTheWindowAndRegisterNoListeners) {
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    // Enabling touch on a layer in a running scene leaves the dispatcher's listener count at zero.
    EXPECT_EQ(director->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_TRUE(layer->isSwallowsTouches());
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getContentSize(), (Size{1366, 768}));
    EXPECT_EQ(layer->getBoundingBox(), (Rect{0, 0, 1366, 768}));
    EXPECT_TRUE(layer->onTouchBegan(nullptr, nullptr));

    LayerColor* dim = LayerColor::create({0, 0, 0, 77});
    EXPECT_EQ(dim->getOpacity(), 77);
    EXPECT_NEAR(dim->getSquareColors()[3].a, 77 / 255.f, 1e-5);
    // Corner 3 is the upper right one, so it equals the full window size when no size is passed to
    // create.
    EXPECT_EQ(dim->getSquareVertices()[3], (Vec2{1366, 768}));
    LayerColor* small = LayerColor::create({1, 2, 3, 4}, 10, 20);
    EXPECT_EQ(small->getContentSize(), (Size{10, 20}));

    LayerGradient* g = LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255});
    const Color4F* c = g->getSquareColors();
    EXPECT_NEAR(c[0].b, 1.f, 1e-5);  // bottom: end colour
    EXPECT_NEAR(c[2].r, 1.f, 1e-5);  // top: start colour
    g->setOpacity(0);
    // Opacity reaches the gradient's corner colours too, so the stored alpha must be refreshed and
    // not only the node's own value.
    EXPECT_NEAR(g->getSquareColors()[2].a, 0.f, 1e-5);
}

TEST_F(NodeTest, DefaultCameraSitsAtTheCentreAndPansTheDrawing) {
    Camera* camera = scene->getDefaultCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getPosition(), (Vec2{683, 384}));
    struct Probe : Node {
        Mat4 seen;
        // Keeps the transform handed to draw, which already includes the camera's shift.
        void draw(Renderer*, const Mat4& t, uint32_t) override { seen = t; }
    };
    auto* probe = new Probe();
    probe->setPosition(10, 10);
    scene->addChild(probe);
    probe->release();
    camera->setPosition(683, 484);  // look 100 up: everything drawn 100 lower
    frames(1);
    const Vec2 drawn = probe->seen.transformPoint(Vec2::ZERO);
    EXPECT_NEAR(drawn.x, 10, 1e-4);
    // The camera moved from y 384 to 484, so the probe's y drops by the same 100: 10 - 100 = -90.
    EXPECT_NEAR(drawn.y, -90, 1e-4);
}

TEST(Renderer, ExecutesByGlobalOrderThenQueueOrderAndEmpties) {
    Renderer renderer;
    std::vector<int> order;
    CustomCommand c[4];
    const float z[4] = {0, -1, 0, 2};
    for (int i = 0; i < 4; ++i) {
        c[i].init(z[i]);
        // The index is captured by value, since the function runs after the loop has ended.
        c[i].func = [&order, i] { order.push_back(i); };
        renderer.addCommand(&c[i]);
    }
    renderer.render();
    // Command 1 has the lowest order, -1, and goes first. Commands 0 and 2 tie at 0 and keep the
    // order in which they were queued.
    EXPECT_EQ(order, (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(renderer.getQueuedCommandCount(), 0u);
    // A second pass with nothing queued must run no function, so the count stays at 4.
    renderer.render();
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(NodeTest, ProtectedChildrenDrawEnterAndStayOutOfTheChildList) {
    struct Mark : Node {
        std::vector<std::string>* log;
        std::string name;
        void draw(Renderer*, const Mat4&, uint32_t) override { log->push_back(name); }
    };
    auto mark = [&](const std::string& name) {
        auto* m = new Mark();
        m->log = &log;
        m->name = name;
        m->autorelease();
        return m;
    };
    ProtectedNode* slider = ProtectedNode::create();
    slider->addProtectedChild(mark("track"), -1);
    slider->addProtectedChild(mark("thumb"), 1, 5);
    slider->addChild(mark("label"), -1);
    slider->addChild(mark("badge"), 0);
    scene->addChild(slider);
    EXPECT_TRUE(slider->getProtectedChildByTag(5)->isRunning());
    EXPECT_EQ(slider->getChildrenCount(), 2u);
    frames(1);
    // z sorts within one list, not across the two: "thumb" with z 1 still draws before "badge"
    // with z 0. Protected children come before ordinary ones, first among the negative z values
    // and then among the rest.
    EXPECT_EQ(log, (std::vector<std::string>{"track", "label", "thumb", "badge"}));
    slider->removeAllChildren();
    EXPECT_EQ(slider->getProtectedChildren().size(), 2u);
    Node* thumb = slider->getProtectedChildByTag(5);
    // Removing the slider may destroy its protected children, so the test holds a reference to
    // query the thumb afterwards.
    thumb->retain();
    slider->removeFromParent();
    EXPECT_FALSE(thumb->isRunning());
    thumb->release();
}
