/*
 * Creates autoreleased objects and drops the heading callback; callers retain what they keep.
 */
#include "core/CompassManager.h"

namespace zl {

CompassManager* CompassManager::create(std::function<void(double)>) {
    auto* manager = new CompassManager();
    manager->autorelease();
    return manager;
}

} // namespace zl
