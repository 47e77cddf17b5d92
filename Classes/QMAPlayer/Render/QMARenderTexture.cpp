/*
 * Builds and drives an offscreen framebuffer with a colour texture and depth and stencil storage.
 * The constructor allocates everything through generate(), which leaves the target cleared and the
 * prior bindings back in place. A frame then runs begin(), clear(), its draws and end(). Bindings,
 * viewport and write masks go through the shared GLState, where binding name 0 means the prior
 * binding, so that record has to match GL whenever these methods run.
 */
#include "QMAPlayer/Render/QMARenderTexture.h"

#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/QMALog.h"
#include "QMAPlayer/Render/QMAGLState.h"

#ifndef GL_DEPTH24_STENCIL8_OES
#define GL_DEPTH24_STENCIL8_OES 0x88F0
#endif

namespace QMA {

namespace {

// Sizes come from the animation file: a NaN or one beyond GLsizei must be
// refused before it is converted, not after.
bool usableSize(float v) { return v >= 1.f && v < 2147483648.f; }

} // namespace

RenderTexture::RenderTexture(float width, float height) {
    if (!usableSize(width) || !usableSize(height)) throw Exception(Exception::CODE_SETUP);
    texture_ = std::make_unique<Texture>(width, height, nullptr);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    QMA_CHECK_GL_ERROR();
    // A name of 0 leaves fbo_ at -1, so generate() throws instead of passing 0 to bindFBO(), which
    // would bind the prior framebuffer.
    if (fbo != 0) fbo_ = static_cast<GLint>(fbo);
    generate(width, height);
}

RenderTexture::~RenderTexture() {
    if (fbo_ != -1) {
        const auto name = static_cast<GLuint>(fbo_);
        glDeleteFramebuffers(1, &name);
        QMA_CHECK_GL_ERROR();
    }
    for (GLint rb : {depthStencil_, depth_}) {
        if (rb == -1) continue;
        const auto name = static_cast<GLuint>(rb);
        glDeleteRenderbuffers(1, &name);
        QMA_CHECK_GL_ERROR();
    }
}

void RenderTexture::generate(float width, float height) {
    if (fbo_ == -1) throw Exception(Exception::CODE_SETUP);
    GLState& gl = GL::get();
    const auto w = static_cast<GLsizei>(width);
    const auto h = static_cast<GLsizei>(height);
    gl.bindFBO(fbo_);
    texture_->bind(0);
    // The null pointer only reserves storage; the pixels are undefined until clear() runs further
    // down.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           static_cast<GLuint>(texture_->getName()), 0);
    QMA_CHECK_GL_ERROR();

    // Errors queued by others must not be taken for the answer to the
    // packed format below.
    while (glGetError() != GL_NO_ERROR) {
    }

    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    depthStencil_ = static_cast<GLint>(rb);
    gl.bindRenderBuffer(depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    // A driver without the packed format answers GL_INVALID_ENUM. The same renderbuffer then
    // becomes stencil only and a second one takes over the depth attachment; depth_ leaves -1,
    // which is what hasPackedDepthStencil() tests.
    if (glGetError() == GL_INVALID_ENUM) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
        GLuint depth = 0;
        glGenRenderbuffers(1, &depth);
        depth_ = static_cast<GLint>(depth);
        gl.bindRenderBuffer(depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        gl.bindFBO(0);
        gl.bindRenderBuffer(0);
        throw Exception(Exception::CODE_SETUP);
    }
    clear(0.f);
    gl.bindFBO(0);
    gl.bindRenderBuffer(0);
    QMA_CHECK_GL_ERROR();
}

void RenderTexture::begin() {
    if (fbo_ == -1) throw Exception(Exception::CODE_STATE);
    QMA_CHECK_GL_ERROR();
    GL::get().bindFBO(fbo_);
    // end() does not undo this viewport; it stays until another is set or returnState() puts the
    // prior one back.
    GL::get().setViewport(0, 0, static_cast<GLint>(texture_->getWidth()), static_cast<GLint>(texture_->getHeight()));
}

void RenderTexture::end() { GL::get().bindFBO(0); }

void RenderTexture::clear(float value) {
    glClearColor(value, value, value, value);
    glClearStencil(0);
    glClearDepthf(0.f);
    clearValue_ = value;
    // glClear obeys the write masks, so all three are opened first. They stay open afterwards.
    GL::get().setAttachment(GLState::ATTACH_COLOR | GLState::ATTACH_STENCIL | GLState::ATTACH_DEPTH);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace QMA
