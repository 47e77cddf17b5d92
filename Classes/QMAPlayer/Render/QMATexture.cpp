/*
 * Creates one GL texture with clamped edges and linear filtering, and keeps the engine's and the
 * player's records of bindings in step when it is deleted.
 */
#include "QMAPlayer/Render/QMATexture.h"

#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/QMALog.h"
#include "QMAPlayer/Render/QMAGLState.h"
#include "engine/GLStateCache.h"

namespace QMA {

Texture::Texture(float width, float height, const void* pixels) : width_(width), height_(height) {
    QMA_CHECK_GL_ERROR();
    GLuint name = 0;
    glGenTextures(1, &name);
    QMA_CHECK_GL_ERROR();
    // Without a name, name_ stays -1; bind then throws and the destructor does nothing.
    if (name == 0) return;
    name_ = static_cast<GLint>(name);
    // The parameter and upload calls below act on the bound texture, so this comes first.
    bind(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    QMA_CHECK_GL_ERROR();
    // RGBA rows are multiples of four bytes (3 pixels take 12), so this alignment expects no
    // padding.
    if (pixels != nullptr) glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
    QMA_CHECK_GL_ERROR();
}

Texture::~Texture() {
    // Through the engine's cache, so a later texture given the same name is
    // not taken for this one still bound.
    if (name_ == -1) return;
    GL::get().deleteTexture(name_);
    engine::GLStateCache::deleteTexture(static_cast<GLuint>(name_));
}

void Texture::bind(int unit) const {
    if (name_ == -1) throw Exception(Exception::CODE_STATE);
    GL::get().bindTexture(name_, unit);
}

} // namespace QMA
