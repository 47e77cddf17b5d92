#pragma once

#include "engine/Director.h"
#include "engine/IMEDispatcher.h"

namespace engine {
class Scene;
}

namespace zl {

// A director that hands every timing call to the engine's director.  The
// game never makes one; it stays for apps that install their own.
class Director : public engine::Director, public engine::IMEDelegate {
public:
    void startAnimation() override;
    void stopAnimation() override;
    void mainLoop() override;
    void setAnimationInterval(double seconds) override;

    // Clears to white and shows it at once, before any scene exists.
    void drawSplashScreen();
    void runWithSplashScene(engine::Scene* scene);
};

} // namespace zl
