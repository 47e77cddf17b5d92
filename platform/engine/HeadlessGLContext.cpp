/*
 * Creates an OpenGL ES 2 context with no window or surface and draws into a framebuffer object of
 * its own. create opens the surfaceless EGL display, makes the context current, loads the GL
 * extensions, builds the framebuffer and then resets the state cache, in that order. The GL
 * methods act on whichever context is current, so this one has to be current when they are called.
 * Pixels come back through readFramebufferTopDown, which flips GL's bottom-up rows.
 */
#include "engine/HeadlessGLContext.h"

#include "engine/GLStateCache.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {
namespace {

void* eglLoader(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

// Appends the EGL error as four hex digits, for example 0x3008 for a bad display. eglGetError also
// clears the error, so it has to be read before another EGL call; with a null error string it is
// not read at all.
void fail(std::string* error, const std::string& what) {
    if (error) *error = what + " (EGL error 0x" + [] {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04x", static_cast<unsigned>(eglGetError()));
        return std::string(buf);
    }() + ")";
}

} // namespace

// Returns null on failure, with the reason in error when that is given. On success the new context
// stays current on the calling thread, with its framebuffer bound.
std::unique_ptr<HeadlessGLContext> HeadlessGLContext::create(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "framebuffer size must be positive";
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        fail(error, "eglGetPlatformDisplayEXT is not available");
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        fail(error, "no surfaceless EGL display");
        return nullptr;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        fail(error, "eglInitialize failed");
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        fail(error, "eglBindAPI(EGL_OPENGL_ES_API) failed");
        return nullptr;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds even when nothing matches, so the count is checked as well.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        fail(error, "no EGL config for OpenGL ES 2");
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        fail(error, "eglCreateContext failed");
        return nullptr;
    }
    // From here the object owns the context, so an early return destroys it, and any GL objects
    // made so far, through the destructor.
    std::unique_ptr<HeadlessGLContext> self(new HeadlessGLContext);
    self->display_ = display;
    self->context_ = context;
    self->width_ = width;
    self->height_ = height;
    if (!self->makeCurrent()) {
        fail(error, "eglMakeCurrent without a surface failed");
        return nullptr;
    }
    gl::loadGLExtensions(eglLoader);
    if (!self->createFramebuffer(error)) return nullptr;
    // createFramebuffer binds textures directly, without telling the cache; the reset brings
    // record and GL into line. It does not touch the framebuffer binding, so fbo_ stays bound.
    GLStateCache::reset();
    return self;
}

// GL names can be deleted only while their context is current, so this context is made current for
// the clean-up and the earlier one is restored at the end. If this context was itself the current
// one, none is current afterwards.
HeadlessGLContext::~HeadlessGLContext() {
    if (!display_) return;
    auto display = static_cast<EGLDisplay>(display_);
    if (context_) {
        // Another context may be the current one (a view replacing this one):
        // it stays current afterwards.
        EGLContext previous = eglGetCurrentContext();
        EGLDisplay previousDisplay = eglGetCurrentDisplay();
        const bool wasCurrent = previous == static_cast<EGLContext>(context_);
        if (makeCurrent()) {
            if (wasCurrent) {
                destroyFramebuffer();
            } else {
                // The state cache describes the other context: leave it alone.
                glDeleteFramebuffers(1, &fbo_);
                glDeleteRenderbuffers(1, &depthStencil_);
                glDeleteTextures(1, &color_);
            }
        }
        // EGL only marks a context for deletion while it is still current, so it is unbound before
        // being destroyed.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(context_));
        if (previous != EGL_NO_CONTEXT && previous != static_cast<EGLContext>(context_)) {
            eglMakeCurrent(previousDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, previous);
        }
    }
    // The display is shared by every context of the process; Mesa keeps it
    // until exit, so it is not terminated here.
}

bool HeadlessGLContext::makeCurrent() const {
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(context_)) == EGL_TRUE;
}

// Builds the colour texture and the depth-stencil buffer at width_ x height_, attaches them and
// leaves the framebuffer bound and cleared to opaque black. A size over the smaller of the two GL
// limits fails before anything is created. After a later failure the names stay in the members for
// destroyFramebuffer to delete.
bool HeadlessGLContext::createFramebuffer(std::string* error) {
    GLint maxTexture = 0, maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    const GLint largest = std::min(maxTexture, maxRenderbuffer);
    if (largest > 0 && (width_ > largest || height_ > largest)) {
        if (error)
            *error = "the frame " + std::to_string(width_) + "x" + std::to_string(height_) +
                     " is larger than an offscreen framebuffer can be (at most " + std::to_string(largest) + "x" +
                     std::to_string(largest) + ")";
        return false;
    }
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // ES 2 treats a texture whose sides are not powers of two as complete only with clamped edges
    // and a filter without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    // One packed buffer serves both attachments; core ES 2 has no combined depth-stencil
    // attachment point.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "offscreen framebuffer incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

// The texture goes through the state cache, so no unit keeps recording a name that GL may reuse.
// Zeroing the names makes a second call do nothing.
void HeadlessGLContext::destroyFramebuffer() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (color_) GLStateCache::deleteTexture(color_);
    fbo_ = depthStencil_ = color_ = 0;
}

// A size that is not positive or has not changed is ignored. Otherwise the framebuffer is rebuilt
// from scratch, so its old contents are lost and the new one starts out cleared and bound.
void HeadlessGLContext::resize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    destroyFramebuffer();
    width_ = width;
    height_ = height;
    (void)createFramebuffer(nullptr);
}

void HeadlessGLContext::bindFramebuffer() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

// Restores the caller's framebuffer binding, so it can be called in the middle of other drawing.
std::vector<uint8_t> HeadlessGLContext::readPixels() const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    auto pixels = readFramebufferTopDown(0, 0, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

// Returns tightly packed RGBA rows, or an empty vector for a size that is not positive. GL
// delivers the bottom row first, so row r is copied from row height - 1 - r: with height 3, output
// row 0 comes from row 2.
std::vector<uint8_t> readFramebufferTopDown(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    // Rows of four-byte pixels are always a multiple of 4 bytes long, so this alignment adds no
    // padding and the buffer size is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int r = 0; r < height; ++r) {
        std::memcpy(topDown.data() + static_cast<size_t>(r) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - r) * row, row);
    }
    return topDown;
}

} // namespace engine
