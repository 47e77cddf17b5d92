#pragma once

// OpenGL ES 2.0 as every engine file sees it.  Extension entry points are not
// exported by every libGLESv2, so the few the engine needs are looked up once
// a context exists (loadGLExtensions) and called through these wrappers.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace engine::gl {

using ProcLoader = void* (*)(const char* name);

// Resolves the extension entry points; called by a GL view once its context is
// current.  Safe to call again for a new context.
void loadGLExtensions(ProcLoader loader);

[[nodiscard]] bool hasVertexArrayObjects();
void bindVertexArrayOES(GLuint vao);
void genVertexArraysOES(GLsizei n, GLuint* vaos);
void deleteVertexArraysOES(GLsizei n, const GLuint* vaos);

// Whether the current context lists an extension (space-separated exact match).
[[nodiscard]] bool hasExtension(const char* name);

} // namespace engine::gl
