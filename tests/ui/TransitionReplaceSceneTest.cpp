/*
 * Checks that the transition keeps the incoming scene undrawn and not entered until its time is
 * up, then makes it the running scene, and that the menu scene comes from a replaceable factory.
 * CountingScene counts its entries and draws, which shows what happened during frames the tests
 * did not stop at.
 */
#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "support/EngineStage.h"
#include "ui/IMenuScene.h"
#include "ui/TransitionReplaceScene.h"

#include <boost/function.hpp>
#include <gtest/gtest.h>

namespace {

class CountingScene : public engine::Scene {
public:
    static CountingScene* create() {
        auto* s = new CountingScene();
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        engine::Scene::onEnter();
        ++entered;
    }
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override {
        engine::Scene::draw(renderer, transform, flags);
        ++drawn;
    }
    int entered = 0;
    int drawn = 0;
};

using TransitionReplaceSceneTest = support::StageTest;

TEST_F(TransitionReplaceSceneTest, IncomingSceneWaitsHiddenThenTakesOver) {
    auto* in = CountingScene::create();
    auto* transition = zl::TransitionReplaceScene::create(0.5f, in);
    director()->replaceScene(transition);
    frames(2);
    EXPECT_EQ(transition->getTag(), zl::TransitionReplaceScene::kTag);
    run(0.3f);
    EXPECT_EQ(in->entered, 0);
    EXPECT_EQ(in->drawn, 0);
    run(0.4f);
    EXPECT_EQ(in->entered, 1);
    EXPECT_EQ(director()->getRunningScene(), in);
    EXPECT_TRUE(in->isVisible());
}

TEST_F(TransitionReplaceSceneTest, ZeroDurationEntersAtTheFirstStep) {
    auto* in = CountingScene::create();
    director()->replaceScene(zl::TransitionReplaceScene::create(0.f, in));
    // The cap ends the loop if the transition never finishes, so the test fails instead of
    // hanging.
    int steps = 0;
    while (director()->getRunningScene() != in && steps < 10) {
        frames(1);
        ++steps;
    }
    EXPECT_EQ(in->entered, 1);
    EXPECT_LE(steps, 4);
}

TEST(IMenuScene, EmptyFactoryThrowsAndASetOneBuilds) {
    EXPECT_THROW((void)IMenuScene::scene(), boost::bad_function_call);
    engine::Scene* built = nullptr;
    IMenuScene::setFactory([&] { return built = engine::Scene::create(); });
    EXPECT_EQ(IMenuScene::scene(), built);
    EXPECT_NE(built, nullptr);
    // The factory is static and its lambda refers to a local of this test, so it is emptied before
    // that local goes.
    IMenuScene::setFactory({});
    // No stage runs frames here, so the pool is cleared by hand to release the scene.
    engine::AutoreleasePool::current().clear();
}

} // namespace
