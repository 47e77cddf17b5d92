/*
 * Wraps an existing GL texture name as an engine texture and can copy its contents into a texture
 * of its own. The name comes in through initWithName and stays with its maker; a texture made by
 * copy owns its name. The copy is one draw into a temporary framebuffer, with a program that is
 * built on the first copy and shared by later ones.
 */
#include "QMAPlayer/HostQMAInterface/QMAHostTexture.h"

#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/GLStateCache.h"
#include "ui/GLPFactory.h"

engine::GLProgram* QMAHostTexture::m_copyProgram = nullptr;

QMAHostTexture* QMAHostTexture::create() {
    auto* texture = new QMAHostTexture();
    texture->autorelease();
    return texture;
}

bool QMAHostTexture::initWithName(GLuint name, int width, int height) {
    name_ = name;
    ownsName_ = false;
    contentSize_ = engine::Size(static_cast<float>(width), static_cast<float>(height));
    pixelsWide_ = width;
    pixelsHigh_ = height;
    pixelFormat_ = PixelFormat::RGBA8888;
    maxS_ = maxT_ = 1.f;
    hasPremultipliedAlpha_ = false;
    hasMipmaps_ = false;
    setGLProgram(engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgramCache::SHADER_POSITION_TEXTURE));
    return true;
}

QMAHostTexture* QMAHostTexture::copy(int width, int height) {
    using engine::GLStateCache;
    // A negative side takes this texture's size, each side by itself; a side of 0 gives null.
    if (width < 0) width = pixelsWide_;
    if (height < 0) height = pixelsHigh_;
    if (width <= 0 || height <= 0) return nullptr;
    // The program is stored only after it has linked, so a failed attempt is repeated at the next
    // copy.
    if (m_copyProgram == nullptr) {
        engine::GLProgram* program = GLPFactory::createGLPCCProgram("zlGLP/GLMAACopy.glp");
        if (program == nullptr) return nullptr;
        program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION, 0);
        if (!program->link()) return nullptr;
        program->updateUniforms();
        program->retain();
        m_copyProgram = program;
    }
    // Viewport and framebuffer are saved here and put back on both the good and the failed path.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);

    GLuint fbo = 0;
    GLuint target = 0;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &target);
    // Unit 0 holds the new texture while it is set up, then this one.
    GLStateCache::bindTexture2DN(0, target);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        GLStateCache::bindTexture2DN(0, name_);
        m_copyProgram->use();
        m_copyProgram->setUniformLocationWith1i(m_copyProgram->getUniformLocation(engine::GLProgram::UNIFORM_NAME_SAMPLER0), 0);
        // Half a texel of the copy: a width of 100 gives 0.005.
        m_copyProgram->setUniformLocationWith2f(m_copyProgram->getUniformLocation("u_blurSize"), 0.5f / width,
                                                0.5f / height);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glViewport(0, 0, width, height);
        GLStateCache::bindVAO(0);
        // The quad below lies in client memory, so no vertex array or buffer may be bound, or its
        // address would be read as an offset.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        GLStateCache::enableVertexAttribs(GLStateCache::kPosition);
        static const GLfloat quad[8] = {-1, -1, -1, 1, 1, -1, 1, 1};
        // Source replaces target, alpha included, so transparent pixels are copied unchanged.
        GLStateCache::blendFunc(GL_ONE, GL_ZERO);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    // Deleting the framebuffer leaves the texture attached to it alive.
    glDeleteFramebuffers(1, &fbo);
    if (!complete) {
        GLStateCache::deleteTexture(target);
        return nullptr;
    }
    auto* made = new QMAHostTexture();
    made->initWithName(target, width, height);
    // Must follow initWithName, which sets the flag to false.
    made->ownsName_ = true;  // nobody else holds the copy's texture
    made->autorelease();
    return made;
}
