#pragma once

#include <jni.h>

#include "engine/Application.h"

// The game's application object: the engine's way into the system.
class GameApp : public engine::Application {
public:
    GameApp() = default;
    ~GameApp() override = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};

// The engine calls this when the game library starts.  A second call
// replaces the application object (and deletes the first once the new one is
// in place).
extern "C" void egg_native_init(JNIEnv* env);
