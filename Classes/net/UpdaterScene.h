#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"

namespace engine {
class Scene;
}

namespace zl {

class UpdaterManager;

// Runs a user-driven update before the game and then continues to the scene
// its creator's factory makes.  Nothing in this game opens it.
class UpdaterScene : public engine::Layer {
public:
    using Factory = std::function<engine::Scene*()>;

    // Null for an empty factory (it would have nothing to continue to) or
    // when the layer cannot be made.
    [[nodiscard]] static engine::Scene* scene(const std::string& appId, Factory factory);

    void onEnter() override;
    void continueToGame();
    void continueToGameAfterDelay();

    [[nodiscard]] UpdaterManager* getManager() const { return manager_; }

private:
    std::string appId_;
    Factory factory_;
    UpdaterManager* manager_ = nullptr;
};

} // namespace zl
