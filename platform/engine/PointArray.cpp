/*
 * Creates, reads and copies the list of control points that describes a spline path.
 */
#include "engine/PointArray.h"

#include <algorithm>

namespace engine {

PointArray* PointArray::create(size_t capacity) {
    return createAutoreleased<PointArray>(capacity);
}

Vec2 PointArray::getControlPointAtIndex(long index) const {
    if (points_.empty()) return {};
    // Signed, so that index -1 clamps to the first point instead of wrapping.
    const long last = static_cast<long>(points_.size()) - 1;
    return points_[static_cast<size_t>(std::clamp(index, 0L, last))];
}

PointArray* PointArray::clone() const {
    PointArray* copy = create(points_.size());
    copy->points_ = points_;
    return copy;
}

} // namespace engine
