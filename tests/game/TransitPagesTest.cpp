// The transit scene and the three-pack page, which nothing in this game opens.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BackKeyController.h"
#include "core/Debugger.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "game/FakeMenuScene.h"
#include "game/LevelManager.h"
#include "game/MainGame.h"
#include "game/SelectLevelScene2.h"
#include "game/SelectLevelScene3.h"
#include "support/GLContext.h"
#include "support/GameStage.h"

namespace {

// The tests switch a static flag and change the shared LevelManager, and both outlive a single
// test. TearDown puts them back; without that, the pack states and the first page seen by a later
// test would depend on the order of the tests.
class TransitPagesTest : public support::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on without
        // a GL context.
        ASSERT_NE(support::glContext(), nullptr);
    }
    void TearDown() override {
        zl::Debugger::flag6 = false;
        LevelManager::shared()->pageFirstPack = 0;
        GameStageTest::TearDown();
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // Looks only through the scene's direct children and gives the first one that is a Layer or
    // derives from it; null when the scene is null or has no such child.
    template <class Layer>
    static Layer* layerOf(engine::Scene* scene) {
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<Layer*>(child)) return layer;
        return nullptr;
    }
    // Compares textures by pointer: the picture's full path is looked up in the texture cache, and
    // a direct child sprite must hold that very texture. A picture missing from the cache gives a
    // null texture and counts as not shown, even if some sprite has no texture either. The layer
    // itself must not be null.
    static bool shows(engine::Node* layer, const std::string& picture) {
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(picture);
        engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->getTextureForKey(path);
        for (engine::Node* child : layer->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && texture && sprite->getTexture() == texture)
                return true;
        return false;
    }
    // Shows the scene and lets its entry finish.
    void enter(engine::Scene* scene) {
        engine::Director::getInstance()->replaceScene(scene);
        frames(2);
    }
    // Pack p owns the levels 5p to 5p + 4, so finish(0) completes levels 0 to 4.
    static void finish(int pack) {
        for (int level = 5 * pack; level < 5 * pack + 5; ++level) LevelManager::shared()->addCompletedLevel(level);
    }
};

TEST_F(TransitPagesTest, TheTransitSceneShowsItsPictureAndMovesOnHalfASecondAfterItsEntry) {
    engine::Scene* transit = FakeMenuScene::scene(3);
    enter(transit);
    FakeMenuScene* layer = layerOf<FakeMenuScene>(transit);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getDestination(), 3);
    EXPECT_TRUE(shows(layer, "pozadi-select-levels.png"));
    run(0.4f);
    EXPECT_EQ(running(), transit);
    run(0.7f);  // the move and its 0.5-s slide
    EXPECT_NE(layerOf<SelectLevelScene2>(running()), nullptr);

    // Destination 42 takes another way than 3: a different picture, and the level scene instead of
    // the pack selection.
    engine::Scene* other = FakeMenuScene::scene(42);
    enter(other);
    EXPECT_TRUE(shows(layerOf<FakeMenuScene>(other), "menu.png"));
    run(1.2f);
    EXPECT_NE(layerOf<MainGame>(running()), nullptr);
    EXPECT_STREQ(FakeMenuScene::backgroundFor(5), "pozadi-mezi-rewardem-a-selectem.png");
    EXPECT_STREQ(FakeMenuScene::backgroundFor(7), "pozadi-select-levels.png");
}

TEST_F(TransitPagesTest, ThePacksStatesFollowTheFinishedLevels) {
    using S = SelectLevelScene3::PackState;
    EXPECT_EQ(SelectLevelScene3::stateOf(0), S::White);
    EXPECT_EQ(SelectLevelScene3::stateOf(1), S::Grey);
    // Pack 3 opens the second page of three, so it is white although pack 2 before it is
    // unfinished.
    EXPECT_EQ(SelectLevelScene3::stateOf(3), S::White);  // the first of a page is never grey
    finish(0);
    EXPECT_EQ(SelectLevelScene3::stateOf(0), S::Coloured);
    EXPECT_EQ(SelectLevelScene3::stateOf(1), S::White);
    EXPECT_EQ(SelectLevelScene3::stateOf(2), S::Grey);
    // The flag outranks the progress: pack 2 has no finished level and still turns from grey to
    // coloured.
    zl::Debugger::flag6 = true;
    EXPECT_EQ(SelectLevelScene3::stateOf(2), S::Coloured);
}

TEST_F(TransitPagesTest, ThePageShowsThreePacksPulsesTheOpenOneAndLeavesOnce) {
    finish(0);
    engine::Scene* page = SelectLevelScene3::scene();
    enter(page);
    SelectLevelScene3* layer = layerOf<SelectLevelScene3>(page);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getButtons().size(), 3u);
    EXPECT_EQ(layer->getButtons().at(0)->getTag(), 0);
    // A button's tag is the first level of its pack, 5 for pack 1, and that is the level a press
    // stores in currLevel below.
    EXPECT_EQ(layer->getButtons().at(1)->getTag(), 5);
    // With pack 0 finished the three states are coloured, white and grey; the pulse belongs to the
    // white one and is its single running action.
    EXPECT_EQ(layer->getPulsingTag(), 5);
    EXPECT_EQ(layer->getButtons().at(1)->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(layer->getButtons().at(0)->getNumberOfRunningActions(), 0u);

    layer->getButtons().at(1)->activate();
    layer->getButtons().at(1)->activate();  // a second press while leaving does nothing
    EXPECT_TRUE(layer->isLeaving());
    EXPECT_EQ(LevelManager::currLevel, 5);
    // The click sound is counted because it would betray a second press that got through, even if
    // the scene changed just once.
    EXPECT_EQ(std::count(sound.effects.begin(), sound.effects.end(), "zlsounds/click.mp3"), 1);
    run(1.4f);
    EXPECT_NE(layerOf<MainGame>(running()), nullptr);
}

TEST_F(TransitPagesTest, AStoredTwelveShowsTheLastThreePacksAndBackGoesToThePackSelection) {
    LevelManager::shared()->pageFirstPack = 12;
    // 12 is pulled back to 9 so that three packs still fit: their first levels are 45, 50 and 55.
    EXPECT_EQ(SelectLevelScene3::firstPack(), 9);
    engine::Scene* page = SelectLevelScene3::scene();
    enter(page);
    SelectLevelScene3* layer = layerOf<SelectLevelScene3>(page);
    ASSERT_EQ(layer->getButtons().size(), 3u);
    EXPECT_EQ(layer->getButtons().at(0)->getTag(), 45);
    EXPECT_EQ(layer->getButtons().at(2)->getTag(), 55);
    zl::BackKeyController::shared()->gotoBack();
    run(1.2f);
    EXPECT_NE(layerOf<SelectLevelScene2>(running()), nullptr);
}

} // namespace
