/*
 * Opens a real SDL window on a private X server, draws a scene in it and feeds synthetic SDL
 * events through pollEvents. The test follows those events to touch and key listeners and to the
 * application's background and foreground callbacks. It replaces the director's view and the
 * DISPLAY variable for its duration, then puts both back so that other tests can go on with the
 * shared view. Where the server or a GLES 2 window cannot be had, it skips instead of failing.
 */
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/GL.h"
#include "engine/HeadlessGLContext.h"
#include "engine/Layer.h"
#include "engine/SDLGLView.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "support/GLContext.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The X and D-Bus client libraries keep allocations until exit; what they
// allocate while the window lives is not ours to check.
extern "C" void __lsan_disable() __attribute__((weak));
// Weak symbols have a null address when no leak checker is linked in, so they are tested before
// each call.
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

// Suspends leak tracking for the lifetime of the object. Being tied to scope, tracking also
// resumes when the test leaves early through a skip or a failed assertion.
struct LeakCheckOff {
    LeakCheckOff() {
        if (__lsan_disable) __lsan_disable();
    }
    ~LeakCheckOff() {
        if (__lsan_enable) __lsan_enable();
    }
};

// A private X server for the window, stopped when the test ends.
class Xvfb {
public:
    // Tries displays 90 to 98 and passes over those whose socket already exists. After starting a
    // server it waits for the socket to appear, up to 100 * 50 ms = 5 s. If none appears, stop()
    // sets pid_ back to -1, which lets the loop go on to the next number.
    Xvfb() {
        for (int n = 90; n < 99 && pid_ <= 0; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket)) continue;
            display_ = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                execl("/usr/bin/Xvfb", "Xvfb", display_.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                      static_cast<char*>(nullptr));
                // Reached only if execl failed. _exit ends the child without running the exit
                // handlers or flushing the buffers it copied from the test process.
                _exit(127);
            }
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!std::filesystem::exists(socket)) stop();
        }
    }
    ~Xvfb() { stop(); }
    [[nodiscard]] bool running() const { return pid_ > 0; }
    [[nodiscard]] const std::string& display() const { return display_; }

private:
    // Does nothing when no server runs, so the constructor and the destructor can both call it.
    // waitpid collects the ended child, which would otherwise remain as a zombie.
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace

