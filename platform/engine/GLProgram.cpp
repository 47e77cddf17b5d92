/*
 * Builds a GL program from two shader sources and feeds its uniforms. The order is fixed: compile
 * and attach, bind attribute locations, link, then updateUniforms(), which stores the built-in
 * locations that setUniformsForBuiltins() later writes to. Compile and link errors are logged and
 * also gathered in log_. Program switches go through GLStateCache, so its record of the current
 * program has to stay in step with GL.
 */
#include "engine/GLProgram.h"

#include "engine/Director.h"
#include "engine/GLStateCache.h"
#include "engine/Log.h"

#include <vector>

namespace engine {
namespace {

constexpr const char* kVertexPrologue =
    "precision highp float;\n"
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n";
constexpr const char* kFragmentPrologue =
    "precision mediump float;\n"
    "uniform sampler2D CC_Texture0;\n";

std::string withPrologue(const char* source, const char* prologue) {
    std::string src(source);
    size_t insertAt = 0;
    const size_t first = src.find_first_not_of(" \t\r\n");
    // GLSL wants #version ahead of other code, so the prologue goes after that line. For "#version
    // 100\n" the newline is at 12 and the insertion point is 13.
    if (first != std::string::npos && src.compare(first, 8, "#version") == 0) {
        const size_t eol = src.find('\n', first);
        insertAt = eol == std::string::npos ? src.size() : eol + 1;
        // Without a newline of its own, the version line would run into the prologue's first line.
        if (eol == std::string::npos) src.push_back('\n'), insertAt = src.size();
    }
    src.insert(insertAt, prologue);
    return src;
}

} // namespace

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    auto* p = new GLProgram();
    if (p->initWithByteArrays(vertexSource, fragmentSource)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource) return false;
    // Both shaders are compiled before either result is checked, so log_ can hold the errors of
    // both. If one fails, the destructor deletes the other.
    vertexShader_ = compile(GL_VERTEX_SHADER, withPrologue(vertexSource, kVertexPrologue).c_str());
    fragmentShader_ = compile(GL_FRAGMENT_SHADER, withPrologue(fragmentSource, kFragmentPrologue).c_str());
    if (!vertexShader_ || !fragmentShader_) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vertexShader_);
    glAttachShader(program_, fragmentShader_);
    return program_ != 0;
}

GLuint GLProgram::compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating zero. At least one zeroed byte is
        // allocated, so an empty log reads as an empty string.
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
        log_ += text.data();
        log("GLProgram: %s shader failed to compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
            text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLProgram::~GLProgram() {
    if (vertexShader_) glDeleteShader(vertexShader_);
    if (fragmentShader_) glDeleteShader(fragmentShader_);
    if (program_) {
        // GL keeps a program that is in use alive after deletion and may later reuse its id, so
        // the current program is unbound first.
        if (GLStateCache::currentProgram() == program_) GLStateCache::useProgram(0);
        glDeleteProgram(program_);
    }
}

void GLProgram::bindAttribLocation(const char* name, GLuint index) {
    // GL applies the binding at the next link, so a call made after link() does not move an
    // attribute.
    if (program_ && name) glBindAttribLocation(program_, index, name);
}

// Meant to run once per program: the shaders are detached and deleted whether or not linking
// succeeds, which leaves nothing for a second call to link.
bool GLProgram::link() {
    if (!program_) return false;
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    linked_ = ok != 0;
    if (!linked_) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program_, static_cast<GLsizei>(text.size()), nullptr, text.data());
        log_ += text.data();
        log("GLProgram: link failed: %s", text.data());
    }
    // Shaders are no longer needed once linked into the program.
    if (vertexShader_) {
        glDetachShader(program_, vertexShader_);
        glDeleteShader(vertexShader_);
        vertexShader_ = 0;
    }
    if (fragmentShader_) {
        glDetachShader(program_, fragmentShader_);
        glDeleteShader(fragmentShader_);
        fragmentShader_ = 0;
    }
    return linked_;
}

void GLProgram::updateUniforms() {
    // Uniform locations exist only after a successful link; before that the stored ones stay at -1
    // and the built-in setters skip them.
    if (!linked_) return;
    uP_ = glGetUniformLocation(program_, UNIFORM_NAME_P_MATRIX);
    uMV_ = glGetUniformLocation(program_, UNIFORM_NAME_MV_MATRIX);
    uMVP_ = glGetUniformLocation(program_, UNIFORM_NAME_MVP_MATRIX);
    uSampler0_ = glGetUniformLocation(program_, UNIFORM_NAME_SAMPLER0);
    // Uniform values are stored in the program, so the sampler needs setting just once. This also
    // makes the program current.
    if (uSampler0_ >= 0) setUniformLocationWith1i(uSampler0_, 0);
}

void GLProgram::use() { GLStateCache::useProgram(program_); }

void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
    setUniformsForBuiltins(Director::getInstance()->getMatrix(MatrixStack::PROJECTION), modelView);
}

void GLProgram::setUniformsForBuiltins(const Mat4& projection, const Mat4& modelView) {
    if (uP_ >= 0) setUniformLocationWithMatrix4fv(uP_, projection.m);
    if (uMV_ >= 0) setUniformLocationWithMatrix4fv(uMV_, modelView.m);
    // A shader that does not use a matrix has location -1 for it, which here also saves the
    // multiplication. The product applies the model-view first, then the projection.
    if (uMVP_ >= 0) {
        const Mat4 mvp = projection * modelView;
        setUniformLocationWithMatrix4fv(uMVP_, mvp.m);
    }
}

GLint GLProgram::getUniformLocation(const char* name) const {
    // The -1 given for an unlinked program or a null name is a location the setters ignore.
    return program_ && linked_ && name ? glGetUniformLocation(program_, name) : -1;
}

GLint GLProgram::getAttribLocation(const char* name) const {
    return program_ && linked_ && name ? glGetAttribLocation(program_, name) : -1;
}

void GLProgram::setUniformLocationWith1i(GLint location, GLint v) {
    if (location < 0) return;
    // glUniform calls write to the current program, so without this the value would land in
    // whichever program was used last.
    use();
    glUniform1i(location, v);
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat v) {
    if (location < 0) return;
    use();
    glUniform1f(location, v);
}

void GLProgram::setUniformLocationWith2f(GLint location, GLfloat a, GLfloat b) {
    if (location < 0) return;
    use();
    glUniform2f(location, a, b);
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat a, GLfloat b, GLfloat c, GLfloat d) {
    if (location < 0) return;
    use();
    glUniform4f(location, a, b, c, d);
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* m, GLsizei count) {
    if (location < 0 || !m) return;
    use();
    glUniformMatrix4fv(location, count, GL_FALSE, m);
}


} // namespace engine
