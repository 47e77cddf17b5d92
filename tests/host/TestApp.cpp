// A tiny application for the launcher's tests: a white scene that logs the
// touches and keys reaching it, and the life-cycle calls.
#include <jni.h>

#include <cmath>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace {

class TestApp : public engine::Application {
public:
    void initGLContextAttrs() override {
        engine::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
        engine::log("test app: context attributes");
    }

    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::NO_BORDER);
        auto* scene = engine::Scene::create();
        auto* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
        scene->addChild(white);
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [](engine::Touch* touch, engine::Event*) {
            const auto at = touch->getLocation();
            engine::log("test app: touch began at %.0f %.0f", at.x, at.y);
            return true;
        };
        touches->onTouchEnded = [](engine::Touch*, engine::Event*) { engine::log("test app: touch ended"); };
        touches->onTouchCancelled = [](engine::Touch*, engine::Event*) { engine::log("test app: touch cancelled"); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, white);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [](engine::KeyCode, engine::Event*) {
            // How far the engine clock moved since the previous press, so a
            // script can check that one frame is one frame of wall time.
            // Microseconds, rounded once: a frame is 16 667 us, so whole
            // milliseconds read at both ends could differ by one more.
            static long long previous = -1;
            const long long now = engine::Clock::nowMicroseconds();
            if (previous >= 0)
                engine::log("test app: clock moved %lld ms since the previous key", std::llround((now - previous) / 1000.0));
            previous = now;
        };
        keys->onKeyReleased = [](engine::KeyCode code, engine::Event*) {
            engine::log("test app: key %d", static_cast<int>(code));
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
        director->runWithScene(scene);
        engine::log("test app: launched");
        return true;
    }

    void applicationDidEnterBackground() override { engine::log("test app: background"); }
    void applicationWillEnterForeground() override { engine::log("test app: foreground"); }
};

TestApp* app = nullptr;

} // namespace

extern "C" void egg_native_init(JNIEnv*) {
    TestApp* previous = app;
    app = new TestApp;
    delete previous;
}
