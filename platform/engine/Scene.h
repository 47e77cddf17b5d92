#pragma once

#include "engine/Node.h"

namespace engine {

class Camera;

// The root of a drawn tree.  Like a layer it fills the window and places
// its origin at its position.  It owns a default camera (a child, so it
// enters and exits with the scene).  The scene keeps its own reference to the
// camera, so removing every child leaves the view it draws with intact.
class Scene : public Node {
public:
    static Scene* create();
    ~Scene() override;
    bool init() override;

    [[nodiscard]] Camera* getDefaultCamera() const { return defaultCamera_; }
    [[nodiscard]] std::vector<Camera*> getCameras() const;

    // Draws the scene as the running scene: with the default camera's view.
    virtual void render(Renderer* renderer);

protected:
    Camera* defaultCamera_ = nullptr;
};

} // namespace engine
