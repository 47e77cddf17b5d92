#pragma once

#include <boost/function.hpp>

namespace engine {
class Scene;
}

// A process-wide slot for the function that builds the menu scene, so
// framework code can return to the menu without knowing the game's class.
class IMenuScene {
public:
    static void setFactory(boost::function<engine::Scene*()> factory);
    // Throws boost::bad_function_call when no factory is set.
    [[nodiscard]] static engine::Scene* scene();

private:
    static boost::function<engine::Scene*()> factory;
};