TEST(SDLGLView, WindowDrawsAndTurnsMouseAndKeysIntoTouchesAndRemoteKeys) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb";
    Xvfb server;
    if (!server.running()) GTEST_SKIP() << "Xvfb did not start";
    const char* previousDisplay = getenv("DISPLAY");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string saved = previousDisplay ? previousDisplay : "";
    setenv("DISPLAY", server.display().c_str(), 1);
    // The last argument 0 keeps a value the user has already set, while DISPLAY above is
    // overwritten.
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);

    LeakCheckOff leakCheckOff;
    auto* director = engine::Director::getInstance();
    director->reset();
    engine::GLView* previousView = director->getOpenGLView();
    // Holds the old view across the swap, since the director may drop its reference when it is
    // given another one.
    if (previousView) previousView->retain();
    {
        auto* view = engine::SDLGLView::create("Egg test", engine::Size(320, 180));
        if (!view) {
            if (previousView) previousView->release();
            GTEST_SKIP() << "no GLES 2 window on this X server";
        }
        // The test's own reference keeps the view alive until end() has been called on it.
        view->retain();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(320, 180, engine::ResolutionPolicy::NO_BORDER);
        director->setProjection2D();
        EXPECT_TRUE(view->isOpenGLReady());
        EXPECT_EQ(view->getFrameSize(), engine::Size(320, 180));

        auto* scene = engine::Scene::create();
        auto* layer = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 320, 180);
        scene->addChild(layer);
        std::vector<engine::Vec2> began;
        int ended = 0;
        std::vector<int> keys;
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
            EXPECT_EQ(t->getID(), 0);
            began.push_back(t->getLocation());
            return true;
        };
        touches->onTouchEnded = [&](engine::Touch*, engine::Event*) { ++ended; };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keyboard = engine::EventListenerKeyboard::create();
        keyboard->onKeyReleased = [&](engine::KeyCode code, engine::Event*) { keys.push_back(static_cast<int>(code)); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keyboard, 1);
        director->runWithScene(scene);
        // The first loop makes the scene the running one, which the listener attached to the layer
        // depends on.
        director->mainLoop(0.f);

        // Drawn into the back buffer before the swap.
        director->getRenderer()->clear();
        scene->render(director->getRenderer());
        director->getRenderer()->render();
        // Reads one RGBA pixel at the centre of the 320 x 180 window. Index 2 is blue and index 0
        // is red, matching the blue layer.
        const auto pixels = engine::readFramebufferTopDown(160, 90, 1, 1);
        ASSERT_EQ(pixels.size(), 4u);
        EXPECT_EQ(pixels[2], 255);
        EXPECT_EQ(pixels[0], 0);
        view->swapBuffers();

        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 40;
        e.button.y = 30;
        SDL_PushEvent(&e);
        // The same event struct serves for the release, so the button and position stay as set
        // above.
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        SDL_Event k{};
        k.type = SDL_KEYUP;
        k.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&k);
        k.key.keysym.sym = SDLK_LEFT;
        SDL_PushEvent(&k);
        k.key.keysym.sym = SDLK_m;
        SDL_PushEvent(&k);
        k.key.keysym.sym = SDLK_p;
        SDL_PushEvent(&k);
        // The pushed events wait in SDL's queue until this call hands them on; no listener has run
        // before it.
        view->pollEvents();
        // The mouse y of 30 counts from the top of a window 180 high, so the touch arrives at 180
        // - 30 = 150.
        ASSERT_EQ(began.size(), 1u);
        EXPECT_EQ(began[0], engine::Vec2(40, 150));  // y up in GL coordinates
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(keys, (std::vector<int>{6, 159, 18, 165}));  // back, left arrow, menu, play

        // The B key and minimising send the app away and back, once each way.
        struct Visits : engine::Application {
            bool applicationDidFinishLaunching() override { return true; }
            void applicationDidEnterBackground() override { log += "b"; }
            void applicationWillEnterForeground() override { log += "f"; }
            std::string log;
        } app;
        k.key.keysym.sym = SDLK_b;
        SDL_PushEvent(&k);
        SDL_Event w{};
        w.type = SDL_WINDOWEVENT;
        w.window.event = SDL_WINDOWEVENT_MINIMIZED;  // already away: nothing more
        SDL_PushEvent(&w);
        SDL_PushEvent(&k);
        w.window.event = SDL_WINDOWEVENT_MINIMIZED;
        SDL_PushEvent(&w);
        w.window.event = SDL_WINDOWEVENT_RESTORED;
        SDL_PushEvent(&w);
        view->pollEvents();
        // The first B press sends the app away (b), and minimising it then adds nothing. The
        // second press brings it back (f), the next minimise sends it away (b) and restoring
        // returns it (f). The view is never handed app; constructing it is enough for the
        // callbacks to arrive.
        EXPECT_EQ(app.log, "bfbf");

        // The director lets go of the scene and of this view before end() shuts the window. The
        // release then gives back the reference taken after create().
        director->reset();
        director->setOpenGLView(previousView);
        view->end();
        view->release();
    }
    // The shared headless view comes back: rebuild its programs.
    if (support::glView()) engine::installGLDrawing();
    if (previousView) previousView->release();
    // An empty string stands for a variable that was not set before, so it is removed and not left
    // behind as an empty value.
    if (saved.empty()) {
        unsetenv("DISPLAY");
    } else {
        setenv("DISPLAY", saved.c_str(), 1);
    }
}
