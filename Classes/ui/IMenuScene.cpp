/*
 * Stores the menu scene's builder and calls it on each request.
 */
#include "ui/IMenuScene.h"

boost::function<engine::Scene*()> IMenuScene::factory;

void IMenuScene::setFactory(boost::function<engine::Scene*()> f) {
    factory = std::move(f);
}

engine::Scene* IMenuScene::scene() {
    return factory();
}
