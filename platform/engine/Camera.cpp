/*
 * Starts the camera at the window centre and turns any move away from it into the opposite
 * translation.
 */
#include "engine/Camera.h"

#include "engine/Director.h"

namespace engine {

Camera* Camera::create() {
    return createAutoreleased<Camera>();
}

bool Camera::init() {
    const Size win = Director::getInstance()->getWinSize();
    home_ = {win.width / 2.f, win.height / 2.f};
    setPosition(home_);
    return true;
}

Mat4 Camera::getViewMatrix() const {
    // With home (640, 360), moving to (740, 360) gives (-100, 0): the scene shifts left.
    const Vec2 offset = home_ - getPosition();
    return Mat4::translation(offset.x, offset.y);
}

} // namespace engine
