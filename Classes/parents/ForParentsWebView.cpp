/*
 * Wraps the older page layer in a new scene that can be run directly.
 */
#include "parents/ForParentsWebView.h"

#include "engine/Scene.h"

namespace zl {

engine::Scene* ForParentsWebView::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::createAutoreleased<ForParentsWebView>());
    return scene;
}

} // namespace zl
