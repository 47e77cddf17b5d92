#pragma once

#include <functional>

#include "engine/Vec2.h"

namespace zl {

// Motion and location: no sensors are read on this platform.
class CoreMotionManager {
public:
    static void create(std::function<void(engine::Vec2)>, double*) {}
    static void start() {}
    static void stop() {}
    static void startLocation() {}
    static void stopLocation() {}
    static void getAccuracy() {}
};

} // namespace zl
