// A tiny application for the launcher's tests: a white scene that logs the
// touches and keys reaching it, and the life-cycle calls; it counts taps in
// the store ("taps"), logs each second of engine time, logs the stored
// "greeting" at launch, and the menu key pauses the director.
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
#include "engine/UserDefault.h"

namespace {

long long frames = 0;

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
            auto* store = engine::UserDefault::getInstance();
            store->setIntegerForKey("taps", store->getIntegerForKey("taps", 0) + 1);
            (void)store->flush();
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
            static long long previousFrame = 0;
            const long long now = engine::Clock::nowMicroseconds();
            if (previous >= 0) {
                engine::log("test app: clock moved %lld ms since the previous key", std::llround((now - previous) / 1000.0));
                engine::log("test app: %lld frames since the previous key", frames - previousFrame);
            }
            previous = now;
            previousFrame = frames;
        };
        keys->onKeyReleased = [](engine::KeyCode code, engine::Event*) {
            engine::log("test app: key %d", static_cast<int>(code));
            if (code == engine::KeyCode::KEY_MENU) engine::Director::getInstance()->pause();
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
        white->schedule([](float) {
            if (++frames % 60 == 0) engine::log("test app: engine time %lld s", frames / 60);
        }, 0.f, "test app: frames");
        director->runWithScene(scene);
        engine::log("test app: launched");
        const std::string greeting = engine::UserDefault::getInstance()->getStringForKey("greeting", "none");
        engine::log("test app: stored greeting %s", greeting.c_str());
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
