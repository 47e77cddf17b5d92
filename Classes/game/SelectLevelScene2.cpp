#include "game/SelectLevelScene2.h"

#include "engine/Scene.h"
#include "game/SplashScene.h"
#include "ui/StandardButtons.h"

engine::Scene* SelectLevelScene2::scene(bool /*flag*/) {
    auto* layer = create();
    if (!layer) return nullptr;
    auto* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

SelectLevelScene2* SelectLevelScene2::create() { return engine::createAutoreleased<SelectLevelScene2>(); }

bool SelectLevelScene2::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(140, 200, 90, 255))) return false;
    buttons_ = zl::StandardButtons::create();
    if (!buttons_) return false;
    buttons_->addButton(zl::StandardButtons::Home, [](engine::Ref*) { SplashScene::goToMenu(); });
    addChild(buttons_, 10);
    return true;
}
