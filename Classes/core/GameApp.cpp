#include "core/GameApp.h"

#include <jni.h>

#include <memory>

#include "android/log.h"
#include "audio/FMODEngine.h"
#include "audio/SoundsController.h"
#include "core/AppLifeController.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "game/MyAchievements.h"
#include "game/SplashScene.h"

namespace {
std::unique_ptr<GameApp>& owner() {
    static std::unique_ptr<GameApp> app;
    return app;
}
} // namespace

extern "C" void egg_native_init(JNIEnv*) {
    __android_log_print(ANDROID_LOG_DEBUG, "main", "egg_native_init");
    auto fresh = std::make_unique<GameApp>();
    // The earlier application goes only after the new one is in place.
    std::unique_ptr<GameApp> earlier = std::move(owner());
    owner() = std::move(fresh);
    earlier.reset();
}

void GameApp::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
    zl::Shared::audioType = 3;
    zl::SoundsController::shared()->setAudioEngine(zl::SoundEngine::FMODEngine::getInstance());
    auto* achievements = new MyAchievements;  // lives as long as the process
    const bool started = zl::Shared::initGame(achievements, &SplashScene::goToMenu);
    zl::Shared::setAllowRetina(false);
    // An unusable info plist has ended the director: there is nothing to run.
    if (started) engine::Director::getInstance()->runWithScene(SplashScene::scene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    auto* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();
    zl::AppLifeController::enteredBackground();
}

void GameApp::applicationWillEnterForeground() {
    auto* director = engine::Director::getInstance();
    director->startAnimation();
    director->resume();
    zl::AppLifeController::willEnterForeground();
}
