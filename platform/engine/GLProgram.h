#pragma once

#include "engine/GL.h"
#include "engine/Mat4.h"
#include "engine/Ref.h"

#include <string>

namespace engine {

// A GL program.  Creation compiles both shaders but does not link: the caller
// binds its attributes, links and calls updateUniforms (the built-in programs
// do all of that themselves).
//
// Every vertex shader is compiled after this prologue:
//     precision highp float;
//     uniform mat4 CC_PMatrix;    // projection
//     uniform mat4 CC_MVMatrix;   // model-view
//     uniform mat4 CC_MVPMatrix;  // projection x model-view
// and every fragment shader after:
//     precision mediump float;
//     uniform sampler2D CC_Texture0;  // texture unit 0
// so shaders use those names without declaring them.  A leading "#version"
// line stays first.
class GLProgram : public Ref {
public:
    enum VertexAttrib : GLuint { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* UNIFORM_NAME_P_MATRIX = "CC_PMatrix";
    static constexpr const char* UNIFORM_NAME_MV_MATRIX = "CC_MVMatrix";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "CC_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_SAMPLER0 = "CC_Texture0";

    // Compiled, not linked; null when a shader fails to compile (logged).
    [[nodiscard]] static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);

    void bindAttribLocation(const char* name, GLuint index);
    // False when linking fails (logged); the program is then unusable.
    bool link();
    // Looks up the built-in uniforms and points CC_Texture0 at unit 0.
    void updateUniforms();
    void use();
    // Sets the built-in matrices from the director's current projection and
    // the given model-view.
    void setUniformsForBuiltins(const Mat4& modelView);
    void setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView);

    [[nodiscard]] GLuint getProgram() const { return program_; }
    [[nodiscard]] GLint getUniformLocation(const char* name) const;
    [[nodiscard]] GLint getAttribLocation(const char* name) const;
    [[nodiscard]] bool isLinked() const { return linked_; }
    [[nodiscard]] const std::string& getLog() const { return log_; }

    // Uniform setters; they make this program current first.
    void setUniformLocationWith1i(GLint location, GLint v);
    void setUniformLocationWith1f(GLint location, GLfloat v);
    void setUniformLocationWith2f(GLint location, GLfloat a, GLfloat b);
    void setUniformLocationWith4f(GLint location, GLfloat a, GLfloat b, GLfloat c, GLfloat d);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* m, GLsizei count = 1);

    ~GLProgram() override;

private:
    GLuint compile(GLenum type, const char* source);

    GLuint program_ = 0;
    GLuint vertexShader_ = 0;
    GLuint fragmentShader_ = 0;
    bool linked_ = false;
    std::string log_;
    GLint uP_ = -1, uMV_ = -1, uMVP_ = -1, uSampler0_ = -1;
};

} // namespace engine
