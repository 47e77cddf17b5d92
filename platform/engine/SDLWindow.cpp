/*
 * Wraps one SDL window and its OpenGL ES 2 context. Creation goes from video subsystem to window
 * to context, and a failure at any step undoes the earlier ones, so an existing object holds all
 * three and its destructor frees them in reverse. Polling drains SDL's queue and turns raw events
 * into touch phases, keys and visibility changes, using mouseDown_ and hidden_ to drop events that
 * would not change anything.
 */
#include "engine/SDLWindow.h"

#include "engine/GL.h"
#include "engine/GLStateCache.h"

#include <SDL2/SDL.h>

namespace engine {
namespace {

void* sdlLoader(const char* name) { return SDL_GL_GetProcAddress(name); }

// Starts SDL's video; false (error in *error) unless its driver shows windows.
bool startVideo(std::string* error) {
    // GLES through EGL, as on the phone; it also coexists with a headless EGL
    // context of the same process, which GLX does not.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // SDL counts subsystem starts, so a true result here leaves one count that the caller must
    // give back with SDL_QuitSubSystem. The failing paths leave none.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Copied into a string because the name is still needed for the message, and SDL owns the
    // original.
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy") {
        if (error) *error = "SDL's video driver '" + name + "' shows no window";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

} // namespace

bool SDLWindow::usableDisplaySize(int& width, int& height, std::string* error) {
    if (!startVideo(error)) return false;
    SDL_Rect bounds{};
    const bool ok = SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
    // width and height are written on success only; on failure the caller's values stay as they
    // were.
    if (ok) {
        width = bounds.w;
        height = bounds.h;
    } else if (error) {
        *error = SDL_GetError();
    }
    // Balances startVideo on both outcomes, and comes after SDL_GetError so that the message is
    // read first.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

std::unique_ptr<SDLWindow> SDLWindow::create(const std::string& title, int width, int height,
                                             const Attributes& a, std::string* error) {
    if (!startVideo(error)) return nullptr;
    // SDL applies these attributes to windows and contexts made later, so they must all be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        if (error) *error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Asks for swaps in step with the display's refresh. The result is ignored, so a driver that
    // refuses still gets a working window.
    SDL_GL_SetSwapInterval(1);
    std::unique_ptr<SDLWindow> self(new SDLWindow);
    self->window_ = window;
    self->context_ = context;
    // Measured once, in pixels. The window is created without the resizable flag, and nothing
    // updates these fields later.
    SDL_GL_GetDrawableSize(window, &self->width_, &self->height_);
    self->open_ = true;
    // Needs the context made current above, since the function addresses are looked up through it.
    gl::loadGLExtensions(sdlLoader);
    // State remembered from an earlier context says nothing about this new one.
    GLStateCache::reset();
    return self;
}

SDLWindow::~SDLWindow() {
    // The context goes before the window it was created for, and the video subsystem last.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SDLWindow::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

bool SDLWindow::pollEvents(const Handlers& h) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Never set back to true. The loop still delivers the events queued behind the quit.
            open_ = false;
            if (h.quit) h.quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // mouseDown_ pairs the phases: each Began is followed by one Ended before the next
            // Began, and movement without the button held is dropped.
            if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                if (h.touch) h.touch(Phase::Began, float(e.button.x), float(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && h.touch) h.touch(Phase::Moved, float(e.motion.x), float(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                if (h.touch) h.touch(Phase::Ended, float(e.button.x), float(e.button.y));
            }
            break;
        case SDL_KEYUP: {
            if (!h.keyReleased) break;
            switch (e.key.keysym.sym) {
            case SDLK_LEFT: h.keyReleased(Key::Left); break;
            case SDLK_RIGHT: h.keyReleased(Key::Right); break;
            case SDLK_UP: h.keyReleased(Key::Up); break;
            case SDLK_DOWN: h.keyReleased(Key::Down); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: h.keyReleased(Key::Enter); break;
            case SDLK_ESCAPE:
            case SDLK_BACKSPACE: h.keyReleased(Key::Back); break;
            case SDLK_m: h.keyReleased(Key::Menu); break;
            case SDLK_p: h.keyReleased(Key::Play); break;
            case SDLK_b:
                hidden_ = !hidden_;
                if (h.visibility) h.visibility(!hidden_);
                break;
            default: break;
            }
            break;
        }
        case SDL_WINDOWEVENT: {
            const bool minimised = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
            const bool restored = e.window.event == SDL_WINDOWEVENT_RESTORED;
            // Reports real changes only, as the B key shares hidden_. If B has already hidden the
            // app, minimising is ignored, and restoring then reports shown = true.
            if ((minimised && !hidden_) || (restored && hidden_)) {
                hidden_ = minimised;
                if (h.visibility) h.visibility(!hidden_);
            }
            break;
        }
        default: break;
        }
    }
    return open_;
}

} // namespace engine
