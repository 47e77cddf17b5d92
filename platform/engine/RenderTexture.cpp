/*
 * Draws into a texture through a framebuffer object of its own. The public begin, clear, end and
 * save calls only queue member commands, and the private handlers do the GL work when the renderer
 * reaches them. These commands carry the node's global z order, so whatever is drawn between begin
 * and end needs that same order to stay between them. The begin handler saves the framebuffer,
 * viewport and projection that the end handler puts back, so the two must be paired.
 */
#include "engine/RenderTexture.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLStateCache.h"
#include "engine/GLView.h"
#include "engine/HeadlessGLContext.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/QuadCommand.h"
#include "engine/Sprite.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format) {
    auto* rt = new RenderTexture();
    if (!rt->initWithWidthAndHeight(width, height, format)) {
        // The destructor copes with a half-built object, so a failed initialiser needs no cleanup
        // of its own.
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format) {
    if (!Node::init() || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    texture_ = new Texture2D();
    if (!texture_->initWithData(nullptr, 0, format, width, height,
                                Size(static_cast<float>(width), static_cast<float>(height)))) {
        return false;
    }
    // Blending onto a transparent background leaves colours already multiplied by alpha; the
    // sprite's blend function below matches this.
    texture_->setPremultipliedAlpha(true);

    // The current bindings are read back instead of assumed to be 0, as some platforms draw the
    // screen through a framebuffer object of their own.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLint previousRbo = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRbo);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    // Empties the queue of older errors, so that the check after the next call reports on that
    // call alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    if (glGetError() == GL_NO_ERROR) {
        // The packed format holds both depth and stencil, so one renderbuffer serves both
        // attachment points.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    } else {
        // No packed format: an 8-bit stencil and a separate 16-bit depth buffer.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        // On this path depthStencil_ holds only the stencil; the depth buffer is depthFallback_.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        glGenRenderbuffers(1, &depthFallback_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthFallback_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthFallback_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRbo));
    // Start out transparent, not with undefined contents.
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // The scissor box would limit glClear to part of the texture, so the test is off during
        // the clear and then put back as it was.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    // Restored before the status is acted on, so a failure also leaves the caller's framebuffer
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: framebuffer incomplete (0x%x)", status);
        return false;
    }
    sprite_ = Sprite::createWithTexture(texture_);
    if (!sprite_) return false;
    // The factory's reference belongs to the autorelease pool, so the node takes its own and drops
    // it in the destructor.
    sprite_->retain();
    sprite_->setFlippedY(true);
    sprite_->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    sprite_->setOpacityModifyRGB(true);
    return true;
}

// Each handle is checked because initialisation may have stopped before creating it.
RenderTexture::~RenderTexture() {
    if (sprite_) sprite_->release();
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (depthFallback_) glDeleteRenderbuffers(1, &depthFallback_);
    if (texture_) texture_->release();
}

void RenderTexture::begin() {
    auto* director = Director::getInstance();
    beginCommand_.init(globalZOrder_);
    // The function captures this, so the node must stay alive until the renderer has run the
    // command.
    beginCommand_.func = [this] { onBegin(); };
    director->getRenderer()->addCommand(&beginCommand_);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) { beginWithClear(r, g, b, a, 1.f, 0); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil) {
    // Queued before the clear: commands of equal order run in queue order, so the clear hits this
    // target and not the one bound before.
    begin();
    clearColor_[0] = r;
    clearColor_[1] = g;
    clearColor_[2] = b;
    clearColor_[3] = a;
    clearDepth_ = depth;
    clearStencil_ = stencil;
    clearCommand_.init(globalZOrder_);
    clearCommand_.func = [this] { onClear(true, true); };
    Director::getInstance()->getRenderer()->addCommand(&clearCommand_);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    clearColor_[0] = r;
    clearColor_[1] = g;
    clearColor_[2] = b;
    clearColor_[3] = a;
    clearCommand_.init(globalZOrder_);
    // Leaves depth and stencil as they are, unlike beginWithClear().
    clearCommand_.func = [this] { onClear(true, false); };
    Director::getInstance()->getRenderer()->addCommand(&clearCommand_);
}

void RenderTexture::end() {
    auto* director = Director::getInstance();
    endCommand_.init(globalZOrder_);
    endCommand_.func = [this] { onEnd(); };
    director->getRenderer()->addCommand(&endCommand_);
}

// The projection changes when the commands run, since programs read it then.
void RenderTexture::onBegin() {
    auto* director = Director::getInstance();
    director->pushMatrix(MatrixStack::PROJECTION);
    // One unit equals one pixel, with the origin at the bottom left: a 200 by 100 target shows x
    // from 0 to 200 and y from 0 to 100.
    director->loadMatrix(MatrixStack::PROJECTION,
                         Mat4::orthographic(0.f, static_cast<float>(width_), 0.f, static_cast<float>(height_), -1024.f,
                                            1024.f));
    // Read when the command runs, not when it is queued, so a target begun inside another one
    // returns to the outer one.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void RenderTexture::onClear(bool color, bool depthStencil) {
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    GLbitfield mask = 0;
    if (color) {
        // glClear obeys the write masks, so they are opened first. They stay open afterwards; only
        // the scissor test is put back.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depthStencil) {
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClearDepthf(clearDepth_);
        glClearStencil(clearStencil_);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

// Undoes onBegin() step by step: the pushed projection, the framebuffer and then the viewport.
void RenderTexture::onEnd() {
    Director::getInstance()->popMatrix(MatrixStack::PROJECTION);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

Image* RenderTexture::newImage() const {
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view || !view->isOpenGLReady() || !fbo_) return nullptr;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    const auto pixels = readFramebufferTopDown(0, 0, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // The new image starts with one reference, which passes to the caller, or is released here if
    // the pixels are refused.
    auto* image = new Image();
    if (!image->initWithRawData(pixels.data(), pixels.size(), width_, height_, true)) {
        image->release();
        return nullptr;
    }
    return image;
}

// True means only that the write is queued. If it fails later, that is logged and the callback is
// not called.
bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA,
                               std::function<void(RenderTexture*, const std::string&)> callback) {
    if (fileName.empty()) return false;
    savePath_ = FileUtils::isAbsolutePath(fileName) ? fileName : FileUtils::getInstance()->getWritablePath() + fileName;
    saveRGBA_ = isRGBA;
    saveCallback_ = std::move(callback);
    saveCommand_.init(globalZOrder_);
    saveCommand_.func = [this] { onSave(); };
    Director::getInstance()->getRenderer()->addCommand(&saveCommand_);
    return true;
}

void RenderTexture::onSave() {
    // The callback may drop the last outside reference to this node.
    RefGuard keep(this);
    Image* image = newImage();
    const bool ok = image && image->saveToFile(savePath_, !saveRGBA_);
    if (image) image->release();
    if (!ok) log("RenderTexture: cannot write \"%s\"", savePath_.c_str());
    // Moved out before the call, so the callback can start another save without its new callback
    // being wiped here.
    auto callback = std::move(saveCallback_);
    saveCallback_ = nullptr;
    if (ok && callback) callback(this, savePath_);
}

void RenderTexture::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // The sprite is not added as a child, so it is visited by hand with the node's transform.
    if (sprite_) sprite_->visit(renderer, transform, flags);
}

} // namespace engine
