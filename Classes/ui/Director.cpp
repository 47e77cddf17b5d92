/*
 * Timing calls made on this object end up at the process's director: the four overrides ask
 * isSingleton whether that director is this very object, and by the answer run the base-class code
 * or forward the call. The two splash methods override nothing and go to the singleton directly,
 * whichever object they are called on.
 */
#include "ui/Director.h"

#include "engine/GL.h"
#include "engine/GLView.h"

namespace zl {
namespace {

// Installed as the process's director, forwarding to the singleton would
// call itself forever; it then runs the engine's own code instead.
bool isSingleton(const Director* d) { return engine::Director::getInstance() == d; }

} // namespace

void Director::startAnimation() {
    if (isSingleton(this)) return engine::Director::startAnimation();
    engine::Director::getInstance()->startAnimation();
}

void Director::stopAnimation() {
    if (isSingleton(this)) return engine::Director::stopAnimation();
    engine::Director::getInstance()->stopAnimation();
}

void Director::mainLoop() {
    if (isSingleton(this)) return engine::Director::mainLoop();
    engine::Director::getInstance()->mainLoop();
}

void Director::setAnimationInterval(double seconds) {
    // The interval is narrowed to float before the choice, so both paths pass on the same value.
    const float interval = static_cast<float>(seconds);
    if (isSingleton(this)) return engine::Director::setAnimationInterval(interval);
    engine::Director::getInstance()->setAnimationInterval(interval);
}

void Director::drawSplashScreen() {
    glClearColor(1.f, 1.f, 1.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) view->swapBuffers();
}

void Director::runWithSplashScene(engine::Scene* scene) { engine::Director::getInstance()->runWithScene(scene); }

} // namespace zl
