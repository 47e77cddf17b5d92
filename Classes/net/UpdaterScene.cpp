/*
 * Builds a scene holding one layer, which runs an updater manager and can then replace itself with
 * the scene from the factory. The app id and the factory are stored on the layer before it can
 * enter, since onEnter() reads the first and the delayed continuation calls the second.
 */
#include "net/UpdaterScene.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "net/UpdaterManager.h"

namespace zl {

engine::Scene* UpdaterScene::scene(const std::string& appId, Factory factory) {
    if (!factory) {
        engine::log("UpdaterScene: no scene to continue to");
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new UpdaterScene();
    if (!scene || !layer->init()) {
        // Not yet autoreleased here, so the layer is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->appId_ = appId;
    layer->factory_ = std::move(factory);
    scene->addChild(layer);
    return scene;
}

void UpdaterScene::onEnter() {
    engine::Layer::onEnter();
    addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
    manager_ = UpdaterManager::create(appId_, this, true, false, true, "");
    if (!manager_) {
        continueToGame();
        return;
    }
    UpdaterManager* manager = manager_;
    manager_->setCallback([this, manager] {
        manager->removeFromParentAndCleanup(true);
        // Compared by the captured pointer, so a manager created by a later onEnter() is not
        // cleared.
        if (manager_ == manager) manager_ = nullptr;
    });
    manager_->setOnCancelCallback([this] { continueToGame(); });
    addChild(manager_);
    // Started last, once both callbacks are set and the manager is a child.
    manager_->update();
}

void UpdaterScene::continueToGame() {
    runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                       engine::CallFunc::create([this] { continueToGameAfterDelay(); })));
}

void UpdaterScene::continueToGameAfterDelay() {
    if (engine::Scene* next = factory_()) engine::Director::getInstance()->replaceScene(next);
}

} // namespace zl
