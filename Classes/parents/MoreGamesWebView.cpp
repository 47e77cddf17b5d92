/*
 * Wraps the page layer in a new scene, which the caller has yet to run.
 */
#include "parents/MoreGamesWebView.h"

#include "engine/Scene.h"

namespace zl {

engine::Scene* MoreGamesWebView::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::createAutoreleased<MoreGamesWebView>());
    return scene;
}

} // namespace zl
