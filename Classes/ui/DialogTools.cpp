/*
 * Helpers for building dialogs: a rectangle node, filled or outlined, and a generator of jittered
 * grid points.
 */
#include "ui/DialogTools.h"

#include <cstdlib>

#include "engine/Ref.h"

namespace zl::DialogTools {

ColoredRect* ColoredRect::create(const engine::Size& size, const engine::Color4F& color, bool solid) {
    return engine::createAutoreleased<ColoredRect>(size, color, solid);
}

bool ColoredRect::init(const engine::Size& size, const engine::Color4F& color, bool solid) {
    if (!engine::DrawNode::init()) return false;
    const engine::Vec2 end(size.width, size.height);
    if (solid) drawSolidRect(engine::Vec2(0, 0), end, color);
    else drawRect(engine::Vec2(0, 0), end, color);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

// Returns cell centres column by column, for every cell that starts inside the area. A 100 by 50
// area with 40 by 40 cells and no jitter gives x 20, 60, 100 and y 20, 60, so centres can reach or
// pass the edge.
std::vector<engine::Vec2> RandomGridGenerator::createGrid(const engine::Size& area, const engine::Vec2& cell,
                                                          int jitter, bool) {
    std::vector<engine::Vec2> points;
    if (cell.x <= 0 || cell.y <= 0) return points;  // an empty cell would never leave the area
    const auto shift = [jitter]() -> float {
        if (jitter <= 0) return 0.f;
        // Jitter 5 shifts by -2 to 2, jitter 4 by -2 to 1.
        return static_cast<float>(static_cast<int>(lrand48() % jitter) - jitter / 2);
    };
    for (int b = 0; area.width > static_cast<float>(b) * cell.x; ++b) {
        for (int c = 0; area.height > static_cast<float>(c) * cell.y; ++c) {
            // Separate statements fix the order of the random draws, which function arguments
            // would leave open.
            const float jx = shift();
            const float jy = shift();
            points.emplace_back(static_cast<float>(b) * cell.x + jx + cell.x / 2,
                                static_cast<float>(c) * cell.y + jy + cell.y / 2);
        }
    }
    return points;
}

} // namespace zl::DialogTools
