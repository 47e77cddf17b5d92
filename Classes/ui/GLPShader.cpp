/*
 * Takes a packaged shader file through raw GL calls to a usable program. The constructor reads the
 * file, creates the program and attaches its compiled shaders; the caller then binds attributes,
 * links and uses it, in that order. A program id of 0 means there is none, and the later steps
 * check for it. A GL context must be current throughout, including at destruction.
 */
#include "ui/GLPShader.h"

#include <cstdio>

#include "engine/GLStateCache.h"
#include "engine/Log.h"

const char* const GLPShader::TYPE_MAT4 = "mat4";
const char* const GLPShader::TYPE_VEC4 = "vec4";
const char* const GLPShader::TYPE_VEC3 = "vec3";
const char* const GLPShader::TYPE_VEC2 = "vec2";
const char* const GLPShader::TYPE_INT = "int";
const char* const GLPShader::TYPE_FLOAT = "float";

namespace {

constexpr GLsizei kInfoLogLength = 256;

} // namespace

GLuint buildShader(const std::string& text, GLenum type) {
    const GLuint shader = glCreateShader(type);
    if (shader == 0) return 0;
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    // The buffer has one zeroed byte more than GL may fill, so the text is terminated even at full
    // length.
    char info[kInfoLogLength + 1] = {};
    glGetShaderInfoLog(shader, kInfoLogLength, nullptr, info);
    engine::log("GLP Error: %s", info);
    glDeleteShader(shader);
    return 0;
}

GLPShader::GLPShader(const std::string& name) {
    initShader(name);
}

GLPShader::~GLPShader() {
    if (program_ != 0) {
        // Deleted through the same state cache that use() goes through, not by a direct GL call.
        engine::GLStateCache::deleteProgram(program_);
    }
    if (vertexShader_ != 0) glDeleteShader(vertexShader_);
    if (fragmentShader_ != 0) glDeleteShader(fragmentShader_);
}

bool GLPShader::initShader(const std::string& name) {
    if (name.empty() || program_ != 0) return false;
    name_ = name;
    if (!glp_.open(name)) return false;
    // The program is created before the shaders, so a non-zero id does not mean that they
    // compiled.
    program_ = glCreateProgram();
    if (program_ == 0) return false;
    return compile();
}

bool GLPShader::compile() {
    // This is the state stored in the file, and it stops the build before any shader is created.
    if (glp_.getState() == GLPDo::STATE_NO_SOURCE) {
        std::printf("GLP Error: glp shader has no source!\n");
        return false;
    }
    if (program_ == 0) return false;
    const std::string& definitions = glp_.getDefinitionsSource();
    vertexShader_ = buildShader(definitions + "\n" + glp_.getVertexSource(), GL_VERTEX_SHADER);
    // The fragment shader is not tried after this failure. If that one fails instead, the vertex
    // shader stays until the destructor or a failed link deletes it.
    if (vertexShader_ == 0) return false;
    fragmentShader_ = buildShader(definitions + "\n" + glp_.getFragmentSource(), GL_FRAGMENT_SHADER);
    if (fragmentShader_ == 0) return false;
    glAttachShader(program_, vertexShader_);
    glAttachShader(program_, fragmentShader_);
    return true;
}

bool GLPShader::link() {
    if (program_ == 0) return false;
    glLinkProgram(program_);
    GLint status = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &status);
    if (status == GL_TRUE) {
        linked_ = true;
        return true;
    }
    char info[kInfoLogLength + 1] = {};
    glGetProgramInfoLog(program_, kInfoLogLength, nullptr, info);
    engine::log("GLP Error: %s", info);
    engine::GLStateCache::deleteProgram(program_);
    program_ = 0;
    // Its shaders go with it: a later initShader builds new ones.
    if (vertexShader_ != 0) glDeleteShader(vertexShader_);
    if (fragmentShader_ != 0) glDeleteShader(fragmentShader_);
    // Zeroed ids keep the destructor from deleting the shaders twice, and the zeroed program id
    // lets initShader run again.
    vertexShader_ = fragmentShader_ = 0;
    linked_ = false;
    return false;
}

bool GLPShader::use() const {
    // Checks that a program exists, not that it is linked, so callers must have linked it first.
    if (program_ == 0) return false;
    // Through the engine's record of GL state, so its next draw switches back.
    engine::GLStateCache::useProgram(program_);
    return true;
}

void GLPShader::bindAttribLocation(GLuint index, const std::string& name) const {
    // GL applies a binding at the next link, so calls made after link() have no effect until the
    // program is linked again.
    if (program_ != 0) glBindAttribLocation(program_, index, name.c_str());
}

GLint GLPShader::getUniformLocationForName(const std::string& name) const {
    // A listed uniform is answered from the file without asking GL, even when there is no program:
    // a record with c = 3 gives 3. For other names GL needs a linked program, and it returns -1
    // for a name that is not an active uniform.
    if (const GLPDo::Record* record = glp_.getUniform(name)) return static_cast<GLint>(record->c);
    if (program_ == 0) return -1;
    return glGetUniformLocation(program_, name.c_str());
}
