#pragma once

#include "engine/Texture2D.h"

namespace engine {
class GLProgram;
}

// An engine texture that shows a GL texture made elsewhere (the player's
// render target); it does not own the name it wraps.
class QMAHostTexture : public engine::Texture2D {
public:
    [[nodiscard]] static QMAHostTexture* create();

    bool initWithName(GLuint name, int width, int height);
    void setTextureName(GLuint name) { name_ = name; }
    // A copy of the current contents in a texture of its own (owned by the
    // copy), width x height pixels (-1: this texture's size).  Null when the
    // copy program or the framebuffer cannot be made.
    [[nodiscard]] QMAHostTexture* copy(int width = -1, int height = -1);

    static engine::GLProgram* m_copyProgram;
};
