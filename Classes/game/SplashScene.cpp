/*
 * Shows a white layer, and once the delay started in onEnter() has run out, next() prepares the
 * shared animations and paths and replaces the scene with the menu. goToMenu() is a separate
 * static way to the menu that needs no splash layer.
 */
#include "game/SplashScene.h"

#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/Scene.h"
#include "game/MenuScene.h"
#include "game/Preloader.h"
#include "platform/NativeManager.h"

engine::Scene* SplashScene::scene() {
    SplashScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

SplashScene* SplashScene::create() {
    auto* layer = new SplashScene();
    if (!layer->init()) {
        // The layer is not in the autorelease pool yet, so a failed one is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SplashScene::init() { return engine::LayerColor::initWithColor(engine::Color4B(255, 255, 255, 255)); }

void SplashScene::onEnter() {
    engine::LayerColor::onEnter();
    runAction(engine::Sequence::create(engine::DelayTime::create(kSplashSeconds),
                                       engine::CallFunc::create([this] { next(); })));
}

void SplashScene::onExit() { engine::LayerColor::onExit(); }

void SplashScene::next() {
    // The preloads are called before the menu scene is built.
    Preloader* preloader = Preloader::shared();
    preloader->preloadBirdie(nullptr, nullptr);
    preloader->preloadStain(nullptr, nullptr);
    preloader->preloadPaths();
    zl::NativeManager::shared()->replaceScene(MenuScene::scene(), 1);
}

void SplashScene::goToMenu() {
    if (zl::Shared::shouldResetLevels) zl::Shared::shouldResetLevels = false;
    // The scheduler belongs to the director and not to a scene, so a pause would otherwise carry
    // over into the new menu.
    engine::Director::getInstance()->resumeMainScheduler();
    zl::NativeManager::shared()->replaceScene(MenuScene::scene(), 1);
}
