#pragma once

#include <functional>

#include "engine/Ref.h"

namespace zl {

// The heading sensor of other platforms; this one has none, so nothing is reported.
class CompassManager : public engine::Ref {
public:
    static CompassManager* create(std::function<void(double)> onHeading);
    void start() {}
    void stop() {}

private:
    CompassManager() = default;
};

} // namespace zl
