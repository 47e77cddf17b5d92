#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

// Control points of a spline path.
class PointArray : public Ref {
public:
    static PointArray* create(size_t capacity);
    bool init(size_t capacity) { points_.reserve(capacity); return true; }

    void addControlPoint(const Vec2& point) { points_.push_back(point); }
    // Clamped to the valid range; (0,0) when empty.
    [[nodiscard]] Vec2 getControlPointAtIndex(long index) const;
    [[nodiscard]] size_t count() const { return points_.size(); }
    [[nodiscard]] const std::vector<Vec2>& getControlPoints() const { return points_; }
    [[nodiscard]] PointArray* clone() const;

private:
    std::vector<Vec2> points_;
};

} // namespace engine
