#pragma once

#include <string>

#include "engine/GL.h"
#include "ui/GLPDo.h"

// One GL program built from a packaged GLP file on raw GL calls.  The
// program is compiled on construction; callers bind attributes and link.
class GLPShader {
public:
    // Uniform type names; a uniform's type is one of these pointers and is
    // compared by identity, never by text.
    static const char* const TYPE_MAT4;
    static const char* const TYPE_VEC4;
    static const char* const TYPE_VEC3;
    static const char* const TYPE_VEC2;
    static const char* const TYPE_INT;
    static const char* const TYPE_FLOAT;

    // Runs initShader; without a readable file the shader has no program.
    explicit GLPShader(const std::string& name);
    ~GLPShader();
    GLPShader(const GLPShader&) = delete;
    GLPShader& operator=(const GLPShader&) = delete;

    // False for an empty name or when a program exists already; otherwise
    // reads the file, creates the program and compiles it.
    bool initShader(const std::string& name);
    // Builds both shaders (definitions in front) and attaches them.
    bool compile();
    // False (logged, program deleted) when GL refuses to link.
    bool link();
    // Makes the program current; false when there is none.
    bool use() const;
    void bindAttribLocation(GLuint index, const std::string& name) const;
    // The file's location (value C) for a uniform it lists, else GL's.
    [[nodiscard]] GLint getUniformLocationForName(const std::string& name) const;

    [[nodiscard]] GLuint getGLProgram() const { return program_; }
    [[nodiscard]] bool isLinked() const { return linked_; }
    [[nodiscard]] const std::string& getName() const { return name_; }
    [[nodiscard]] const GLPDo& getGLP() const { return glp_; }

private:
    std::string name_;
    GLPDo glp_;
    GLuint program_ = 0;
    GLuint vertexShader_ = 0;
    GLuint fragmentShader_ = 0;
    bool linked_ = false;
};

// Creates, sources and compiles one shader; 0 (logged) when it does not compile.
[[nodiscard]] GLuint buildShader(const std::string& text, GLenum type);
