#include "game/MenuScene.h"

#include "engine/Log.h"
#include "engine/Scene.h"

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
}
