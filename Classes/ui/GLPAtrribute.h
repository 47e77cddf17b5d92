#pragma once

#include "engine/GL.h"

// The arguments of one vertex-attribute-pointer call.
struct GLPAtrribute {
    GLuint index = 0;
    GLint size = 0;
    GLenum type = GL_FLOAT;
    GLboolean normalized = GL_FALSE;
    GLsizei stride = 0;
    const void* pointer = nullptr;

    void use() const;
};
