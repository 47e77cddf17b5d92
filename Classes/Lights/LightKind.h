#pragma once

namespace zl::Lights {

enum class LightKind { Spot = 1, Radial = 2 };

} // namespace zl::Lights
