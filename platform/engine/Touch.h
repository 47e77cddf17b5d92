#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

// One finger.  View coordinates are design points with y pointing down;
// locations are GL (design) coordinates with y up, converted by the director.
class Touch : public Ref {
public:
    Touch() = default;

    // The first call sets start, previous and current to (x, y); later calls
    // move current to previous first.  (x, y) are view coordinates.
    void setTouchInfo(int id, float x, float y);

    [[nodiscard]] int getID() const { return id_; }
    [[nodiscard]] Vec2 getLocation() const;
    [[nodiscard]] Vec2 getPreviousLocation() const;
    [[nodiscard]] Vec2 getStartLocation() const;
    [[nodiscard]] Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }
    [[nodiscard]] Vec2 getLocationInView() const { return point_; }
    [[nodiscard]] Vec2 getPreviousLocationInView() const { return previousPoint_; }
    [[nodiscard]] Vec2 getStartLocationInView() const { return startPoint_; }

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 point_;
    Vec2 previousPoint_;
    Vec2 startPoint_;
};

} // namespace engine
