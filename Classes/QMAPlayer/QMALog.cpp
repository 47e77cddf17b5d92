/*
 * Writes prefixed log lines to standard output and reports OpenGL errors through the same
 * function.
 */
#include "QMAPlayer/QMALog.h"

#include <GLES2/gl2.h>

#include <cstdarg>
#include <cstdio>

namespace QMA {

void Log(int level, const char* format, ...) {
    const char* prefix = "QMA: ";
    switch (level) {
    case LOG_ASSERT: prefix = "QMA - assert: "; break;
    case LOG_ERROR: prefix = "QMA - error: "; break;
    case LOG_WARNING: prefix = "QMA - warning: "; break;
    default: break;
    }
    char buffer[16384];
    va_list args;
    va_start(args, format);
    // Cuts an overlong message but still terminates it, so the fputs below can rely on the end.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::fputs(prefix, stdout);
    std::fputs(buffer, stdout);
    std::fputc('\n', stdout);
    // Flushed per line so that the text is out even if the process dies right after.
    std::fflush(stdout);
}

// Codes are spelled as numbers because the GLES2 header does not define all of these names.
const char* glErrorName(unsigned code) {
    switch (code) {
    case 0x0500: return "GL_INVALID_ENUM";
    case 0x0501: return "GL_INVALID_VALUE";
    case 0x0502: return "GL_INVALID_OPERATION";
    case 0x0503: return "GL_STACK_OVERFLOW";
    case 0x0504: return "GL_STACK_UNDERFLOW";
    case 0x0505: return "GL_OUT_OF_MEMORY";
    case 0x0506: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case 0x8031: return "GL_TABLE_TOO_LARGE";
    default: return "UNKNOWN";
    }
}

void checkGLError(const char* file, const char* function, int line) {
    // glGetError also clears the flag it returns, so a later check does not report it again.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        Log(LOG_ERROR, "OpenGL error 0x%04X (%s) in %s %s %d\n", error, glErrorName(error), file, function, line);
}

} // namespace QMA
