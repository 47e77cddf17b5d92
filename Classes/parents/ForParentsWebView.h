#pragma once

namespace engine {
class Scene;
}

namespace zl {

// The older for-parents page as a scene of its own.  This build goes straight
// back to the main menu; the full scene shows the packaged page in a web view.
class ForParentsWebView {
public:
    // A new scene.
    [[nodiscard]] static engine::Scene* scene();
};

} // namespace zl
