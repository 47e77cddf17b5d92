#include "game/SplashScene.h"

#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/Scene.h"
#include "game/MenuScene.h"
#include "platform/NativeManager.h"

namespace {
constexpr float kSplashSeconds = 1.0f;
}

engine::Scene* SplashScene::scene() {
    auto* scene = engine::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

SplashScene* SplashScene::create() { return engine::createAutoreleased<SplashScene>(); }

bool SplashScene::init() { return engine::LayerColor::initWithColor(engine::Color4B(255, 255, 255, 255)); }

void SplashScene::onEnterTransitionDidFinish() {
    engine::LayerColor::onEnterTransitionDidFinish();
    runAction(engine::Sequence::create(engine::DelayTime::create(kSplashSeconds),
                                       engine::CallFunc::create([] { goToMenu(); })));
}

void SplashScene::goToMenu() {
    if (zl::Shared::shouldResetLevels) zl::Shared::shouldResetLevels = false;
    engine::Director::getInstance()->resumeMainScheduler();
    zl::NativeManager::shared()->replaceScene(MenuScene::scene(), 1);
}
