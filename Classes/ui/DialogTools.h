#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/DrawNode.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace zl::DialogTools {

// One axis-aligned rectangle from (0, 0) to its size, solid or outlined.
class ColoredRect : public engine::DrawNode {
public:
    [[nodiscard]] static ColoredRect* create(const engine::Size& size, const engine::Color4F& color, bool solid);
    bool init(const engine::Size& size, const engine::Color4F& color, bool solid);
    using engine::DrawNode::init;
};

class RandomGridGenerator {
public:
    // Cell centres, column-major, each moved by up to half the jitter (drawn
    // with lrand48, x first).  A jitter of 0 or less moves nothing.
    [[nodiscard]] static std::vector<engine::Vec2> createGrid(const engine::Size& area, const engine::Vec2& cell,
                                                              int jitter, bool unused);
};

} // namespace zl::DialogTools
