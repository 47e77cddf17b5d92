/*
 * Keeps an array of uniform values as raw bytes and uploads it with the GL call matching its type.
 * setType() fixes the bytes per element, set() sizes the buffer from that, and use() reads it
 * back, so the type comes before the data.
 */
#include "ui/GLPUniform.h"

#include <cstring>

#include "engine/GL.h"
#include "ui/GLPShader.h"

void GLPUniform::setType(const char* type) {
    std::size_t size = 0;
    if (type == GLPShader::TYPE_MAT4) size = 16 * sizeof(GLfloat);
    else if (type == GLPShader::TYPE_VEC4) size = 4 * sizeof(GLfloat);
    else if (type == GLPShader::TYPE_VEC3) size = 3 * sizeof(GLfloat);
    else if (type == GLPShader::TYPE_VEC2) size = 2 * sizeof(GLfloat);
    else if (type == GLPShader::TYPE_INT) size = sizeof(GLint);
    else if (type == GLPShader::TYPE_FLOAT) size = sizeof(GLfloat);
    // Just the pointer is kept, so the name must outlive the uniform.
    type_ = type;
    // TYPE_INT and TYPE_FLOAT both take 4 bytes, so switching between them keeps the data, and the
    // same bytes are then uploaded as the other type.
    if (size != elementSize_) {
        data_.reset();
        count_ = 0;
    }
    elementSize_ = size;
}

void GLPUniform::set(const void* data, std::size_t count) {
    // A count that is not larger reuses the buffer, so going from 3 elements to 2 with null data
    // keeps the first two values.
    if (count > count_) data_.reset();
    // Zeroed, so a count set without data uploads zeros, not garbage.
    if (!data_ && count > 0) data_ = std::make_unique<unsigned char[]>(count * elementSize_);
    if (data && data_) std::memcpy(data_.get(), data, count * elementSize_);
    count_ = count;
}

void GLPUniform::use(const GLPShader& shader, const std::string& name) const {
    const GLint location = shader.getUniformLocationForName(name);
    if (location == -1 || !data_ || count_ == 0) return;
    const auto count = static_cast<GLsizei>(count_);
    const auto* floats = reinterpret_cast<const GLfloat*>(data_.get());
    if (type_ == GLPShader::TYPE_INT) glUniform1iv(location, count, reinterpret_cast<const GLint*>(data_.get()));
    else if (type_ == GLPShader::TYPE_FLOAT) glUniform1fv(location, count, floats);
    else if (type_ == GLPShader::TYPE_VEC2) glUniform2fv(location, count, floats);
    else if (type_ == GLPShader::TYPE_VEC3) glUniform3fv(location, count, floats);
    else if (type_ == GLPShader::TYPE_VEC4) glUniform4fv(location, count, floats);
    else if (type_ == GLPShader::TYPE_MAT4) glUniformMatrix4fv(location, count, GL_FALSE, floats);
}
