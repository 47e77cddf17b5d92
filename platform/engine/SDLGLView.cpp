/*
 * Runs the engine's GL view inside an SDLWindow. Creation opens the window, feeds its real size to
 * the GLView base and sets the viewport. From then on polling turns window callbacks into the
 * base's touch and key calls and the application's foreground and background changes. The window
 * also carries the GL context, so the drawing calls depend on window_ being set, and ending the
 * view destroys both.
 */
#include "engine/SDLGLView.h"

#include "engine/Application.h"

#include "engine/Event.h"
#include "engine/GL.h"
#include "engine/DrawNode.h"
#include "engine/Log.h"

#include <cmath>

namespace engine {

SDLGLView* SDLGLView::create(const std::string& title, const Size& frameSize) {
    auto* view = new SDLGLView(title);
    // Read once, here: attributes changed after this call don't reach the window.
    const GLContextAttrs a = GLView::getGLContextAttrs();
    SDLWindow::Attributes attributes;
    attributes.red = a.redBits;
    attributes.green = a.greenBits;
    attributes.blue = a.blueBits;
    attributes.alpha = a.alphaBits;
    attributes.depth = a.depthBits;
    attributes.stencil = a.stencilBits;
    std::string error;
    view->window_ = SDLWindow::create(title, static_cast<int>(frameSize.width), static_cast<int>(frameSize.height),
                                      attributes, &error);
    if (!view->window_) {
        log("SDLGLView: %s", error.c_str());
        view->release();
        return nullptr;
    }
    // The window's drawable size is used, not the requested frameSize, as the two can differ.
    view->GLView::setFrameSize(static_cast<float>(view->window_->width()), static_cast<float>(view->window_->height()));
    // Must follow SDLWindow::create, which makes the GL context current and loads the GL
    // functions.
    installGLDrawing();
    view->applyViewport();
    view->autorelease();
    return view;
}

SDLGLView::SDLGLView(const std::string& title) : GLView(title) {}
SDLGLView::~SDLGLView() = default;

void SDLGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    GLView::setDesignResolutionSize(width, height, policy);
    applyViewport();
}

void SDLGLView::applyViewport() {
    if (!window_) return;
    const Rect& vp = viewPort_;
    // An empty viewport rectangle falls back to the whole window.
    if (vp.size.width > 0.f && vp.size.height > 0.f) {
        glViewport(static_cast<GLint>(std::lround(vp.origin.x)), static_cast<GLint>(std::lround(vp.origin.y)),
                   static_cast<GLsizei>(std::lround(vp.size.width)), static_cast<GLsizei>(std::lround(vp.size.height)));
    } else {
        glViewport(0, 0, window_->width(), window_->height());
    }
}

void SDLGLView::setScissorInPoints(float x, float y, float w, float h) {
    GLView::setScissorInPoints(x, y, w, h);
    const Rect& r = scissorPixels_;
    // floor(x + 0.5) and lround differ on negative halves: an origin of -2.5 gives -2 here, where
    // lround would give -3.
    glScissor(static_cast<GLint>(std::floor(r.origin.x + 0.5f)), static_cast<GLint>(std::floor(r.origin.y + 0.5f)),
              static_cast<GLsizei>(std::lround(r.size.width)), static_cast<GLsizei>(std::lround(r.size.height)));
}

void SDLGLView::swapBuffers() {
    if (window_) window_->swapBuffers();
}

void SDLGLView::pollEvents() {
    if (!window_) return;
    SDLWindow::Handlers handlers;
    handlers.touch = [this](SDLWindow::Phase phase, float x, float y) {
        switch (phase) {
        case SDLWindow::Phase::Began: touchBegan(0, x, y); break;
        case SDLWindow::Phase::Moved: touchMoved(0, x, y); break;
        case SDLWindow::Phase::Ended: touchEnded(0, x, y); break;
        }
    };
    handlers.keyReleased = [this](SDLWindow::Key key) {
        KeyCode code = KeyCode::KEY_NONE;
        switch (key) {
        case SDLWindow::Key::Left: code = KeyCode::KEY_LEFT_ARROW; break;
        case SDLWindow::Key::Right: code = KeyCode::KEY_RIGHT_ARROW; break;
        case SDLWindow::Key::Up: code = KeyCode::KEY_UP_ARROW; break;
        case SDLWindow::Key::Down: code = KeyCode::KEY_DOWN_ARROW; break;
        case SDLWindow::Key::Enter: code = KeyCode::KEY_ENTER; break;
        case SDLWindow::Key::Back: code = KeyCode::KEY_BACK; break;
        case SDLWindow::Key::Menu: code = KeyCode::KEY_MENU; break;
        case SDLWindow::Key::Play: code = KeyCode::KEY_PLAY; break;
        }
        // The window reports releases only, so press and release are sent together, and how long a
        // key was held is not known.
        handleKeyPressed(static_cast<int>(code));
        handleKeyReleased(static_cast<int>(code));
    };
    handlers.visibility = [](bool shown) {
        Application* app = Application::getInstance();
        if (!app) return;
        if (shown) app->enterForeground();
        else app->enterBackground();
    };
    // Calls the base version on purpose: SDLGLView::end would destroy window_ while its pollEvents
    // is still running.
    handlers.quit = [this] { GLView::end(); };
    window_->pollEvents(handlers);
}

void SDLGLView::end() {
    GLView::end();
    // From here isOpenGLReady is false, and swapping, polling and applyViewport return at once.
    window_.reset();
}

} // namespace engine
