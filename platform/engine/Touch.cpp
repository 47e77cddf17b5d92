/*
 * Keeps a finger's points in view coordinates and converts them through the director at each
 * location call, so getDelta() is a difference of two converted points.
 */
#include "engine/Touch.h"

#include "engine/Director.h"

namespace engine {

void Touch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    previousPoint_ = point_;
    point_ = {x, y};
    if (!started_) {
        started_ = true;
        startPoint_ = previousPoint_ = point_;
    }
}

Vec2 Touch::getLocation() const {
    return Director::getInstance()->convertToGL(point_);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::getInstance()->convertToGL(previousPoint_);
}

Vec2 Touch::getStartLocation() const {
    return Director::getInstance()->convertToGL(startPoint_);
}

} // namespace engine
