/*
 * Moves the first camera of the running scene when a text input gains or loses the keyboard.
 * Attaching puts the camera a fixed distance below the input's height and leaves its x alone;
 * detaching centres it on the visible rectangle. Other events, senders that are not nodes, and a
 * missing scene or camera end the handler with nothing changed.
 */
#include "ui/UniversalTextFieldEventHandler.h"

#include <vector>

#include "core/Shared.h"
#include "engine/Camera.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace zl {

namespace {
engine::Camera* firstCamera(engine::Scene* scene) {
    const std::vector<engine::Camera*> cameras = scene->getCameras();
    return cameras.empty() ? nullptr : cameras.front();
}
} // namespace

void UniversalTextFieldEventHandler::handleEvent(engine::Ref* sender, engine::ui::TextField::EventType type) {
    using Type = engine::ui::TextField::EventType;
    if (type != Type::ATTACH_WITH_IME && type != Type::DETACH_WITH_IME) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return;
    engine::Camera* camera = firstCamera(scene);
    if (!camera) return;
    const engine::Rect visible = director->getVisibleRect();

    scene->stopAllActions();
    if (type == Type::ATTACH_WITH_IME) {
        const float h = visible.size.height;
        const float y = Shared::getAbsolutePosition(node).y;
        const float half = static_cast<float>(static_cast<int>(h * 0.5f));
        // The halves cancel out, leaving about y - 100: with h = 640 and y = 200 this is 320 -
        // (320 - 200) - 100 = 100.
        const int cameraY = static_cast<int>(half - (h * 0.5f - y)) - 100;
        camera->setPosition(engine::Vec2(camera->getPosition().x, static_cast<float>(cameraY)));
    } else {
        camera->setPosition(engine::Vec2(visible.getMidX(), visible.getMidY()));
    }
}

} // namespace zl
