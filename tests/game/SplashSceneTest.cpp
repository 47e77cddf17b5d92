/*
 * Follows the ways into the menu: the splash scene's own timer, a direct call of goToMenu(), and
 * the for-parents page closing itself. Each test lets frames pass after a scene change and then
 * looks for the expected layer among the running scene's children.
 */
#include "game/SplashScene.h"

#include <gtest/gtest.h>

#include "TestAnimations.h"
#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "game/MenuScene.h"
#include "game/Preloader.h"
#include "game/SelectLevelScene2.h"
#include "game/TutorialScene.h"
#include "parents/ForParentsWebView.h"
#include "parents/VexWebView.h"
#include "parents/WebViewNode.h"
#include "parents/ZeltoAccountController.h"
#include "ui/MMenu.h"

namespace {

class FirstScenes : public gametest::OwnFilesStage {
protected:
    void TearDown() override {
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        frames(2);
        OwnFilesStage::TearDown();
    }
    template <class T>
    [[nodiscard]] T* layerOf() const {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        if (!s) return nullptr;
        for (engine::Node* child : s->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
};

TEST_F(FirstScenes, TheSplashPreparesTheAnimationsAndGivesWayToTheMenuAfterHalfASecond) {
    engine::Director::getInstance()->replaceScene(SplashScene::scene());
    frames(2);
    EXPECT_NE(layerOf<SplashScene>(), nullptr);
    // The first two frames and 0.4 s stay short of half a second; the next 0.2 s go past it.
    run(0.4f);
    EXPECT_NE(layerOf<SplashScene>(), nullptr);
    run(0.2f);
    EXPECT_NE(layerOf<MenuScene>(), nullptr);  // no transition in between
    frames(2);
    EXPECT_TRUE(Preloader::shared()->isBirdieLoaded());
    EXPECT_TRUE(Preloader::shared()->isStainLoaded());
    EXPECT_TRUE(Preloader::shared()->isPathsLoaded());
}

TEST_F(FirstScenes, GoingToTheMenuClearsTheResetFlagAndResumesTheGame) {
    // Both states are set to the opposite of what goToMenu() must leave behind, so the checks
    // cannot pass by default.
    zl::Shared::shouldResetLevels = true;
    engine::Director::getInstance()->pauseMainScheduler();
    SplashScene::goToMenu();
    frames(2);
    EXPECT_FALSE(zl::Shared::shouldResetLevels);
    EXPECT_FALSE(engine::Director::getInstance()->isMainSchedulerPaused());
    MenuScene* first = layerOf<MenuScene>();
    ASSERT_NE(first, nullptr);
    SplashScene::goToMenu();
    frames(2);
    EXPECT_NE(layerOf<MenuScene>(), first);  // a new menu every time
}

TEST_F(FirstScenes, TheOlderForParentsSceneGoesBackToTheMenu) {
    // The page's way back is whatever callback is set here, so it has to be in place before the
    // page closes.
    zl::ZeltoAccountController::setGotoMenuCallback(&SplashScene::goToMenu);
    engine::Director::getInstance()->replaceScene(zl::ForParentsWebView::scene());
    frames(3);
    // The page leaves through its "closeScene" callback.
    zl::OlderWebPageLayer* page = nullptr;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<zl::OlderWebPageLayer*>(child)) page = found;
    ASSERT_NE(page, nullptr);
    // Stands in for the page's script. The handle is that of this page's own web view, which ties
    // the call to the page on stage.
    VexWebView::callbackJS("vex://closeScene/", page->getWebViewNode()->getWebView()->handle());
    frames(3);
    EXPECT_NE(layerOf<MenuScene>(), nullptr);
    // The callback is static; emptying it keeps it from reaching into later tests.
    zl::ZeltoAccountController::setGotoMenuCallback({});
}

} // namespace
