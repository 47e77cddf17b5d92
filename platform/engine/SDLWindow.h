#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// A desktop window with an OpenGL ES 2 context (SDL2), for playing the game on
// this machine.  The mouse is the first finger; arrows, Enter, Escape and
// Backspace are the remote's keys (Escape and Backspace both mean back), M is
// menu and P play.  Minimising and restoring the window (or the B key, which
// toggles) send the app to the background and back.
class SDLWindow {
public:
    struct Attributes {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    };
    enum class Key { Left, Right, Up, Down, Enter, Back, Menu, Play };
    enum class Phase { Began, Moved, Ended };
    struct Handlers {
        // View coordinates in pixels, y down.
        std::function<void(Phase, float x, float y)> touch;
        std::function<void(Key)> keyReleased;
        std::function<void()> quit;
        // false: the app leaves the screen; true: it comes back.
        std::function<void(bool shown)> visibility;
    };

    // Null when no display or no ES 2 context is available (error in *error).
    // SDL's offscreen and dummy video drivers count as no display: a window
    // nobody sees is no use here.
    [[nodiscard]] static std::unique_ptr<SDLWindow> create(const std::string& title, int width, int height,
                                                           const Attributes& attributes, std::string* error = nullptr);
    // The usable area of the first display (without panels and docks) in
    // screen coordinates; false (error in *error) without a display.
    [[nodiscard]] static bool usableDisplaySize(int& width, int& height, std::string* error = nullptr);
    ~SDLWindow();
    SDLWindow(const SDLWindow&) = delete;
    SDLWindow& operator=(const SDLWindow&) = delete;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    void swapBuffers();
    // Delivers pending input to the handlers; returns false once the window was closed.
    bool pollEvents(const Handlers& handlers);
    [[nodiscard]] bool isOpen() const { return open_; }

private:
    SDLWindow() = default;
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    int width_ = 0;
    int height_ = 0;
    bool open_ = false;
    bool mouseDown_ = false;
    bool hidden_ = false;
};

} // namespace engine
