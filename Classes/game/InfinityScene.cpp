#include "game/InfinityScene.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "game/SelectLevelScene2.h"
#include "platform/NativeManager.h"
#include "ui/MMenu.h"
#include "ui/MenuItemText.h"

engine::Scene* InfinityScene::scene(const std::vector<BirdColor>&) {
    InfinityScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

InfinityScene* InfinityScene::create() {
    auto* layer = new InfinityScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool InfinityScene::init() {
    if (!zl::GameScene::init()) return false;
    const engine::Rect v = engine::Director::getInstance()->getVisibleRect();
    addChild(engine::LayerColor::create(engine::Color4B(240, 150, 60, 255)), 0);
    // A play glyph of the icon font: the control needs no translated text.
    zl::MenuItemText* control = zl::MenuItemText::create(std::string("\xef\x81\x8b"), [this](engine::Ref*) { leave(); },
                                                         120.f, engine::Color3B::WHITE,
                                                         "zlfonts/fontawesome-webfont.ttf");
    if (!control) return false;
    control->setPosition(v.getMidX(), v.getMidY());
    zl::MMenu* menu = zl::MMenu::create(control, nullptr);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, 1);
    return true;
}

void InfinityScene::leave() {
    zl::NativeManager::shared()->replaceScene(SelectLevelScene2::scene(false), 0);
}
