/*
 * Backs the engine's GL view with an offscreen context, so that frames are drawn without a window
 * and can be read back as pixels. A view is usable once initContext has stored a context; the
 * methods that need one check context_ first. Sizes and the design viewport are kept by the GLView
 * base, and the overrides here let the base update them before passing the result on to GL.
 */
#include "engine/HeadlessGLView.h"

#include "engine/DrawNode.h"
#include "engine/Log.h"

#include <cmath>

namespace engine {

HeadlessGLView* HeadlessGLView::create(const std::string& title, const Size& frameSize) {
    std::string error;
    HeadlessGLView* view = create(title, frameSize, error);
    if (!view) log("HeadlessGLView: %s", error.c_str());
    return view;
}

HeadlessGLView* HeadlessGLView::create(const std::string& title, const Size& frameSize, std::string& error) {
    auto* view = new HeadlessGLView(title);
    view->frameSize_ = frameSize;
    // A view that gets no context is released here and never reaches the autorelease pool, so the
    // caller sees only null and the reason in error.
    if (!view->initContext(error)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

void HeadlessGLView::installAsDefault(const Size& frameSize) {
    // The size is captured by value, since the factory outlives the argument it came from.
    GLView::setFactory([frameSize](const std::string& title) -> GLView* { return create(title, frameSize); });
}

HeadlessGLView::HeadlessGLView(const std::string& title) : GLView(title) {}

HeadlessGLView::~HeadlessGLView() = default;

bool HeadlessGLView::initContext(std::string& error) {
    // Rounds to whole pixels and keeps at least one, so a frame size of 0.4 by 0 still asks for a
    // 1 by 1 framebuffer.
    const int w = std::max(1, static_cast<int>(std::lround(frameSize_.width)));
    const int h = std::max(1, static_cast<int>(std::lround(frameSize_.height)));
    context_ = HeadlessGLContext::create(w, h, &error);
    if (!context_) return false;
    installGLDrawing();
    applyViewport();
    return true;
}

void HeadlessGLView::setFrameSize(float width, float height) {
    GLView::setFrameSize(width, height);
    if (!context_) return;
    (void)context_->makeCurrent();
    // The context has to be current by now, because resizing reallocates GL objects. Binding and
    // viewport follow, so drawing continues on the new attachments.
    context_->resize(std::max(1, static_cast<int>(std::lround(width))), std::max(1, static_cast<int>(std::lround(height))));
    context_->bindFramebuffer();
    applyViewport();
}

void HeadlessGLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    GLView::setDesignResolutionSize(width, height, policy);
    applyViewport();
}

void HeadlessGLView::applyViewport() {
    if (!context_) return;
    const Rect& vp = viewPort_;
    // Until the base has a viewport with an area, the whole framebuffer is used.
    if (vp.size.width > 0.f && vp.size.height > 0.f) {
        glViewport(static_cast<GLint>(std::lround(vp.origin.x)), static_cast<GLint>(std::lround(vp.origin.y)),
                   static_cast<GLsizei>(std::lround(vp.size.width)), static_cast<GLsizei>(std::lround(vp.size.height)));
    } else {
        glViewport(0, 0, context_->width(), context_->height());
    }
}

void HeadlessGLView::setScissorInPoints(float x, float y, float w, float h) {
    GLView::setScissorInPoints(x, y, w, h);
    const Rect& r = scissorPixels_;
    // Halves in the origin round upwards, also below zero: -2.5 becomes -2 here, where lround
    // would give -3.
    glScissor(static_cast<GLint>(std::floor(r.origin.x + 0.5f)), static_cast<GLint>(std::floor(r.origin.y + 0.5f)),
              static_cast<GLsizei>(std::lround(r.size.width)), static_cast<GLsizei>(std::lround(r.size.height)));
}

void HeadlessGLView::swapBuffers() {
    // There is no second buffer to swap; a frame's end is only counted and its commands flushed,
    // and the pixels stay in the framebuffer for readPixels.
    ++swaps_;
    glFlush();
}

void HeadlessGLView::makeCurrent() {
    if (!context_) return;
    (void)context_->makeCurrent();
    context_->bindFramebuffer();
    applyViewport();
}

std::vector<uint8_t> HeadlessGLView::readPixels() const { return context_ ? context_->readPixels() : std::vector<uint8_t>{}; }

} // namespace engine
