/*
 * Shows a background for a moment and then moves on to another scene. One integer code drives
 * both: scene stores it in the layer, onEnter picks the picture from it, and once the entry
 * transition ends changeScene builds the scene it stands for.
 */
#include "game/FakeMenuScene.h"

#include <vector>

#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "game/BirdColor.h"
#include "game/Freeplay.h"
#include "game/InfinityScene.h"
#include "game/MainGame.h"
#include "game/SelectLevelScene2.h"
#include "game/SelectLevelScene3.h"
#include "platform/NativeManager.h"
#include "ui/CallFunc.h"

namespace {
constexpr int kSceneCode = 1;  // the code carries no meaning here
}

FakeMenuScene* FakeMenuScene::create() {
    auto* layer = new FakeMenuScene();
    // Until autorelease is called nothing else owns the layer, so a failed init has to delete it
    // here.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* FakeMenuScene::scene() { return scene(0); }

engine::Scene* FakeMenuScene::scene(int code) {
    engine::Scene* made = engine::Scene::create();
    if (FakeMenuScene* layer = create()) {
        // Set before the layer can enter, because onEnter reads it to choose the picture. If the
        // layer cannot be made, the caller still gets a scene, but an empty one.
        layer->destination = code;
        made->addChild(layer);
    }
    return made;
}

bool FakeMenuScene::init() { return engine::Layer::init(); }

const char* FakeMenuScene::backgroundFor(int code) {
    switch (code) {
    case 3:
    case 4:
    case 7: return "pozadi-select-levels.png";
    case 5:
    case 6: return "pozadi-mezi-rewardem-a-selectem.png";
    // Unlisted codes, 0 among them, get the menu picture, in step with the default branch of
    // changeScene, which opens MainGame.
    default: return "menu.png";
    }
}

void FakeMenuScene::onEnter() {
    engine::Layer::onEnter();
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    if (engine::Sprite* background = engine::Sprite::create(backgroundFor(destination))) {
        background->setPosition(visible.getMidX(), visible.getMidY());
        if (zl::Shared::isRetina()) background->setScale(2.f);
        addChild(background);
    }
}

void FakeMenuScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Started here and not in onEnter, so the half second counts from the end of the entry
    // transition.
    changeScene();
}

void FakeMenuScene::onExit() { engine::Layer::onExit(); }

void FakeMenuScene::changeScene() {
    const int code = destination;
    // The next scene is built inside the callback, after the delay, so nothing is created if the
    // action is stopped first. The code is captured by value.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), zl::CallFunc::create([code] {
        const std::vector<BirdColor> none;
        engine::Scene* next = nullptr;
        switch (code) {
        case 3:
        // Codes 3 and 6 lead to the same scene and differ only in the background shown on the way.
        case 6: next = engine::TransitionSlideInL::create(0.5f, SelectLevelScene2::scene(false)); break;
        case 4: next = engine::TransitionSlideInB::create(0.7f, Freeplay::scene()); break;
        case 5: next = engine::TransitionSlideInL::create(0.5f, SelectLevelScene3::scene()); break;
        case 7: next = engine::TransitionSlideInB::create(0.7f, InfinityScene::scene(none)); break;
        default: next = engine::TransitionSlideInR::create(0.5f, MainGame::scene(none)); break;
        }
        if (next) zl::NativeManager::shared()->replaceScene(next, kSceneCode);
    })));
}
