/*
 * Builds GL programs from GLP files and keeps them in a cache keyed by file name. Constructing a
 * Shader opens the file, creates the program, then compiles and attaches both stages; linking is a
 * separate step, so that attribute locations can be bound in between. A program_ of 0 marks a
 * shader without a program. The cache owns its shaders and hands out plain pointers.
 */
#include "QMAPlayer/Render/GLP/QMAGLPShader.h"

#include <cstdio>

#include "QMAPlayer/QMALog.h"
#include "QMAPlayer/Render/QMAGLState.h"

namespace QMA::GLP {

namespace {
std::string infoLog(GLuint object, bool program) {
    // One byte more than GL is told about, and zeroed, so the text stays terminated. GL's length
    // leaves out the terminator, and an empty log gives an empty string.
    char text[257] = {};
    GLsizei length = 0;
    if (program)
        glGetProgramInfoLog(object, 256, &length, text);
    else
        glGetShaderInfoLog(object, 256, &length, text);
    return std::string(text, static_cast<std::size_t>(length > 0 ? length : 0));
}
} // namespace

// The result of initShader is dropped here; if the file did not open, program_ stays 0 and link
// and use return false.
Shader::Shader(const std::string& name) : dao_(std::make_unique<Dao>()) { initShader(name); }

Shader::~Shader() {
    // GL keeps an attached shader alive until its program goes, so deleting the stages first is
    // fine.
    if (vertex_ != 0) glDeleteShader(vertex_);
    if (fragment_ != 0) glDeleteShader(fragment_);
    if (program_ != 0) glDeleteProgram(program_);
}

bool Shader::initShader(const std::string& name) {
    name_ = name;
    if (!dao_->open(name)) return false;
    program_ = glCreateProgram();
    QMA_CHECK_GL_ERROR();
    return compile();
}

bool Shader::compile() {
    if (dao_->getState() == Dao::STATE_NO_SOURCE) {
        std::printf("GLP Error: glp shader has no source!\n");
        return false;
    }
    // The newline keeps the last line of the definitions from running into the first line of the
    // source, which would spoil a trailing #define.
    vertex_ = buildShader(dao_->getDefinitionsSource() + "\n" + dao_->getVertexSource(), GL_VERTEX_SHADER);
    QMA_CHECK_GL_ERROR();
    if (vertex_ == 0) return false;
    fragment_ = buildShader(dao_->getDefinitionsSource() + "\n" + dao_->getFragmentSource(), GL_FRAGMENT_SHADER);
    QMA_CHECK_GL_ERROR();
    if (fragment_ == 0) return false;
    glAttachShader(program_, vertex_);
    glAttachShader(program_, fragment_);
    QMA_CHECK_GL_ERROR();
    return true;
}

GLuint Shader::buildShader(const std::string& text, GLenum type) {
    GLuint shader = glCreateShader(type);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    std::printf("GLP Error: %s\n", infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
}

bool Shader::link() {
    if (program_ == 0) return false;
    glLinkProgram(program_);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) {
        linked_ = true;
        return true;
    }
    // The log has to be read before the program is deleted.
    std::printf("GLP Error: %s\n", infoLog(program_, true).c_str());
    glDeleteProgram(program_);
    program_ = 0;
    return false;
}

void Shader::bindAttribLocation(GLuint location, const char* name) {
    // GL applies the binding at the next link, so this has to come before link.
    if (program_ != 0) glBindAttribLocation(program_, location, name);
}

bool Shader::use() {
    if (program_ == 0) return false;
    GL::get().useProgram(static_cast<GLint>(program_));
    return true;
}

std::uint8_t Shader::getUniformLocation(const char* name) {
    // Needs a linked program, since GL assigns uniform locations while linking.
    const GLint location = glGetUniformLocation(program_, name);
    QMA_CHECK_GL_ERROR();
    return static_cast<std::uint8_t>(location);
}

ShaderCache& ShaderCache::getInstance() {
    static ShaderCache instance;
    return instance;
}

Shader* ShaderCache::getProgram(const std::string& name) {
    // A failed shader fills its slot too, so its file is not opened again until the entry is
    // removed or cleared.
    auto& slot = shaders_[name];
    if (!slot) slot = std::make_unique<Shader>(name);
    return slot.get();
}

bool ShaderCache::addProgram(const std::string& name, Shader* shader) {
    // Ownership passes to the cache only on true; after false the caller still owns the shader.
    if (shaders_.count(name) != 0) return false;
    shaders_[name].reset(shader);
    return true;
}

bool ShaderCache::removeProgram(const std::string& name) {
    const auto it = shaders_.find(name);
    if (it == shaders_.end()) return false;
    (void)it->second.release();  // the caller keeps the shader
    shaders_.erase(it);
    return true;
}

// Destroys the shaders, so pointers from getProgram are dead afterwards.
void ShaderCache::clear() { shaders_.clear(); }

} // namespace QMA::GLP
