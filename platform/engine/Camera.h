#pragma once

#include "engine/Node.h"

namespace engine {

// A scene's 2-D camera.  It starts at the centre of the window (the centre
// of the visible rectangle); moving it pans the view the opposite way.
class Camera : public Node {
public:
    static Camera* create();
    bool init() override;

    // The translation the scene is drawn with.
    [[nodiscard]] Mat4 getViewMatrix() const;
    [[nodiscard]] const Vec2& getHomePosition() const { return home_; }

private:
    Vec2 home_;
};

} // namespace engine
