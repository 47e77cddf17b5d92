/*
 * Reads one pending OpenGL error and prints it with its name and the place of the check, so a
 * failing call shows up near its source.
 */
#include "Lights/GLErrorCheck.h"

#include <cstdio>

#include "QMAPlayer/QMALog.h"
#include "engine/GL.h"

namespace zl::Lights {

void checkGLError(const char* file, const char* function, int line) {
    const GLenum error = glGetError();
    // glGetError clears the flag it returns, so the same error is not printed again by the next
    // check.
    if (error == GL_NO_ERROR) return;
    std::printf("OpenGL error 0x%04X (%s) in %s %s %d\n", static_cast<unsigned>(error), QMA::glErrorName(error), file,
                function, line);
}

} // namespace zl::Lights
