#include "Lights/GLErrorCheck.h"

#include <cstdio>

#include "engine/GL.h"

namespace zl::Lights {

namespace {

const char* errorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case 0x0503: return "GL_STACK_OVERFLOW";
    case 0x0504: return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case 0x8031: return "GL_TABLE_TOO_LARGE";
    default: return "UNKNOWN";
    }
}

} // namespace

void checkGLError(const char* file, const char* function, int line) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    std::printf("OpenGL error 0x%04X (%s) in %s %s %d\n", static_cast<unsigned>(error), errorName(error), file,
                function, line);
}

} // namespace zl::Lights
