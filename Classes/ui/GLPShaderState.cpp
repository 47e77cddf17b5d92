/*
 * Collects attributes by index and uniforms by name, then applies them in one use() call that
 * makes the shader current first and stops there when it cannot.
 */
#include "ui/GLPShaderState.h"

#include "ui/GLPShader.h"

void GLPShaderState::setAttribute(const GLPAtrribute& attribute) {
    attributes_.emplace(attribute.index, attribute);
}

GLPUniform& GLPShaderState::getUniform(const std::string& name) {
    return uniforms_[name];
}

bool GLPShaderState::use() const {
    // Uniform uploads need the shader's program current.
    if (!shader_ || !shader_->use()) return false;
    for (const auto& [index, attribute] : attributes_) attribute.use();
    for (const auto& [name, uniform] : uniforms_) uniform.use(*shader_, name);
    return true;
}
