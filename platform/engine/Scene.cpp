/*
 * Sets up a window-sized root node with a default camera and draws the node tree through that
 * camera's view matrix.
 */
#include "engine/Scene.h"

#include "engine/Camera.h"
#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    // Taken once: a later change of the window size does not resize an existing scene.
    const Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(win);
    defaultCamera_ = Camera::create();
    if (!defaultCamera_) return false;
    defaultCamera_->retain();
    addChild(defaultCamera_);
    return true;
}

Scene::~Scene() {
    if (defaultCamera_) defaultCamera_->release();
}

std::vector<Camera*> Scene::getCameras() const {
    std::vector<Camera*> cameras;
    // Looks at direct children only; cameras deeper in the tree are not found.
    for (Node* child : children_)
        if (auto* camera = dynamic_cast<Camera*>(child)) cameras.push_back(camera);
    return cameras;
}

void Scene::render(Renderer* renderer) {
    const Mat4 view = defaultCamera_ ? defaultCamera_->getViewMatrix() : Mat4{};
    visit(renderer, view, 0);
}

} // namespace engine
