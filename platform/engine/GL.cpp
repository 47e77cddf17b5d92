/*
 * Looks up the vertex array object functions through the caller's loader and keeps them in
 * file-level pointers. Until loadGLExtensions() has found them, the wrappers do nothing, apart
 * from generation, which fills in zeros.
 */
#include "engine/GL.h"

#include <cstring>
#include <string_view>

namespace engine::gl {
namespace {

PFNGLBINDVERTEXARRAYOESPROC bindVao = nullptr;
PFNGLGENVERTEXARRAYSOESPROC genVaos = nullptr;
PFNGLDELETEVERTEXARRAYSOESPROC deleteVaos = nullptr;

} // namespace

void loadGLExtensions(ProcLoader loader) {
    bindVao = reinterpret_cast<PFNGLBINDVERTEXARRAYOESPROC>(loader("glBindVertexArrayOES"));
    genVaos = reinterpret_cast<PFNGLGENVERTEXARRAYSOESPROC>(loader("glGenVertexArraysOES"));
    deleteVaos = reinterpret_cast<PFNGLDELETEVERTEXARRAYSOESPROC>(loader("glDeleteVertexArraysOES"));
    // A loader such as eglGetProcAddress may return a non-null pointer for a function the context
    // does not support, so the extension list has the final say.
    if (!hasExtension("GL_OES_vertex_array_object")) {
        bindVao = nullptr;
        genVaos = nullptr;
        deleteVaos = nullptr;
    }
}

bool hasVertexArrayObjects() { return bindVao != nullptr && genVaos != nullptr && deleteVaos != nullptr; }

void bindVertexArrayOES(GLuint vao) {
    if (bindVao) bindVao(vao);
}

void genVertexArraysOES(GLsizei n, GLuint* vaos) {
    if (genVaos) {
        genVaos(n, vaos);
    } else {
        for (GLsizei i = 0; i < n; ++i) vaos[i] = 0;
    }
}

void deleteVertexArraysOES(GLsizei n, const GLuint* vaos) {
    if (deleteVaos) deleteVaos(n, vaos);
}

bool hasExtension(const char* name) {
    const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all || !name || !*name) return false;
    const std::string_view list(all);
    const std::string_view wanted(name);
    size_t pos = 0;
    while (pos < list.size()) {
        size_t end = list.find(' ', pos);
        if (end == std::string_view::npos) end = list.size();
        // Whole names are compared, so a listed GL_OES_vertex_array_object does not answer a query
        // for GL_OES_vertex_array.
        if (list.substr(pos, end - pos) == wanted) return true;
        pos = end + 1;
    }
    return false;
}

} // namespace engine::gl
