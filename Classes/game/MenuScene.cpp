#include "game/MenuScene.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/LevelManager.h"
#include "game/MainGame.h"
#include "game/Preloader.h"
#include "platform/NativeManager.h"

engine::Scene* MenuScene::scene() {
    auto* scene = engine::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

MenuScene* MenuScene::create() { return engine::createAutoreleased<MenuScene>(); }

bool MenuScene::init() { return engine::LayerColor::initWithColor(engine::Color4B(121, 231, 237, 255)); }

void MenuScene::onEnter() {
    engine::LayerColor::onEnter();
    engine::log("main menu shown");
    // The level scene's animations are prepared while the menu shows.
    Preloader::shared()->preloadBirdie(nullptr, nullptr);
    Preloader::shared()->preloadStain(nullptr, nullptr);
    Preloader::shared()->preloadPaths();
    // A tap anywhere plays the level in turn.
    auto* tap = engine::EventListenerTouchOneByOne::create();
    tap->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    tap->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (leaving_) return;
        if (engine::Scene* next = MainGame::scene({})) {
            leaving_ = true;
            zl::NativeManager::shared()->replaceScene(next, 1);
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(tap, this);
}
